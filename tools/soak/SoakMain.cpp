#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "SoakRun.h"

// tavo900-soak [CYCLES] [SEED]: the main window against the simulated unit at
// 0.25 s while recording, with faults from the seed; exits 1 when a check
// fails.
namespace {

// The offscreen platform reports every window geometry hint it cannot pass
// on; those lines would bury the table.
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
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 20000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    if (cycles < 100) {
        std::fprintf(stderr, "usage: tavo900-soak [CYCLES >= 100] [SEED]\n");
        return 2;
    }
    SoakRun soak(cycles, seed);
    return soak.Run() ? 0 : 1;
}
