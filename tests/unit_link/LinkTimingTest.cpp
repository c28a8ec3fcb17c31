// The link's time limits to within a tenth of a second, on a clock that moves
// only while the link waits for the line.
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "TestClock.h"
#include "TimedLine.h"

namespace {

constexpr double kMidday = 12 * 3600.0;
constexpr double kHalfSecondToMidnight = 86399.5;

QByteArray Levels(int count, int first = 0) {
    QByteArray levels;
    for (int i = 0; i < count; ++i) {
        levels += static_cast<char>(40 + (first + i) % 60);
    }
    return levels;
}

const QByteArray kScanReply = "IFD \r\n";
const QByteArray kFrameEnd = " \r\n";

// A connected link on COM 1, at midday and half a second before midnight.
class LinkTiming : public ::testing::TestWithParam<double> {
  protected:
    LinkTiming()
        : clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), false),
          line(clock),
          link(PortTable({{1, line.DevicePath()}}), clock, messages) {}

    void SetUp() override { link.setCommPort(1); }

    // Brings the link up and sets the clock to the start of the case.
    void Connect() {
        line.Answer({{0, "IVE Ver 1.0 \r\n"}});
        ASSERT_TRUE(link.Connect());
        ASSERT_EQ(link.Status(), "Tavo900 connected on COM 1");
        clock.SetSecondsOfDay(GetParam());
    }

    TestClock clock;
    TimedLine line;
    RecordingSink messages;
    frmTavo link;
};

// The reply line has one second from the command, however it is split.
TEST_P(LinkTiming, replyLineIsAwaitedOneSecondFromTheCommand) {
    struct Case {
        const char* name;
        QList<TimedLine::Piece> reply;
        bool accepted;
    };
    const Case cases[] = {
        {"whole at 0.95 s", {{0.95, "SBW3 \r\n"}}, true},
        {"whole at 1.05 s", {{1.05, "SBW3 \r\n"}}, false},
        {"split, last piece at 0.95 s", {{0.5, "SB"}, {0.45, "W3 \r\n"}}, true},
        {"split, last piece at 1.2 s", {{0.6, "SB"}, {0.6, "W3 \r\n"}}, false},
    };
    for (const Case& c : cases) {
        Connect();
        line.Answer(c.reply);
        EXPECT_EQ(link.TavoRBW(), c.accepted ? 3 : -1) << c.name;
        EXPECT_EQ(link.Connected(), c.accepted) << c.name;
    }
}

// The frame ends after one second without bytes, counted from the reply line
// and then from each piece.
TEST_P(LinkTiming, frameEndsAfterOneSecondWithoutBytes) {
    struct Case {
        const char* name;
        QList<TimedLine::Piece> answer;
        QByteArray scan;
    };
    const Case cases[] = {
        {"gap of 0.95 s",
         {{0, kScanReply}, {0, Levels(100)}, {0.95, Levels(220, 100) + kFrameEnd}},
         Levels(320)},
        {"gap of 1.05 s",
         {{0, kScanReply}, {0, Levels(100)}, {1.05, Levels(220, 100) + kFrameEnd}},
         Levels(97)},
        {"first bytes 0.95 s after the reply line",
         {{0.95, kScanReply}, {0.95, Levels(320) + kFrameEnd}},
         Levels(320)},
        {"four gaps of 0.6 s",
         {{0, kScanReply},
          {0, Levels(80)},
          {0.6, Levels(80, 80)},
          {0.6, Levels(80, 160)},
          {0.6, Levels(80, 240) + kFrameEnd}},
         Levels(320)},
    };
    for (const Case& c : cases) {
        Connect();
        line.Answer(c.answer);
        EXPECT_EQ(link.GetData(), c.scan) << c.name;
        EXPECT_TRUE(link.Connected()) << c.name;
    }
}

// A unit that never stops trickling bytes holds the link for five seconds
// from the reply line; the download ends with what arrived, as after silence.
TEST_P(LinkTiming, frameEndsFiveSecondsAfterTheReplyLineWhileBytesStillArrive) {
    QList<TimedLine::Piece> trickle{{0, kScanReply + Levels(10)}};
    for (int i = 1; i < 12; ++i) {
        trickle.append({0.75, Levels(10, 10 * i)});
    }
    Connect();
    line.Answer(trickle);
    // Pieces at 0 to 4.5 s arrive, the one at 5.25 s does not.
    EXPECT_EQ(link.GetData(), Levels(67));
    EXPECT_TRUE(link.Connected());
}

INSTANTIATE_TEST_SUITE_P(Start, LinkTiming, ::testing::Values(kMidday, kHalfSecondToMidnight),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == kMidday ? "midday" : "beforeMidnight";
                         });

}  // namespace
