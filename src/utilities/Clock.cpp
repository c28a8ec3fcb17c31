/*
 * Works out seconds since midnight from Now(), and SystemClock reads the real local time and
 * sleeps the calling thread.
 */
#include "utilities/Clock.h"

#include <chrono>
#include <thread>

float Clock::SecondsOfDay() const {
    return static_cast<float>(Now().time().msecsSinceStartOfDay()) / 1000.0f;
}

QDateTime SystemClock::Now() const {
    return QDateTime::currentDateTime();
}

void SystemClock::SleepFor(double seconds) {
    if (seconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}
