#include "main_window/ending/SessionQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

SessionQuit::SessionQuit(QCoreApplication& app, std::function<bool()> handle, QObject* parent)
    : QObject(parent), app_(app), handle_(std::move(handle)) {
    app_.installEventFilter(this);
}

// A filter on the application sees every event of the program; only the
// application's own Quit concerns this one.
bool SessionQuit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &app_ && event->type() == QEvent::Quit) {
        return handle_();
    }
    return false;
}
