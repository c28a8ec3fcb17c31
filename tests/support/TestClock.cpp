/*
 * Keeps a settable base time plus, while running, the real milliseconds since the elapsed timer
 * was last restarted; Now returns their sum.
 */
#include "TestClock.h"

#include <cmath>

TestClock::TestClock(const QDateTime& start, bool running) : base_(start), running_(running) {
    real_.start();
}

qint64 TestClock::ElapsedMs() const {
    return running_ ? real_.elapsed() : 0;
}

QDateTime TestClock::Now() const {
    return base_.addMSecs(ElapsedMs());
}

void TestClock::SleepFor(double seconds) {
    if (seconds > 0) {
        Advance(seconds);
    }
}

void TestClock::Set(const QDateTime& now) {
    base_ = now;
    real_.restart();
}

void TestClock::SetSecondsOfDay(double seconds) {
    const QDate today = Now().date();
    Set(QDateTime(today, QTime(0, 0)).addMSecs(std::llround(seconds * 1000.0)));
}

void TestClock::Advance(double seconds) {
    base_ = base_.addMSecs(std::llround(seconds * 1000.0));
}

// Folds the elapsed time into the base before restarting, so stopping or starting never makes Now
// jump.
void TestClock::SetRunning(bool running) {
    base_ = Now();
    real_.restart();
    running_ = running;
}
