/*
 * Checks how the link exchanges commands with a simulated unit. The cases cover connecting with
 * the version query and replies that arrive in pieces, carry extra lines or never come. They also
 * cover the rules for accepting write acknowledgements and parsing read replies, and a reply
 * timeout on a clock set just before midnight. After a timeout every command fails without sending
 * until Connect runs again. A second fixture takes the unit's device away and brings it back, so
 * that the port can be chosen and connected again.
 */
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "LinkFixture.h"
#include "TestClock.h"

namespace {

using Frequency = FrequencyHz;

// setCommPort only opens the port; Connect then sends the one version query and takes the version
// from its reply.
TEST_F(LinkTest, connectReportsUnitAndFirmware) {
    link->setCommPort(kUnitPort);
    EXPECT_EQ(link->Status(), "Opening COM 3");
    EXPECT_FALSE(link->Connected());

    EXPECT_TRUE(link->Connect());
    EXPECT_TRUE(link->Connected());
    EXPECT_FALSE(link->Active());
    EXPECT_EQ(link->Status(), "Tavo900 connected on COM 3");
    EXPECT_EQ(link->Version(), "Tavo900 Ver 1.07");
    EXPECT_EQ(unit.ReceivedCommands(), QStringList{"RIVE"});
}

// Connect reports success once the port is open, even when no version reply arrives.
TEST_F(LinkTest, connectWithoutUnitStillCountsAsUp) {
    link->setCommPort(kUnitPort);
    unit.SetSilent(true);

    EXPECT_TRUE(link->Connect());
    EXPECT_TRUE(link->Connected());
    EXPECT_EQ(link->Version(), "");
    EXPECT_EQ(link->Status(), "Tavo900 not found on COM 3");
}

TEST_F(LinkTest, connectWithoutPortFailsAndKeepsStatus) {
    EXPECT_FALSE(link->Connect());
    EXPECT_FALSE(link->Connected());
    EXPECT_EQ(link->Status(), "");
}

// Without a port, a read returns -1 and a write names in the status the command it would have
// sent, WSBW2 for RBW 2.
TEST_F(LinkTest, withoutPortEveryCommandFailsAndWriteNamesItself) {
    EXPECT_EQ(link->RXMode(), -1);
    EXPECT_EQ(link->Status(), "No serial port open");

    link->setTavoRBW(2);
    EXPECT_EQ(link->Status(), "Comms failure with command WSBW2");
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
}

TEST_F(LinkTest, replyInPiecesIsAssembled) {
    ConnectToUnit();
    unit.SetSplitReplies(20);
    unit.UpdateParameters([](SimulatedUnit::Parameters& p) { p.RXMode = 7; });

    EXPECT_EQ(link->RXMode(), 7);
    link->setTavoAmp(-10);
    EXPECT_EQ(link->TavoAmp(), -10);
    EXPECT_TRUE(link->Connected());
}

// One reply packet carries two lines. The second must be dropped before RURX goes out, or that
// read would take the stale URX9.
TEST_F(LinkTest, bytesAfterReplyLineAreThrownAwayByNextExchange) {
    ConnectToUnit();
    unit.AnswerNext({"UMD5 \r\nURX9 \r\n"});

    EXPECT_EQ(link->RXMode(), 5);
    // "URX9" was left over; the next exchange must read the unit's own reply.
    EXPECT_EQ(link->RXType(), unit.GetParameters().RXType);
    EXPECT_EQ(unit.ReceivedCommands(), (QStringList{"RUMD", "RURX"}));
}

struct WriteCase {
    const char* reply;
    const char* status;  // after writing RXType 4
    bool up;
};

// A reply line starting with a blank or ? acknowledges the write and leaves the status alone. ERR
// is named in the failure status while the link stays up. No reply line at all drops the link.
TEST_F(LinkTest, writeAcknowledgementAndRefusalRules) {
    const WriteCase cases[] = {
        {" \r\n", "before", true},
        {" anything\r\n", "before", true},
        {"?\r\n", "before", true},
        {"ERR\r\n", "Comms failure with command WURX4ERR", true},
        {"", "Comms failure with command WURX4", false},  // no reply line
        {" no line end", "Comms failure with command WURX4", false},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each case reconnects, since a failed case leaves the link down.
        link->setCommPort(kUnitPort);
        ASSERT_TRUE(link->Connect());
        const QString before = link->Status();

        unit.AnswerNext(QByteArray(c.reply).isEmpty() ? QList<QByteArray>{}
                                                      : QList<QByteArray>{c.reply});
        link->setRXType(4);

        EXPECT_EQ(link->Status(), QString(c.status) == "before" ? before : QString(c.status));
        EXPECT_EQ(link->Connected(), c.up);
        EXPECT_EQ(unit.ReceivedCommands().last(), "WURX4");
    }
}

struct ReadCase {
    const char* reply;
    int expected;
};

// A read reply must start with the echo UMD and keep a value before its last character. The value
// must fit 16 bits, and a fraction rounds half to even, so 2.5 gives 2. A malformed reply never
// drops the link.
TEST_F(LinkTest, readNeedsEchoAndRoomForValue) {
    const ReadCase cases[] = {
        {"UMD5 \r\n", 5},     {"UMD 5 \r\n", 5},      // blanks around a whole number are allowed
        {"UMD\r\n", -1},                              // echo only
        {"UMD5\r\n", -1},                             // the last character leaves no value
        {"URX5 \r\n", -1},                            // wrong echo
        {"UMDfive \r\n", -1}, {"UMD40000 \r\n", -1},  // beyond 16 bits
        {"UMD2.5 \r\n", 2},                           // halves to even
    };
    ConnectToUnit();
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.reply);
        unit.AnswerNext({c.reply});
        EXPECT_EQ(link->RXMode(), c.expected);
        EXPECT_TRUE(link->Connected());
    }
}

