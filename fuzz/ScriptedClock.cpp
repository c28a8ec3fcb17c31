/*
 * Keeps the scripted time as milliseconds past a fixed midnight. Start sets it, SleepFor adds each
 * positive pause, and each Now first lets the line send its next piece, adding a second only once
 * the line has nothing left.
 */
#include "ScriptedClock.h"

#include <cmath>

namespace {

constexpr qint64 kJumpMs = 1000;

const QDateTime& Midnight() {
    static const QDateTime midnight(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    return midnight;
}

}  // namespace

void ScriptedClock::Start(double secondsOfDay) {
    msSinceMidnight_ = std::llround(secondsOfDay * 1000.0);
}

QDateTime ScriptedClock::Now() const {
    if (line_.OnClockRead()) {
        msSinceMidnight_ += kJumpMs;
    }
    return Midnight().addMSecs(msSinceMidnight_);
}

void ScriptedClock::SleepFor(double seconds) {
    if (seconds > 0) {
        msSinceMidnight_ += std::llround(seconds * 1000.0);
    }
}
