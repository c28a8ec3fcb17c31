#pragma once

#include <QApplication>
#include <cstdio>
#include <cstdlib>

// One application for the whole fuzzing process, under the offscreen
// platform. It is never destroyed: the test input devices outlive everything
// else at exit. Qt's warnings about the offscreen platform are dropped.
inline void StartFuzzApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::abort();
        }
    });
    new QApplication(*argc, *argv);
}

// Delivers what the widgets of one input left posted, their deletions
// included, since no event loop runs between inputs.
inline void FlushPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
