#pragma once

#include <cstdint>

// When the poll loop runs a cycle and which check of the rotation that cycle
// makes. Times are seconds after midnight; the fold across midnight keeps the
// rule working when the day wraps or the clock is set back.
class PollScheduler {
  public:
    static constexpr std::int16_t kCheckCount = 10;

    // Due when the due time has passed, or lies more than one poll period
    // ahead (first tick, a shortened period, a clock set back).
    bool IsDue(float secondsOfDay, std::int16_t pollPeriodMs) const;

    // True when the due times have gone back since the previous cycle; asked
    // before Advance.
    bool DueTimesWentBack() const { return NextDue < PrevDue; }

    // Sets the next due time to the first whole multiple of the poll period
    // after the given time (86400 or more just before midnight).
    void Advance(float secondsOfDay, std::int16_t pollPeriodMs);

    // The check this cycle makes, 1 to 10, or 0 for the eleventh cycle, which
    // makes none and restarts the rotation.
    std::int16_t NextCheck();

    float NextDue = 0;
    float PrevDue = 0;
    std::int16_t CheckIndex = 0;
};

// The poll timer ticks at least twice per poll period and at least every
// 500 ms.
std::int32_t PollTimerInterval(std::int16_t pollPeriodMs);
