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
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/Clock.h"

// The whole program against a simulated unit on a pseudo-terminal, which
// stands in as COM 1 and talks at the real unit's 9600 baud.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ProgramIdentity identity = ProgramIdentity::Demo();
    identity.ApplyToApplication();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);

    SimulatedUnit unit;
    unit.SetPaced(true);
    PortTable ports = PortTable::Standard();
    ports.SetPath(1, unit.DevicePath());

    LockFile::SetFolders(LockFile::StandardFolders());
    SystemClock clock;
    QtMessageSink messages;
    QtWindowPrompts prompts;
    frmDisplay window(WindowServices{ports, clock, messages, prompts, folder});
    identity.ApplyToWindow(window);
    prompts.setOwner(&window);
    HandleProgramSignals(app, window.Closing());
    window.Form_Load();
    return app.exec();
}
