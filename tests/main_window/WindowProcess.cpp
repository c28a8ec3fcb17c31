// The program as the termination tests run it in a child process: the real
// window and termination-signal handling against the simulated unit, with
// the unit's default settings file and a recording in the folder given as the
// only argument. It writes "recording" to standard output once the history
// file holds a scan line.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "WindowHarness.h"
#include "main_window/TerminationSignals.h"
#include "main_window/WindowStatusBar.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    SimulatedUnit unit;
    // Paced at 9600 baud, so that a signal can land in the middle of a scan.
    unit.SetPaced(true);
    SystemClock clock;
    ScriptedPrompts prompts;
    prompts.SaveAnswers << QDir(folder).filePath(QStringLiteral("history.rec"));
    RecordedMessages messages;
    frmDisplay window(
        WindowServices{PortsWith({{1, unit.DevicePath()}}), clock, messages, prompts, folder});

    TerminationSignals endSignals;
    QObject::connect(&endSignals, &TerminationSignals::Received, &window,
                     &frmDisplay::CloseBySystem);
    window.Form_Load();
    window.mnuFileRecord->trigger();

    bool told = false;
    QObject::connect(&window.PollTimer(), &WindowTimer::Timer, &window, [&] {
        if (!told && window.StatusBar().StatusText().startsWith(QStringLiteral("Recording to"))) {
            told = true;
            std::puts("recording");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
