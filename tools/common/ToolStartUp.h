#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>

// What every tool program does before it creates its QApplication.
namespace ToolStartUp {

// The offscreen platform reports every window geometry hint it cannot pass
// on; those lines would bury the tools' own output.
inline void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("propagateSizeHints")) ||
        text.contains(QLatin1String("XDG_RUNTIME_DIR"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

inline void InstallQuietMessages() {
    qInstallMessageHandler(QuietMessages);
}

// The tools draw offscreen unless the caller chose a platform.
inline void UseOffscreenUnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

}  // namespace ToolStartUp
