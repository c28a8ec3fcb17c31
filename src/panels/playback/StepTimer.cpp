/*
 * Wraps a precise QTimer so that it ticks only while enabled with a positive interval; each
 * interval or state change restarts the count.
 */
#include "panels/playback/StepTimer.h"

#include <QPointer>
#include <algorithm>

StepTimer::StepTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &StepTimer::Fire);
}

void StepTimer::setInterval(int milliseconds) {
    interval_ = std::clamp(milliseconds, 0, kMaximumInterval);
    Restart();
}

void StepTimer::setEnabled(bool value) {
    if (value == enabled_) {
        return;
    }
    enabled_ = value;
    Restart();
}

void StepTimer::Restart() {
    // A Qt timer with interval 0 would fire continuously; this one stops.
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

void StepTimer::Fire() {
    if (inTick_) {
        return;
    }
    // If a Timer handler deletes this object, alive turns null and the flag is not written.
    QPointer<StepTimer> alive(this);
    inTick_ = true;
    emit Timer();
    if (alive) {
        inTick_ = false;
    }
}
