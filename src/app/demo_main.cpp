#include <QApplication>

#include "app/DemoProgram.h"
#include "main_window/ending/ProgramSignals.h"

int main(int argc, char** argv) {
    // Before anything that takes time, so that no signal of the start-up is
    // lost or ends the process.
    CatchProgramSignals();
    QApplication app(argc, argv);
    DemoProgram demo;
    demo.Program().Start(app);
    return app.exec();
}
