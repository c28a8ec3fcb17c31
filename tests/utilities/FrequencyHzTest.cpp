/*
 * Checks the three rounding rules and FrequencyHz, a fixed-point frequency counted in ticks of one
 * ten-thousandth of a hertz. The tests cover conversion from hertz, rounding to whole hertz,
 * division into whole-hertz steps, and saturating arithmetic at the ends of the 64-bit range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "utilities/FrequencyHz.h"
#include "utilities/Rounding.h"

namespace {

// Floor goes towards minus infinity, so it differs from the other two rules only for negatives and
// ties; -0.5 gives 0, -1 and -1.
TEST(Rounding, ThreeRulesDifferOnlyAtTiesAndNegatives) {
    struct Case {
        double v;
        std::int64_t even, away, floor;
    };
    const Case cases[] = {
        {2.5, 2, 3, 2}, {3.5, 4, 4, 3},     {-2.5, -2, -3, -3}, {-3.5, -4, -4, -4},
        {2.4, 2, 2, 2}, {-2.6, -3, -3, -3}, {0.0, 0, 0, 0},     {-0.5, 0, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rounding::HalfEven(c.v), c.even) << c.v;
        EXPECT_EQ(Rounding::HalfAwayFromZero(c.v), c.away) << c.v;
        EXPECT_EQ(Rounding::Floor(c.v), c.floor) << c.v;
    }
}

TEST(FrequencyHz, KeepsFourDecimalsExactly) {
    const auto f = FrequencyHz::FromHz(145500000.1234);
    EXPECT_EQ(f.Ticks(), 1455000001234);
    // FromHz rounds to the nearest tick: -1.23456 Hz is -12345.6 ticks, which gives -12346.
    EXPECT_EQ(FrequencyHz::FromHz(-1.23456).Ticks(), -12346);
    EXPECT_EQ((FrequencyHz::FromWholeHz(3) + FrequencyHz::FromTicks(5)).Ticks(), 30005);
    EXPECT_LT(FrequencyHz::FromWholeHz(-1), FrequencyHz());
}

TEST(FrequencyHz, RoundsToWholeHertz) {
    struct Case {
        std::int64_t ticks;
        std::int64_t even, away, floor;
    };
    // 25000 ticks is 2.5 Hz; -1 tick floors to -1 Hz but rounds to 0.
    const Case cases[] = {
        {25000, 2, 3, 2}, {35000, 4, 4, 3}, {-25000, -2, -3, -3}, {-35000, -4, -4, -4},
        {24999, 2, 2, 2}, {-1, 0, 0, -1},   {10000, 1, 1, 1},     {-10000, -1, -1, -1},
    };
    for (const auto& c : cases) {
        const auto f = FrequencyHz::FromTicks(c.ticks);
        EXPECT_EQ(f.RoundHalfEven(), c.even) << c.ticks;
        EXPECT_EQ(f.RoundHalfAwayFromZero(), c.away) << c.ticks;
        EXPECT_EQ(f.Floor(), c.floor) << c.ticks;
    }
}

TEST(FrequencyHz, DividesToWholeHertzWithHalvesToEven) {
    // 320 points: spans whose step is an exact half hertz.
    EXPECT_EQ(FrequencyHz::FromWholeHz(153600).DividedToWholeHz(320),
              FrequencyHz::FromWholeHz(480));
    EXPECT_EQ(FrequencyHz::FromWholeHz(160).DividedToWholeHz(320), FrequencyHz::FromWholeHz(0));
    EXPECT_EQ(FrequencyHz::FromWholeHz(480).DividedToWholeHz(320), FrequencyHz::FromWholeHz(2));
    EXPECT_EQ(FrequencyHz::FromWholeHz(800).DividedToWholeHz(320), FrequencyHz::FromWholeHz(2));
    EXPECT_EQ(FrequencyHz::FromWholeHz(-800).DividedToWholeHz(320), FrequencyHz::FromWholeHz(-2));
}

}  // namespace

namespace {

TEST(FrequencyHz, ArithmeticSaturatesInsteadOfWrapping) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const auto top = FrequencyHz::FromTicks(kMax - 1);
    const auto bottom = FrequencyHz::FromTicks(kMin + 1);
    EXPECT_EQ((top + FrequencyHz::FromTicks(5)).Ticks(), kMax);
    EXPECT_EQ((bottom - FrequencyHz::FromTicks(5)).Ticks(), kMin);
    EXPECT_EQ((top * 2).Ticks(), kMax);
    EXPECT_EQ((top * -2).Ticks(), kMin);
    // Negating the most negative tick count saturates to the largest one instead of overflowing.
    EXPECT_EQ((-FrequencyHz::FromTicks(kMin)).Ticks(), kMax);
    // A whole hertz is 10000 ticks, so kMax / 100 hertz overflows and is clamped.
    EXPECT_EQ(FrequencyHz::FromWholeHz(kMax / 100).Ticks(), kMax);
    EXPECT_EQ(FrequencyHz::FromHz(1e300).Ticks(), kMax);
    EXPECT_EQ(FrequencyHz::FromHz(-1e300).Ticks(), kMin);
    // NaN gives zero ticks.
    EXPECT_EQ(FrequencyHz::FromHz(std::nan("")).Ticks(), 0);
}

}  // namespace
