// The program as the tests run it in a child process: the real window and
// signal handling against the simulated unit, in the folder given as the
// second argument. What it does first is the first argument:
// - "record": records to history.rec in the folder; writes "recording" to
//   standard output once the file holds a scan line, and "stopped" if the
//   recording stops by itself after that (a failed write).
// - "load-defaults": starts up with the folder's default settings file.
// - "load-settings": starts up, then loads long.set from the folder through
//   File > Load Settings.
// The loads are told to end as the optional third argument says (the
// recording by the test's signal alone):
// - "signal-at-pause" (the default): writes "pausing" at the first pause of
//   the load and waits there until a termination signal has arrived, so that
//   the signal lands while the first line is being applied;
// - "signal-before": writes "starting" and waits for a termination signal
//   before the start-up;
// - "quit-at-pause": the session's Quit comes at the first pause of the load;
// - "quit-before": the session manager ends the session before the start-up;
//   its Quit comes when the start-up first handles events.
// Once the program has ended, the loads write "WUMD" and the number of
// receiver-mode writes the unit received.
// - "wait-after-end" (the recording only): once the application has gone,
//   writes "ended" and returns only when a line comes on standard input, so
//   that a signal can land where the process is all but over.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

#include "SessionStandIn.h"
#include "WindowHarness.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/ending/ProgramSignals.h"
#include "main_window/ending/TerminationSignals.h"
#include "main_window/files/WindowFiles.h"

namespace {

void Say(const QByteArray& line) {
    std::puts(line.constData());
    std::fflush(stdout);
}

// The test sends the signal once it has read the line before; a child that
// never gets one ends the wait so that the test fails instead of hanging.
void WaitForTerminationSignal() {
    const QDeadlineTimer deadline(60000);
    while (!TerminationSignals::Arrived() && !deadline.hasExpired()) {
        QThread::msleep(2);
    }
}

void DeliverSessionQuit() {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

// The system's clock, which runs `atFirstPause` at the first pause.
class PausingClock final : public Clock {
  public:
    explicit PausingClock(std::function<void()> atFirstPause)
        : atFirstPause_(std::move(atFirstPause)) {}
    QDateTime Now() const override { return clock_.Now(); }
    void SleepFor(double seconds) override {
        if (atFirstPause_) {
            std::exchange(atFirstPause_, nullptr)();
        }
        clock_.SleepFor(seconds);
    }

  private:
    SystemClock clock_;
    std::function<void()> atFirstPause_;
};

int RunWindow(int argc, char** argv, const QByteArray& mode, const QByteArray& ending) {
    QApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[2]));

    SimulatedUnit unit;
    // Paced at 9600 baud, so that a signal can land in the middle of a scan.
    unit.SetPaced(true);
    PausingClock clock([&ending] {
        if (ending == "signal-at-pause") {
            Say("pausing");
            WaitForTerminationSignal();
        } else if (ending == "quit-at-pause") {
            DeliverSessionQuit();
        }
    });
    ScriptedPrompts prompts;
    prompts.SaveAnswers << folder.filePath(QStringLiteral("history.rec"));
    prompts.OpenAnswers << folder.filePath(QStringLiteral("long.set"));
    RecordedMessages messages;
    frmDisplay window(WindowServices{PortsWith({{1, unit.DevicePath()}}), clock, messages, prompts,
                                     folder.path()});

    HandleProgramSignals(app, window.Closing());
    SessionStandIn session;
    if (ending == "signal-before") {
        Say("starting");
        WaitForTerminationSignal();
    } else if (ending == "quit-before") {
        session.EndSession();
    }
    window.Form_Load();

    bool recording = false;
    bool stopped = false;
    if (mode == "record") {
        window.mnuFileRecord->trigger();
        QObject::connect(&window.PollTimer(), &WindowTimer::Timer, &window, [&] {
            if (!recording &&
                window.StatusBar().StatusText().startsWith(QStringLiteral("Recording to"))) {
                recording = true;
                Say("recording");
            } else if (recording && !stopped && !window.Files().Recording()) {
                stopped = true;
                Say("stopped");
            }
        });
    } else if (mode == "load-settings") {
        QTimer::singleShot(0, &window, [&] { window.mnuFileLoadSettings->trigger(); });
    }
    const int status = app.exec();
    if (mode != "record") {
        const QStringList commands = unit.ReceivedCommands();
        Say("WUMD " + QByteArray::number(commands.filter(QStringLiteral("WUMD")).size()));
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CatchProgramSignals();
    const QByteArray mode = argc >= 3 ? QByteArray(argv[1]) : QByteArray();
    const bool loads = mode == "load-defaults" || mode == "load-settings";
    const QByteArray ending =
        argc == 4 ? QByteArray(argv[3]) : QByteArray(loads ? "signal-at-pause" : "");
    const QList<QByteArray> endings{"signal-at-pause", "signal-before", "quit-at-pause",
                                    "quit-before"};
    if ((mode != "record" && !loads) || argc > 4 || (loads && !endings.contains(ending)) ||
        (!loads && !ending.isEmpty() && ending != "wait-after-end")) {
        std::fprintf(stderr,
                     "usage: %s record|load-defaults|load-settings FOLDER "
                     "[signal-at-pause|signal-before|quit-at-pause|quit-before|wait-after-end]\n",
                     argv[0]);
        return 2;
    }
    const int status = RunWindow(argc, argv, mode, ending);
    if (ending == "wait-after-end") {
        Say("ended");
        char line[8];
        [[maybe_unused]] const char* read = std::fgets(line, sizeof line, stdin);
    }
    return status;
}
