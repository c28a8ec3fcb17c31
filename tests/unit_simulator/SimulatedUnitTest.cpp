/*
 * Drives a SimulatedUnit through a real SerialPort opened on the unit's device path and checks its
 * replies byte for byte. SetUp opens the port for each test, so every test starts with a fresh
 * unit. Ask sends one command line and reads single bytes until a CR LF arrives or half a second
 * passes without input. Scan sends the scan command through Ask and then reads the frame that
 * follows, up to its end mark. The tests cover replies and range checks, frame length and
 * contents, channel mode, front-panel changes, silence and hang-up.
 */
#include <gtest/gtest.h>

#include "unit_link/SerialPort.h"
#include "unit_simulator/SimulatedUnit.h"

namespace {

// Talks to the unit byte by byte, as a terminal program would.
class SimulatedUnitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(port.Open(unit.DevicePath()).Status, SerialPort::OpenStatus::Opened);
    }

    // The reply line to one command, or what came within half a second.
    QByteArray Ask(const QByteArray& command) {
        // Drops anything left over from an earlier exchange, such as the tail of a frame, so the
        // bytes read below answer this command.
        port.DiscardInput();
        const QByteArray line = command + "\r\n";
        EXPECT_EQ(port.Write(line.constData(), line.size()), line.size());
        QByteArray reply;
        // Reading one byte at a time stops exactly at the first CR LF and leaves the following
        // frame in the port for Scan. Half a second with no input ends the loop with whatever
        // arrived, which is empty when the unit stays silent.
        while (!reply.endsWith("\r\n") && port.WaitForInput(500) == SerialPort::WaitResult::Ready) {
            char byte = 0;
            if (port.Read(&byte, 1) == 1) {
                reply.append(byte);
            }
        }
        return reply;
    }

    // The frame after the scan command's reply line, up to its end mark.
    QByteArray Scan() {
        // The reply line comes first and is consumed here; the levels arrive after it as a
        // separate frame.
        EXPECT_EQ(Ask("RIFD"), "IFD \r\n");
        QByteArray frame;
        while (!frame.endsWith(kEndMark) &&
               port.WaitForInput(500) == SerialPort::WaitResult::Ready) {
            char buffer[400];
            const qint64 n = port.Read(buffer, sizeof buffer);
            // A negative count from Read appends nothing, because of the max with zero.
            frame.append(buffer, std::max<qint64>(n, 0));
        }
        return frame;
    }

    // Blank, CR, LF close every frame, so a full frame of 320 levels is 323 bytes.
    const QByteArray kEndMark = QByteArrayLiteral("\x20\r\n");
    SimulatedUnit unit;
    SerialPort port;
};

struct Exchange {
    const char* command;
    const char* reply;
};

TEST_F(SimulatedUnitTest, answersAsTheUnitDoes) {
    const Exchange exchanges[] = {
        {"RIVE", "IVE Tavo900 Ver 1.07 \r\n"},
        {"WUMD17", " \r\n"},
        {"RUMD", "UMD17 \r\n"},
        {"WUMD18", "?\r\n"},
        {"WUMD", "?\r\n"},
        {"WURX0", "?\r\n"},
        {"WUST8.33", " \r\n"},
        {"RUST", "UST8.330 \r\n"},
        {"WUAT1", " \r\n"},
        {"RUAT", "UAT1 \r\n"},
        {"WUAT3", "?\r\n"},
        {"WSGN-20", " \r\n"},
        {"WSGN-15", "?\r\n"},
        {"RSGN", "SGN-20 \r\n"},
        {"WSBW5", "?\r\n"},
        {"WSDM2", " \r\n"},
        {"WSAV31", " \r\n"},
        {"WSAV32", "?\r\n"},
        {"WSME3", "?\r\n"},  // samples of the median only in data mode 4
        {"RSAV", "SAV31 \r\n"},
        {"WSDM4", " \r\n"},
        {"WSME4", " \r\n"},
        {"WSME5", "?\r\n"},
        {"RSME", "SME4 \r\n"},
        {"WUOM4", "?\r\n"},
        {"WSCF145.5", " \r\n"},
        {"WSCF145,5", "?\r\n"},
        {"RSCF", "SCF145.50000 \r\n"},
        {"RICD", "f145.50000\r\n"},
        {"WSSP0.16", " \r\n"},
        {"RSSP", "SSP0.16000 \r\n"},
        {"WUDS2", " \r\n"},
        {"RICD", "f145.50050\r\n"},
        {"WUMC", " \r\n"},
        {"WUCS 144 12.5 146", " \r\n"},
        {"WUCS 146 12.5 144", "?\r\n"},
        {"RUCS", "UCS144.00000 12.500 146.00000 \r\n"},
        {"XXXX", "?\r\n"},
    };
    for (const Exchange& e : exchanges) {
        SCOPED_TRACE(e.command);
        EXPECT_EQ(Ask(e.command), QByteArray(e.reply));
    }
    // Every command is recorded, the rejected ones included, so the count equals the table size
    // and the unknown command comes last.
    EXPECT_EQ(unit.ReceivedCommands().size(), std::size(exchanges));
    EXPECT_EQ(unit.ReceivedCommands().last(), "XXXX");
}

