#include <QApplication>

#include "app/ProgramWindow.h"
#include "main_window/ending/ProgramSignals.h"

int main(int argc, char** argv) {
    // Before anything that takes time, so that no signal of the start-up is
    // lost or ends the process.
    CatchProgramSignals();
    QApplication app(argc, argv);
    const std::unique_ptr<ProgramWindow> program = ProgramWindow::Program();
    program->Start(app);
    return app.exec();
}