// The marker value reads as MHz after a leading f, so 145.50000 becomes 145500000 Hz. Any other
// start gives -1 Hz.
TEST_F(LinkTest, markerReadNeedsLeadingF) {
    ConnectToUnit();
    unit.AnswerNext({"f145.50000\r\n"});
    EXPECT_EQ(link->TavoMarkerFreq(), Frequency::FromWholeHz(145500000));

    unit.AnswerNext({"ICD145.50000 \r\n"});
    EXPECT_EQ(link->TavoMarkerFreq(), Frequency::FromWholeHz(-1));
    EXPECT_TRUE(link->Connected());
}

// The timed-out read drops the link but keeps the old status. Later commands send nothing, and
// GetData returns one zero byte. Connect then sends only the version query, so the unit saw just
// RUMD and RIVE.
TEST_F(LinkTest, afterTimeoutCommandsSendNothingUntilConnect) {
    ConnectToUnit();
    unit.AnswerNext({});

    EXPECT_EQ(link->RXMode(), -1);
    EXPECT_FALSE(link->Connected());
    EXPECT_EQ(link->Status(), "Tavo900 connected on COM 3");

    EXPECT_EQ(link->RXType(), -1);
    link->setTavoRBW(3);
    EXPECT_EQ(link->Status(), "Comms failure with command WSBW3");
    EXPECT_EQ(link->GetData(), QByteArray(1, '\0'));

    EXPECT_TRUE(link->Connect());
    EXPECT_EQ(unit.ReceivedCommands(), (QStringList{"RUMD", "RIVE"}));
}

// The clock stands 0.4 s before midnight, so the seconds of day wrap during the wait. The timeout
// must still end, after at least 900 ms of real time.
TEST_F(LinkTest, replyTimeoutEndsAcrossMidnight) {
    ConnectToUnit();
    clock.SetSecondsOfDay(86399.6);
    unit.AnswerNext({});

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(link->TavoRBW(), -1);
    // The limit to the tenth of a second is pinned on a scripted clock.
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_FALSE(link->Connected());
    EXPECT_LT(clock.SecondsOfDay(), 10.0f);  // the wait did run past midnight
}

// The unit sends part of a reply and then hangs up. Connect afterwards succeeds on the
// still-chosen port but finds no unit.
TEST_F(LinkTest, deviceHangingUpMidReplyFailsExchange) {
    ConnectToUnit();
    unit.AnswerNext({"UM"}, 0, true);

    EXPECT_EQ(link->RXMode(), -1);
    EXPECT_FALSE(link->Connected());

    // A gone device answers nothing; the link stays usable.
    EXPECT_TRUE(link->Connect());
    EXPECT_EQ(link->Status(), "Tavo900 not found on COM 3");
    EXPECT_EQ(link->RXMode(), -1);
}

// The unit on COM 4 behind a device file that goes away and comes back, as
// an adapter pulled out and put back; connected, then pulled out.
class LinkReconnect : public ::testing::Test {
  protected:
    // The device path is a file in a temporary directory, mapped to COM 4.
    LinkReconnect()
        : unit(dir.filePath("ttyTavo")),
          link(PortTable({{4, unit.DevicePath()}}), clock, messages) {}

    // Every test starts with the device gone after a connection; the failing read leaves the link
    // disconnected.
    void SetUp() override {
        link.setCommPort(4);
        ASSERT_TRUE(link.Connect());
        unit.HangUp();
        EXPECT_EQ(link.RXType(), -1);
    }

    QTemporaryDir dir;
    SimulatedUnit unit;
    TestClock clock;
    RecordingSink messages;
    frmTavo link;
};

// Choosing port 4 while the file is gone fails with the system's error 2 and leaves port 0. Once
// the file is back, the same choice opens it.
TEST_F(LinkReconnect, deviceComingBackCanBeChosenAgain) {
    link.setCommPort(4);
    EXPECT_EQ(link.CommPort(), 0);
    EXPECT_EQ(messages.texts.value(0), "Error 2 No such file or directory");

    unit.ComeBack();
    link.setCommPort(4);
    ASSERT_EQ(link.CommPort(), 4);
    EXPECT_TRUE(link.Connect());
    EXPECT_EQ(link.Status(), "Tavo900 connected on COM 4");
    EXPECT_EQ(link.RXType(), 4);
}

// While the device is away, Connect keeps port 4 chosen. Once it is back, Connect reopens it
// without showing any message.
TEST_F(LinkReconnect, connectionAttemptReopensADeviceThatCameBack) {
    EXPECT_FALSE(link.Connected());
    // Still away: the attempt finds nothing but keeps the port chosen.
    EXPECT_TRUE(link.Connect());
    EXPECT_EQ(link.Status(), "Tavo900 not found on COM 4");
    EXPECT_EQ(link.CommPort(), 4);

    unit.ComeBack();
    EXPECT_TRUE(link.Connect());
    EXPECT_EQ(link.Status(), "Tavo900 connected on COM 4");
    EXPECT_EQ(link.RXType(), 4);
    EXPECT_TRUE(messages.texts.isEmpty());
}

}  // namespace
