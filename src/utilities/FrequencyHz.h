#pragma once

#include <compare>
#include <cstdint>

// A frequency in hertz with four decimals, held as a count of 1/10000 Hz so
// that sums and comparisons are exact.
class FrequencyHz {
public:
    static constexpr std::int64_t kTicksPerHz = 10000;

    constexpr FrequencyHz() = default;

    static constexpr FrequencyHz FromTicks(std::int64_t ticks) { return FrequencyHz(ticks); }
    static constexpr FrequencyHz FromWholeHz(std::int64_t hz) { return FrequencyHz(hz * kTicksPerHz); }
    // Rounded to the nearest 1/10000 Hz, halves to even.
    static FrequencyHz FromHz(double hz);

    constexpr std::int64_t Ticks() const { return ticks_; }
    double Hz() const { return static_cast<double>(ticks_) / kTicksPerHz; }
    double MHz() const { return Hz() / 1e6; }

    // Whole hertz.
    std::int64_t RoundHalfEven() const;
    std::int64_t RoundHalfAwayFromZero() const;
    std::int64_t Floor() const;

    // This frequency divided by n, rounded to whole hertz with halves to even.
    FrequencyHz DividedToWholeHz(std::int64_t n) const;

    constexpr FrequencyHz operator+(FrequencyHz o) const { return FrequencyHz(ticks_ + o.ticks_); }
    constexpr FrequencyHz operator-(FrequencyHz o) const { return FrequencyHz(ticks_ - o.ticks_); }
    constexpr FrequencyHz operator-() const { return FrequencyHz(-ticks_); }
    constexpr FrequencyHz operator*(std::int64_t n) const { return FrequencyHz(ticks_ * n); }
    FrequencyHz& operator+=(FrequencyHz o) {
        ticks_ += o.ticks_;
        return *this;
    }
    FrequencyHz& operator-=(FrequencyHz o) {
        ticks_ -= o.ticks_;
        return *this;
    }
    constexpr auto operator<=>(const FrequencyHz&) const = default;

private:
    constexpr explicit FrequencyHz(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};
