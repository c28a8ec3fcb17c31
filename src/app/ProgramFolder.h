#pragma once

#include <QString>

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
