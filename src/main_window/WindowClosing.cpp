#include "main_window/WindowClosing.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <utility>

namespace {

// How soon the system's close looks again whether the dialogs have returned.
constexpr int kRetryMs = 20;

// A dialog's event loop, or start-up's, may still hold the window's parts.
bool DialogRunning() {
    return QApplication::activeModalWidget() != nullptr ||
           QThread::currentThread()->loopLevel() > 1;
}

// Ends every popup and modal dialog as Escape or Cancel would, so that the
// event loops running them return. A dialog that refuses Cancel (the
// settings dialogs close only through OK) is ended all the same.
void EndModalDialogs() {
    for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i) {
        QApplication::activePopupWidget()->close();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) {
            dialog->done(QDialog::Rejected);
        }
    }
}

}  // namespace

WindowClosing::WindowClosing(std::function<void()> close, QObject* parent)
    : QObject(parent), close_(std::move(close)) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &WindowClosing::CloseBySystem);
}

void WindowClosing::CloseAs(std::int16_t mode) {
    mode_ = mode;
    close_();
    mode_ = kUserClose;
}

void WindowClosing::CloseBySystem() {
    if (unloaded_) {
        return;
    }
    if (!loaded_ || DialogRunning()) {
        EndModalDialogs();
        retry_.start();
        return;
    }
    CloseAs(kSystemEnding);
}
