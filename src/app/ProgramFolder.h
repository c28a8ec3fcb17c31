#pragma once

#include <QString>

// The folder that holds the default settings file and where the file dialogs
// first open: the per-user data folder under the application's name, made if
// need be. An installed program cannot write to its own folder.
//
// Without HOME, Qt would take the root of the file system for the home
// folder; the user database names it instead, and HOME is set from it so that
// the file dialogs agree. A user without a home folder there gets no folder
// (an empty name): the program then keeps no default settings file, which it
// says once on standard error.
QString ProgramFolder();
