/*
 * Tells when a poll cycle is due and which check it makes: IsDue compares the time with NextDue,
 * Advance moves NextDue on, and NextCheck steps the rotation.
 */
#include "main_window/PollScheduler.h"

#include <cmath>

#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

bool PollScheduler::IsDue(float secondsOfDay, std::int16_t pollPeriodMs) const {
    const float d = GeneralUtilities::TimeDiff(secondsOfDay, NextDue);
    return d < 0 || d > static_cast<float>(pollPeriodMs) / 1000.0f;
}

void PollScheduler::Advance(float secondsOfDay, std::int16_t pollPeriodMs) {
    PrevDue = NextDue;
    const double period = pollPeriodMs;
    const double periods =
        std::floor((static_cast<double>(secondsOfDay) * 1000.0 + period) / period);
    NextDue = static_cast<float>(periods * period / 1000.0);
}

std::int16_t PollScheduler::NextCheck() {
    ++CheckIndex;
    if (CheckIndex > kCheckCount) {
        CheckIndex = 0;
    }
    return CheckIndex;
}

std::int32_t PollTimerInterval(std::int16_t pollPeriodMs) {
    if (pollPeriodMs <= 1000) {
        return static_cast<std::int32_t>(Rounding::HalfEven(pollPeriodMs / 2.0));
    }
    return 500;
}
