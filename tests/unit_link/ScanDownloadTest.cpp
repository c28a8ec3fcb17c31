/*
 * Drives the link's scan download against the simulated unit of the LinkTest fixture. It pins what
 * GetData returns for whole, short, split, overlong, silent, missing and broken frames, and
 * whether the link stays connected afterwards.
 */
#include <QElapsedTimer>

#include "LinkFixture.h"

namespace {

const QByteArray kReplyLine = "IFD \r\n";
// The end mark that closes a frame after its levels.
const QByteArray kEnd = "\x20\x0D\x0A";

// Bytes run first, first+1 and so on, wrapping every 60, so Levels(3) is 40, 41, 42; with the
// start values used here no byte is zero and none can form the end mark.
QByteArray Levels(int n, char first = 40) {
    QByteArray levels;
    for (int i = 0; i < n; ++i) {
        levels.append(static_cast<char>(first + i % 60));
    }
    return levels;
}

// Pads with zeros to 325 bytes, the buffer size of the zero-filled outcomes below; start must not
// be longer than 325.
QByteArray ZeroFilled(const QByteArray& start) {
    return start + QByteArray(325 - start.size(), '\0');
}

TEST_F(LinkTest, scanFromUnitHas320Levels) {
    ConnectToUnit();
    const QByteArray scan = link->GetData();

    ASSERT_EQ(scan.size(), 320);
    EXPECT_FALSE(scan.contains('\0'));
    EXPECT_EQ(unit.ReceivedCommands(), QStringList{"RIFD"});
}

TEST_F(LinkTest, carriersMoveWithTheCentre) {
    ConnectToUnit();
    const QByteArray before = link->GetData();
    link->setTavoCentre(FrequencyHz::FromWholeHz(145010000));  // one point up
    const QByteArray after = link->GetData();

    // Compares levels as unsigned bytes so that values above 127 rank highest.
    const auto peak = [](const QByteArray& s) {
        return std::max_element(s.begin(), s.end(),
                                [](char a, char b) {
                                    return static_cast<uint8_t>(a) < static_cast<uint8_t>(b);
                                }) -
               s.begin();
    };
    EXPECT_EQ(peak(after), peak(before) - 1);
}

struct FrameCase {
    const char* name;
    QList<QByteArray> pieces;  // what follows the command, reply line included
    QByteArray expected;
};

TEST_F(LinkTest, frameOutcomes) {
    const QByteArray withEndInside = Levels(100) + kEnd + Levels(217);
    // A frame stops at its first end mark or at 321 levels, so 330 levels without a mark give 321;
    // a wrong echo gives one zero byte.
    const FrameCase cases[] = {
        {"full frame", {kReplyLine + Levels(320) + kEnd}, Levels(320)},
        {"short frame", {kReplyLine + Levels(2) + kEnd}, Levels(2)},
        {"end mark inside the levels", {kReplyLine + withEndInside + kEnd}, Levels(100)},
        {"in pieces",
         {kReplyLine + Levels(100), Levels(120, 100), Levels(100, 50) + kEnd},
         Levels(100) + Levels(120, 100) + Levels(100, 50)},
        {"reply line in pieces", {"IF", "D \r", "\n" + Levels(320) + kEnd}, Levels(320)},
        {"330 bytes without end mark", {kReplyLine + Levels(330)}, Levels(321)},
        {"one level and end mark", {kReplyLine + Levels(1) + kEnd}, ZeroFilled(Levels(1) + kEnd)},
        {"wrong echo", {"IFE \r\n" + Levels(320) + kEnd}, QByteArray(1, '\0')},
    };
    ConnectToUnit();
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        unit.AnswerNext(c.pieces, 30);
        EXPECT_EQ(link->GetData(), c.expected);
        EXPECT_TRUE(link->Connected());
    }
}

TEST_F(LinkTest, bytesBeyondFrameLimitAreThrownAwayByNextExchange) {
    ConnectToUnit();
    // Nine levels beyond the limit stay on the line, and the next command's reply must still read
    // right.
    unit.AnswerNext({kReplyLine + Levels(330)});
    EXPECT_EQ(link->GetData().size(), 321);
    EXPECT_EQ(link->RXType(), unit.GetParameters().RXType);
}

TEST_F(LinkTest, silenceEndsFrameAfterOneSecondAcrossMidnight) {
    ConnectToUnit();
    // This is 0.3 s before midnight, so the one-second silence ends on the next day, where seconds
    // of day restart near zero.
    clock.SetSecondsOfDay(86399.7);
    unit.AnswerNext({kReplyLine + Levels(50)});

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(link->GetData(), Levels(47));
    // The limit to the tenth of a second is pinned on a scripted clock.
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_LT(clock.SecondsOfDay(), 10.0f);
}

TEST_F(LinkTest, missingFrameGivesZeroBuffer) {
    ConnectToUnit();
    unit.SetFrameFault(SimulatedUnit::FrameFault::Missing);
    EXPECT_EQ(link->GetData(), QByteArray(325, '\0'));
    EXPECT_TRUE(link->Connected());
}

TEST_F(LinkTest, failedScanCommandGivesOneZeroByte) {
    // Both before connecting and after a command the unit never answers, the result is one zero
    // byte; only the second case drops the connection.
    EXPECT_EQ(link->GetData(), QByteArray(1, '\0'));
    ConnectToUnit();
    unit.AnswerNext({});
    EXPECT_EQ(link->GetData(), QByteArray(1, '\0'));
    EXPECT_FALSE(link->Connected());
}

TEST_F(LinkTest, deviceHangingUpMidFrameEndsDownloadAtOnce) {
    ConnectToUnit();
    unit.SetFrameFault(SimulatedUnit::FrameFault::HangUp);

    // On a clock that stands still no silence and no ceiling ever ends the
    // download: only the hang-up can.
    clock.SetRunning(false);
    const QByteArray scan = link->GetData();
    // Whatever arrived before the hang-up comes back, at most 325 bytes; the next call finds the
    // link closed.
    EXPECT_LE(scan.size(), 325);
    EXPECT_EQ(link->GetData(), QByteArray(1, '\0'));
    EXPECT_FALSE(link->Connected());
}

}  // namespace
