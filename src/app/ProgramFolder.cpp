#include "app/ProgramFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

// The home folder that the user database gives this user; empty when it has
// none that a folder could be made under.
QByteArray HomeFromUserDatabase() {
    std::vector<char> buffer(4096);
    passwd entry = {};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1U << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    const QByteArray home(found->pw_dir);
    // The root itself is what the lookup is to avoid.
    if (!home.startsWith('/') ||
        QDir::cleanPath(QString::fromLocal8Bit(home)) == QDir::rootPath()) {
        return {};
    }
    return home;
}

}  // namespace

QString ProgramFolder() {
    if (qEnvironmentVariableIsEmpty("HOME")) {
        const QByteArray home = HomeFromUserDatabase();
        if (home.isEmpty()) {
            std::fputs(QStringLiteral("tavo900: no home folder (HOME is not set and the user "
                                      "database names none): settings are not kept\n")
                           .toLocal8Bit()
                           .constData(),
                       stderr);
            return {};
        }
        qputenv("HOME", home);
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}
