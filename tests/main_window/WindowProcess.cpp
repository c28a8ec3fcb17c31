// The program as the tests run it in a child process: the real window and
// signal handling against the simulated unit, in the folder given as the
// last argument. What it does first is the first argument:
// - "record": records to history.rec in the folder; writes "recording" to
//   standard output once the file holds a scan line, and "stopped" if the
//   recording stops by itself after that (a failed write).
// - "load-defaults": starts up with the folder's default settings file.
// - "load-settings": starts up, then loads long.set from the folder through
//   File > Load Settings.
// The two loads write "pausing" at the first pause of the load, and, once
// the program has ended, "WUMD" and the number of receiver-mode writes the
// unit received.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "WindowHarness.h"
#include "main_window/ProgramSignals.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/files/WindowFiles.h"

namespace {

void Say(const QByteArray& line) {
    std::puts(line.constData());
    std::fflush(stdout);
}

// The system's clock, telling of the first pause.
class AnnouncingClock final : public Clock {
  public:
    QDateTime Now() const override { return clock_.Now(); }
    void SleepFor(double seconds) override {
        if (!told_) {
            told_ = true;
            Say("pausing");
        }
        clock_.SleepFor(seconds);
    }

  private:
    SystemClock clock_;
    bool told_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QByteArray mode = argc == 3 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "record" && mode != "load-defaults" && mode != "load-settings") {
        std::fprintf(stderr, "usage: %s record|load-defaults|load-settings FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));

    SimulatedUnit unit;
    // Paced at 9600 baud, so that a signal can land in the middle of a scan.
    unit.SetPaced(true);
    AnnouncingClock clock;
    ScriptedPrompts prompts;
    prompts.SaveAnswers << folder.filePath(QStringLiteral("history.rec"));
    prompts.OpenAnswers << folder.filePath(QStringLiteral("long.set"));
    RecordedMessages messages;
    frmDisplay window(WindowServices{PortsWith({{1, unit.DevicePath()}}), clock, messages, prompts,
                                     folder.path()});

    HandleProgramSignals(app, window);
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
