#include "app/ProgramFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The home folder that the user database gives this user, as it stands.
std::optional<QByteArray> HomeFromUserDatabase() {
    std::vector<char> buffer(4096);
    passwd entry = {};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1U << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return QByteArray(found->pw_dir);
}

// Why `home` cannot hold the program's folder; nothing when it can. A
// relative home would put the folder under wherever the program was started,
// and the root is no one's home.
std::optional<QString> WhyNotAHome(const QString& home) {
    if (!QDir::isAbsolutePath(home)) {
        return QStringLiteral("\"%1\" is not an absolute path").arg(home);
    }
    if (QDir::cleanPath(home) == QDir::rootPath()) {
        return QStringLiteral("\"%1\" is the root folder").arg(home);
    }
    if (!QFileInfo(home).isDir()) {
        return QStringLiteral("\"%1\" does not exist").arg(home);
    }
    return std::nullopt;
}

// The base of the per-user data folders: XDG_DATA_HOME where it is an
// absolute path (a relative one is to be ignored), else the home folder's
// .local/share. Nothing, with the reason, when there is no usable home.
std::optional<QString> DataHome(QString& whyNot) {
    QString home = qEnvironmentVariable("HOME");
    QString source = QStringLiteral("HOME");
    if (home.isEmpty()) {
        const std::optional<QByteArray> found = HomeFromUserDatabase();
        if (found) {
            home = QString::fromLocal8Bit(*found);
            source = QStringLiteral("the user database's home");
            // So that everything else that asks for the home folder agrees.
            if (!WhyNotAHome(home)) {
                qputenv("HOME", *found);
            }
        }
    }
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(xdg)) {
        return QDir::cleanPath(xdg);
    }
    if (home.isEmpty()) {
        whyNot = QStringLiteral("HOME is not set and the user database names none");
        return std::nullopt;
    }
    if (const std::optional<QString> reason = WhyNotAHome(home)) {
        whyNot = source + ' ' + *reason;
        return std::nullopt;
    }
    return QDir(home).filePath(QStringLiteral(".local/share"));
}

void SayNoDefaultSettingsFile(const QString& why) {
    std::fputs(QStringLiteral("tavo900: no home folder (%1): no default settings file is kept\n")
                   .arg(why)
                   .toLocal8Bit()
                   .constData(),
               stderr);
}

}  // namespace

QString ProgramFolder() {
    QString whyNot;
    const std::optional<QString> base = DataHome(whyNot);
    if (!base) {
        SayNoDefaultSettingsFile(whyNot);
        return {};
    }
    const QString folder = QDir(*base).filePath(QCoreApplication::applicationName());
    QDir().mkpath(folder);
    return folder;
}
