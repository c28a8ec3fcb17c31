/*
 * Seconds-of-day arithmetic on a 86400-second day: waiting on a Clock, signed differences between
 * two times, and hh:mm[:ss] text.
 */
#include <cmath>

#include "utilities/Clock.h"
#include "utilities/GeneralUtilities.h"

namespace GeneralUtilities {

void Wait(Clock& clock, float seconds) {
    const float start = clock.SecondsOfDay();
    for (;;) {
        float passed = clock.SecondsOfDay() - start;
        // A negative difference means midnight passed since the start, so one day is added back.
        if (passed < 0) {
            passed += 86400.0f;
        }
        if (passed >= seconds) {
            return;
        }
        // Sleeps only the remainder, then measures again in case it woke early.
        clock.SleepFor(seconds - passed);
    }
}

float TimeDiff(float a, float b) {
    float d = b - a;
    if (d >= 43200.0f) {
        d -= 86400.0f;
    }
    if (d < -43200.0f) {
        d += 86400.0f;
    }
    return d;
}

QString FormatTime(float t, bool withSeconds) {
    while (t < 0) {
        t += 86400.0f;
    }
    while (t > 86400.0f) {
        t -= 86400.0f;
    }
    // For example t = 3725 gives 1 hour, 125 left, 2 minutes, 5 seconds: "01:02:05".
    const int hours = static_cast<int>(std::floor(t / 3600.0f));
    t -= static_cast<float>(hours) * 3600.0f;
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    t -= static_cast<float>(minutes) * 60.0f;
    QString text = QString::number(hours).rightJustified(2, '0') + ':' +
                   QString::number(minutes).rightJustified(2, '0');
    if (withSeconds) {
        text += ':' + QString::number(static_cast<int>(std::floor(t))).rightJustified(2, '0');
    }
    return text;
}

}  // namespace GeneralUtilities
