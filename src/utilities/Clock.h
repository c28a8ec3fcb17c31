#pragma once

#include <QDateTime>

// Everything that reads the time of day or waits goes through a Clock, so
// tests can run across midnight without waiting for one.
class Clock {
  public:
    virtual ~Clock() = default;

    // Current local date and time.
    virtual QDateTime Now() const = 0;
    // Blocks for the given time (a test clock may just move on).
    virtual void SleepFor(double seconds) = 0;

    // Seconds since midnight with fractions, 0 to 86400, as a single float.
    float SecondsOfDay() const;
};

class SystemClock final : public Clock {
  public:
    QDateTime Now() const override;
    void SleepFor(double seconds) override;
};
