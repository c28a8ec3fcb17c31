/*
 * Decides the per-user data folder in two steps. ProgramFolder gathers HOME and XDG_DATA_HOME, and
 * asks the user database only when HOME is empty. ChooseProgramFolder turns these into the folder,
 * the reason there is none, or a home to export. ProgramFolder then acts on that choice: it sets
 * HOME, reports a missing folder on standard error, or makes the folder.
 */
#include "app/ProgramFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

std::optional<QString> HomeFromUserDatabase() {
    std::vector<char> buffer(4096);
    passwd entry = {};
    passwd* found = nullptr;
    // getpwuid_r gives ERANGE when the buffer is too small. The buffer then doubles from 4096
    // bytes, until the call ends some other way or the buffer has reached 1 MiB.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1U << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    // found stays null when there is no entry or the call failed; an empty pw_dir counts as no
    // home as well.
    if (found == nullptr || found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return QFile::decodeName(found->pw_dir);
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
        return QStringLiteral("\"%1\" is no folder").arg(home);
    }
    return std::nullopt;
}

}  // namespace

ProgramFolderChoice ChooseProgramFolder(const HomeSources& sources, const QString& name) {
    ProgramFolderChoice choice;
    QString home = sources.Home;
    QString source = QStringLiteral("HOME");
    // The database home is exported only when it passes WhyNotAHome. An unusable one is reported
    // below only if XDG_DATA_HOME is not absolute.
    if (home.isEmpty() && sources.DatabaseHome) {
        home = *sources.DatabaseHome;
        source = QStringLiteral("the user database's home");
        if (!WhyNotAHome(home)) {
            choice.HomeToSet = home;
        }
    }
    QString base;
    // An absolute XDG_DATA_HOME wins even without any usable home; e.g. XDG_DATA_HOME "/data/x/"
    // and name "n" give "/data/x/n".
    if (QDir::isAbsolutePath(sources.XdgDataHome)) {
        base = QDir::cleanPath(sources.XdgDataHome);
    } else if (home.isEmpty()) {
        choice.WhyNone = QStringLiteral("HOME is not set and the user database names none");
        return choice;
    } else if (const std::optional<QString> reason = WhyNotAHome(home)) {
        // source names which home failed, HOME or the database's, at the front of the reason.
        choice.WhyNone = source + ' ' + *reason;
        return choice;
    } else {
        base = QDir(home).filePath(QStringLiteral(".local/share"));
    }
    choice.Folder = QDir(base).filePath(name);
    return choice;
}

QString ProgramFolder() {
    HomeSources sources{qEnvironmentVariable("HOME"), std::nullopt,
                        qEnvironmentVariable("XDG_DATA_HOME")};
    if (sources.Home.isEmpty()) {
        sources.DatabaseHome = HomeFromUserDatabase();
    }
    const ProgramFolderChoice choice =
        ChooseProgramFolder(sources, QCoreApplication::applicationName());
    if (!choice.HomeToSet.isEmpty()) {
        qputenv("HOME", QFile::encodeName(choice.HomeToSet));
    }
    if (choice.Folder.isEmpty()) {
        std::fputs(
            QStringLiteral("tavo900: no home folder (%1): no default settings file is kept\n")
                .arg(choice.WhyNone)
                .toLocal8Bit()
                .constData(),
            stderr);
        return {};
    }
    // mkpath also makes missing parents such as .local/share.
    QDir().mkpath(choice.Folder);
    return choice.Folder;
}
