/*
 * Stores the enabled flag and the interval, and after each change lets Apply start, restart or
 * stop the inner QTimer; every timeout passes through Tick to the Timer signal.
 */
#include "main_window/WindowTimer.h"

WindowTimer::WindowTimer(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &WindowTimer::Tick);
}

void WindowTimer::setEnabled(bool value) {
    enabled_ = value;
    Apply();
}

void WindowTimer::setInterval(int ms) {
    if (ms < 0 || ms > kMaximumInterval) {
        return;
    }
    interval_ = ms;
    Apply();
}

void WindowTimer::Apply() {
    if (enabled_ && interval_ > 0) {
        if (!timer_.isActive() || timer_.interval() != interval_) {
            timer_.start(interval_);
        }
    } else {
        timer_.stop();
    }
}

void WindowTimer::Tick() {
    // A handler that runs the event loop gets no nested tick; a timeout arriving during it is
    // dropped.
    if (inTick_) {
        return;
    }
    inTick_ = true;
    emit Timer();
    inTick_ = false;
}
