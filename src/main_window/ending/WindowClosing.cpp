#include "main_window/ending/WindowClosing.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <utility>

#include "main_window/ending/SessionQuit.h"
#include "main_window/ending/TerminationSignals.h"

namespace {

// How soon the system's close looks again whether the dialogs have returned.
constexpr int kRetryMs = 20;

// A dialog's event loop may still hold the window's parts.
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
    connect(&retry_, &QTimer::timeout, this, &WindowClosing::TryToClose);
    // Taken before it ends the event loop: the program ends once its window
    // has closed. A save request before it changes nothing, so that the
    // session can still be cancelled.
    new SessionQuit(
        *QCoreApplication::instance(),
        [this] {
            if (Unloaded()) {
                return false;
            }
            CloseBySystem();
            return true;
        },
        this);
}

void WindowClosing::StartUpDone() {
    if (stage_ == Stage::StartingUpToEnd) {
        stage_ = Stage::Ending;
        retry_.start(0);
    } else if (stage_ == Stage::StartingUp) {
        stage_ = Stage::Running;
    }
}

void WindowClosing::SetUnloaded() {
    stage_ = Stage::Unloaded;
    retry_.stop();
}

void WindowClosing::CloseAs(std::int16_t mode) {
    mode_ = mode;
    close_();
    mode_ = kUserClose;
}

bool WindowClosing::EndRequested() const {
    return stage_ == Stage::StartingUpToEnd || stage_ == Stage::Ending ||
           TerminationSignals::Arrived();
}

// The caller may be deep in the window's own work (a settings load, a
// dialog's reply), so the close waits for the event loop.
void WindowClosing::CloseBySystem() {
    switch (stage_) {
        case Stage::StartingUp:
        case Stage::StartingUpToEnd:
            stage_ = Stage::StartingUpToEnd;
            EndModalDialogs();
            break;
        case Stage::Running:
        case Stage::Ending:
            stage_ = Stage::Ending;
            retry_.start(0);
            break;
        case Stage::Unloaded:
            break;
    }
}

void WindowClosing::TryToClose() {
    if (stage_ != Stage::Ending) {
        return;
    }
    if (DialogRunning()) {
        EndModalDialogs();
        retry_.start(kRetryMs);
        return;
    }
    CloseAs(kSystemEnding);
}
