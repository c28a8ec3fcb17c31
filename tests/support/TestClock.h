#pragma once

#include <QDateTime>
#include <QElapsedTimer>

#include "utilities/Clock.h"

// A clock whose time the test sets. While running it moves on with real time
// (so waits on a device still end); SleepFor moves it on at once, without
// sleeping.
class TestClock final : public Clock {
  public:
    explicit TestClock(const QDateTime& start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)),
                       bool running = true);

    QDateTime Now() const override;
    void SleepFor(double seconds) override;

    void Set(const QDateTime& now);
    // Keeps today's date; 86399.5 puts the clock half a second before midnight.
    void SetSecondsOfDay(double seconds);
    void Advance(double seconds);
    // A stopped clock only moves through Set, Advance and SleepFor.
    void SetRunning(bool running);

  private:
    qint64 ElapsedMs() const;

    QDateTime base_;
    QElapsedTimer real_;
    bool running_;
};
