#pragma once

#include <QString>
#include <optional>

// The folder that holds the default settings file and where the file dialogs
// first open: the per-user data folder under the application's name, made if
// need be. An installed program cannot write to its own folder.
//
// It is decided here, once, for every use: always an absolute path below a
// real home (or XDG_DATA_HOME), never the root itself or a name relative to
// wherever the program was started. Without HOME the user database names the
// home, and HOME is set from it so that the file dialogs agree. A user with
// no usable home gets no folder (an empty name): the program then keeps no
// default settings file, which it says once on standard error, with the
// reason.
QString ProgramFolder();

// What the folder is decided from.
struct HomeSources {
    // HOME; empty when unset.
    QString Home;
    // The user database's home for this user; nothing without an entry.
    std::optional<QString> DatabaseHome;
    QString XdgDataHome;
};

struct ProgramFolderChoice {
    // Empty when there is none.
    QString Folder;
    // Why there is none.
    QString WhyNone;
    // The user database's home, for HOME where it was unset; else empty.
    QString HomeToSet;
};

// XDG_DATA_HOME where it is an absolute path (a relative one is to be
// ignored), else the home's .local/share, holds the folder `name`.
ProgramFolderChoice ChooseProgramFolder(const HomeSources& sources, const QString& name);
