#pragma once

#include <compare>
#include <cstdint>
#include <limits>

// A frequency in hertz with four decimals, held as a count of 1/10000 Hz so
// that sums and comparisons are exact.
class FrequencyHz {
  public:
    static constexpr std::int64_t kTicksPerHz = 10000;

    constexpr FrequencyHz() = default;

    static constexpr FrequencyHz FromTicks(std::int64_t ticks) { return FrequencyHz(ticks); }
    static constexpr FrequencyHz FromWholeHz(std::int64_t hz) {
        return FrequencyHz(Mul(hz, kTicksPerHz));
    }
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

    // Sums and products saturate at the ends of the range instead of wrapping.
    constexpr FrequencyHz operator+(FrequencyHz o) const {
        return FrequencyHz(Add(ticks_, o.ticks_));
    }
    constexpr FrequencyHz operator-(FrequencyHz o) const {
        return FrequencyHz(Sub(ticks_, o.ticks_));
    }
    constexpr FrequencyHz operator-() const { return FrequencyHz(Sub(0, ticks_)); }
    constexpr FrequencyHz operator*(std::int64_t n) const { return FrequencyHz(Mul(ticks_, n)); }
    FrequencyHz& operator+=(FrequencyHz o) { return *this = *this + o; }
    FrequencyHz& operator-=(FrequencyHz o) { return *this = *this - o; }
    constexpr auto operator<=>(const FrequencyHz&) const = default;

  private:
    constexpr explicit FrequencyHz(std::int64_t ticks) : ticks_(ticks) {}

    static constexpr std::int64_t Saturated(bool negative) {
        return negative ? std::numeric_limits<std::int64_t>::min()
                        : std::numeric_limits<std::int64_t>::max();
    }
    static constexpr std::int64_t Add(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        return __builtin_add_overflow(a, b, &r) ? Saturated(b < 0) : r;
    }
    static constexpr std::int64_t Sub(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        return __builtin_sub_overflow(a, b, &r) ? Saturated(b > 0) : r;
    }
    static constexpr std::int64_t Mul(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        return __builtin_mul_overflow(a, b, &r) ? Saturated((a < 0) != (b < 0)) : r;
    }

    std::int64_t ticks_ = 0;
};
