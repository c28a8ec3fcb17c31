#pragma once

#include <cmath>
#include <cstdint>

// The program turns fractions into integers in three ways; each caller names
// the one it needs.
namespace Rounding {

// To nearest, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline std::int64_t HalfEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// To nearest, halves away from zero (2.5 -> 3, -2.5 -> -3).
inline std::int64_t HalfAwayFromZero(double v) { return static_cast<std::int64_t>(std::round(v)); }

// Toward minus infinity (-2.5 -> -3).
inline std::int64_t Floor(double v) { return static_cast<std::int64_t>(std::floor(v)); }

}  // namespace Rounding
