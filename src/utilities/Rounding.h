#pragma once

#include <cmath>
#include <cstdint>

// The program turns fractions into integers in three ways; each caller names
// the one it needs.
namespace Rounding {

// A double outside the 64-bit range saturates and NaN gives 0, so values read
// from files or the unit can never make a conversion undefined.
inline std::int64_t ToInt64(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 9223372036854775807.0) {
        return INT64_MAX;
    }
    if (v <= -9223372036854775808.0) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(v);
}

// To nearest, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline std::int64_t HalfEven(double v) {
    return ToInt64(std::nearbyint(v));
}

// To nearest, halves away from zero (2.5 -> 3, -2.5 -> -3).
inline std::int64_t HalfAwayFromZero(double v) {
    return ToInt64(std::round(v));
}

// Toward minus infinity (-2.5 -> -3).
inline std::int64_t Floor(double v) {
    return ToInt64(std::floor(v));
}

// Integer quotient toward minus infinity (-7 / 2 -> -4).
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

}  // namespace Rounding
