#include "utilities/FrequencyHz.h"

#include <cmath>

#include "utilities/Rounding.h"

namespace {

// Integer division of ticks by d rounded to nearest; `halfEven` picks how
// exact halves go (to even, else away from zero).
std::int64_t DivideRounded(std::int64_t n, std::int64_t d, bool halfEven) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    std::int64_t q = n / d;
    std::int64_t r = n % d;  // same sign as n
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    const std::int64_t step = n < 0 ? -1 : 1;
    if (twice > d || (twice == d && (!halfEven || q % 2 != 0))) {
        q += step;
    }
    return q;
}

}  // namespace

FrequencyHz FrequencyHz::FromHz(double hz) {
    return FrequencyHz(Rounding::HalfEven(hz * static_cast<double>(kTicksPerHz)));
}

std::int64_t FrequencyHz::RoundHalfEven() const {
    return DivideRounded(ticks_, kTicksPerHz, true);
}

std::int64_t FrequencyHz::RoundHalfAwayFromZero() const {
    return DivideRounded(ticks_, kTicksPerHz, false);
}

std::int64_t FrequencyHz::Floor() const {
    std::int64_t q = ticks_ / kTicksPerHz;
    if (ticks_ % kTicksPerHz < 0) {
        --q;
    }
    return q;
}

FrequencyHz FrequencyHz::DividedToWholeHz(std::int64_t n) const {
    return FromWholeHz(DivideRounded(ticks_, kTicksPerHz * n, true));
}
