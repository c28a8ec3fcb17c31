#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "app/ProgramIdentity.h"
#include "main_window/WindowPrompts.h"
#include "main_window/ending/ProgramSignals.h"
#include "main_window/frmDisplay.h"
#include "unit_link/LockFile.h"
#include "unit_link/MessageSink.h"
#include "unit_link/PortTable.h"
#include "utilities/Clock.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ProgramIdentity identity = ProgramIdentity::Program();
    identity.ApplyToApplication();

    // The per-user data folder stands in for the program's own folder, which
    // an installed program cannot write to.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);

    LockFile::SetFolders(LockFile::StandardFolders());
    SystemClock clock;
    QtMessageSink messages;
    QtWindowPrompts prompts;
    frmDisplay window(WindowServices{PortTable::Standard(), clock, messages, prompts, folder});
    identity.ApplyToWindow(window);
    prompts.setOwner(&window);
    HandleProgramSignals(app, window.Closing());
    window.Form_Load();
    return app.exec();
}