TEST_F(SimulatedUnitTest, scanFollowsReplyLineAndEndsWithEndMark) {
    const QByteArray frame = Scan();
    ASSERT_EQ(frame.size(), 323);
    EXPECT_TRUE(frame.endsWith(kEndMark));
    // The first end mark sits at 320, so no blank, CR, LF run appears earlier among the levels.
    EXPECT_EQ(frame.indexOf(kEndMark), 320);
}

// The noise floor and the carriers' flanks give the bytes that a history file
// cannot carry intact, so the demo and the soak meet them; the end mark's run
// itself never stands among the levels.
TEST_F(SimulatedUnitTest, scansSometimesHoldBlankAndLineEndBytes) {
    QByteArray levels;
    for (int i = 0; i < 20; ++i) {
        const QByteArray frame = Scan();
        ASSERT_EQ(frame.indexOf(kEndMark), 320);
        // Only the 320 level bytes are collected, so the end mark's own CR, LF and blank cannot
        // satisfy the checks below.
        levels += frame.left(320);
    }
    EXPECT_TRUE(levels.contains('\n'));
    EXPECT_TRUE(levels.contains('\r'));
    EXPECT_TRUE(levels.contains(' '));
}

struct ChannelCase {
    double startMHz, stepKHz, endMHz;
    int levels;
};

TEST_F(SimulatedUnitTest, channelModeSendsOneLevelPerChannelUpTo320) {
    const ChannelCase cases[] = {
        {144, 12.5, 146, 161},
        {144, 25, 144.0125, 1},  // half a channel rounds to even
        {144, 25, 144.0375, 3},  // one and a half rounds to even
        {144, 5, 146, 320},      // 401 channels
    };
    // WUOM3 selects channel mode; the WUOM1 at the end switches back, and frames return to 323
    // bytes.
    EXPECT_EQ(Ask("WUOM3"), " \r\n");
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.endMHz);
        // Sets the channel plan directly, as the front panel would, without a serial command.
        unit.UpdateParameters([&](SimulatedUnit::Parameters& p) {
            p.Channels = {FrequencyHz::FromHz(c.startMHz * 1e6),
                          FrequencyHz::FromHz(c.stepKHz * 1e3),
                          FrequencyHz::FromHz(c.endMHz * 1e6)};
        });
        const QByteArray frame = Scan();
        // For example, 144 to 146 MHz in 12.5 kHz steps is 160 steps, which gives 161 channels
        // plus three end-mark bytes; 401 channels are cut to 320.
        EXPECT_EQ(frame.size(), c.levels + 3);
        EXPECT_EQ(frame.indexOf(kEndMark), c.levels);
    }
    EXPECT_EQ(Ask("WUOM1"), " \r\n");
    EXPECT_EQ(Scan().size(), 323);
}

TEST_F(SimulatedUnitTest, frontPanelChangesShowInReplies) {
    unit.UpdateParameters([](SimulatedUnit::Parameters& p) { p.RXType = 9; });
    EXPECT_EQ(Ask("RURX"), "URX9 \r\n");
    EXPECT_EQ(unit.GetParameters().RXType, 9);
}

TEST_F(SimulatedUnitTest, silenceAndHangUp) {
    // A silent unit lets Ask time out with nothing read.
    unit.SetSilent(true);
    EXPECT_EQ(Ask("RIVE"), "");
    unit.SetSilent(false);

    unit.HangUp();
    // After hang-up the wait does not time out, and both Read and BytesWaiting return -1.
    EXPECT_NE(port.WaitForInput(500), SerialPort::WaitResult::TimedOut);
    char byte = 0;
    EXPECT_EQ(port.Read(&byte, 1), -1);
    EXPECT_EQ(port.BytesWaiting(), -1);
}

}  // namespace
