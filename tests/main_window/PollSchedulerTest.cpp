#include <gtest/gtest.h>

#include <QString>

#include "main_window/PollScheduler.h"

namespace {

struct DueCase {
    float nextDue;
    float now;
    std::int16_t period;
    bool due;
};

// 99.5 reads 99point5: a case's name holds letters and digits only.
void PrintTo(const DueCase& c, std::ostream* os) {
    const auto number = [](float v) {
        return QString::number(v).replace(QLatin1Char('.'), QLatin1String("point")).toStdString();
    };
    *os << "Next" << number(c.nextDue) << "At" << number(c.now) << "Period" << c.period;
}

class PollSchedulerDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(PollSchedulerDue, followsTheDueRule) {
    const DueCase c = GetParam();
    PollScheduler s;
    s.NextDue = c.nextDue;
    EXPECT_EQ(s.IsDue(c.now, c.period), c.due)
        << "next due " << c.nextDue << " at " << c.now << " period " << c.period;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PollSchedulerDue,
    ::testing::Values(
        // The first tick after start: next due 0 lies far in the past or ahead.
        DueCase{0, 43199.0f, 1000, true}, DueCase{0, 43201.0f, 1000, true},
        // Before the due time by less than a period: nothing happens.
        DueCase{100, 99.5f, 1000, false}, DueCase{100, 100.0f, 1000, false},
        // The due time has passed.
        DueCase{100, 100.25f, 1000, true},
        // More than one period ahead: a shortened period or a clock set back.
        DueCase{110, 100.0f, 5000, true}, DueCase{105, 100.0f, 5000, false},
        DueCase{100, 50.0f, 1000, true},
        // Across midnight the difference is folded into half a day.
        DueCase{86400, 0.1f, 1000, true}, DueCase{1, 86399.9f, 1000, true},
        DueCase{0.5f, 86399.9f, 1000, false}),
    ::testing::PrintToStringParamName());

TEST(PollScheduler, nextDueIsTheFirstMultipleOfThePeriodAfterNow) {
    PollScheduler s;
    s.Advance(100.2f, 1000);
    EXPECT_FLOAT_EQ(s.NextDue, 101.0f);
    s.Advance(101.0f, 1000);
    EXPECT_FLOAT_EQ(s.PrevDue, 101.0f);
    EXPECT_FLOAT_EQ(s.NextDue, 102.0f);
    s.Advance(102.1f, 250);
    EXPECT_FLOAT_EQ(s.NextDue, 102.25f);
    s.Advance(102.1f, 5000);
    EXPECT_FLOAT_EQ(s.NextDue, 105.0f);
}

TEST(PollScheduler, dueTimesGoBackOnceAfterMidnight) {
    PollScheduler s;
    s.NextDue = 86399.0f;
    ASSERT_TRUE(s.IsDue(86399.6f, 1000));
    s.Advance(86399.6f, 1000);
    EXPECT_FLOAT_EQ(s.NextDue, 86400.0f);
    EXPECT_FALSE(s.DueTimesWentBack());

    // The first cycle of the new day is due and still sees the old order.
    ASSERT_TRUE(s.IsDue(0.1f, 1000));
    EXPECT_FALSE(s.DueTimesWentBack());
    s.Advance(0.1f, 1000);
    EXPECT_FLOAT_EQ(s.PrevDue, 86400.0f);
    EXPECT_FLOAT_EQ(s.NextDue, 1.0f);

    // Not yet due at exactly 1.0 s; the next tick after it finds the due
    // times gone back.
    EXPECT_FALSE(s.IsDue(1.0f, 1000));
    ASSERT_TRUE(s.IsDue(1.05f, 1000));
    EXPECT_TRUE(s.DueTimesWentBack());
    s.Advance(1.05f, 1000);
    EXPECT_FALSE(s.DueTimesWentBack());
}

TEST(PollScheduler, clockSetBackMakesTheDueTimesGoBack) {
    PollScheduler s;
    s.Advance(5000.2f, 1000);
    ASSERT_TRUE(s.IsDue(3000.0f, 1000));
    s.Advance(3000.0f, 1000);
    EXPECT_TRUE(s.DueTimesWentBack());
}

TEST(PollScheduler, rotationMakesTenChecksThenOneCycleWithout) {
    PollScheduler s;
    std::vector<int> checks;
    for (int cycle = 1; cycle <= 23; ++cycle) {
        checks.push_back(s.NextCheck());
    }
    const std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9,  10, 0, 1,
                                    2, 3, 4, 5, 6, 7, 8, 9, 10, 0,  1};
    EXPECT_EQ(checks, expected);
}

TEST(PollTimerInterval, isHalfThePeriodUpToOneSecondElse500) {
    const std::vector<std::pair<std::int16_t, std::int32_t>> cases{
        {250, 125},  {500, 250},   {1000, 500}, {2000, 500},
        {5000, 500}, {10000, 500}, {5, 2},      {7, 4}};
    for (const auto& [period, interval] : cases) {
        EXPECT_EQ(PollTimerInterval(period), interval) << "period " << period;
    }
}

}  // namespace
