#pragma once

#include <QDateTime>

#include "ScriptedLine.h"
#include "utilities/Clock.h"

// A clock that stands still while the link reads what the line sent and jumps
// a whole second whenever nothing more can arrive, so a missing reply or the
// silence after a frame costs no real time. Each look at it lets the line send
// its next piece.
class ScriptedClock final : public Clock {
  public:
    explicit ScriptedClock(ScriptedLine& line) : line_(line) {}

    void Start(double secondsOfDay);

    QDateTime Now() const override;
    void SleepFor(double seconds) override;

  private:
    ScriptedLine& line_;
    mutable qint64 msSinceMidnight_ = 0;
};
