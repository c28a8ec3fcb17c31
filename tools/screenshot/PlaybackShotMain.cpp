#include <QApplication>
#include <cstdio>

#include "PlaybackShot.h"

// tavo900-screenshot-playback OUTPUT.png: a picture of the main window playing
// back a file it has just recorded from the simulated unit.
namespace {

// The offscreen platform reports every window geometry hint it cannot pass
// on.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("propagateSizeHints")) ||
        text.contains(QLatin1String("XDG_RUNTIME_DIR"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavo900-screenshot-playback OUTPUT.png\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    PlaybackShot shot;
    if (!shot.Save(path)) {
        std::fprintf(stderr, "tavo900-screenshot-playback: %s\n", qPrintable(shot.Error()));
        return 1;
    }
    std::printf("saved %s\n", qPrintable(path));
    return 0;
}
