/*
 * Runs a frmTavo link against the simulated unit and checks three things: the command text each
 * property sends, how reply payloads become values or failure values, and how the marker is walked
 * point by point. Most tests start with ConnectToUnit, which clears the unit's record of received
 * commands, so each expectation sees only the commands of the call under test. Cases are kept in
 * tables and run in a loop, and SCOPED_TRACE names the row that fails. The comma-locale fixture
 * changes both Qt's default locale and the C library's numeric locale, so formatting that follows
 * either one would put a ',' into the expected text.
 */
#include <QLocale>
#include <clocale>
#include <functional>
#include <iterator>

#include "LinkFixture.h"
#include "TestClock.h"

namespace {

// Lets the tables write frequencies as plain doubles such as 145.5e6.
FrequencyHz Hz(double hz) {
    return FrequencyHz::FromHz(hz);
}
// Fields go in start, step, end order. Channels(-1, -1, -1) is what a failed range read gives, as
// failedReadsReturnFailureValues shows.
ChannelData Channels(double startHz, double stepHz, double endHz) {
    return {Hz(startHz), Hz(stepHz), Hz(endHz)};
}

// Numbers go to the unit with '.' whatever the machine writes.
class CommaLocaleLinkTest : public LinkTest {
  protected:
    // The C numeric names are tried in order and the first one the system accepts is kept; if none
    // is installed, the C locale stays as it was and only the Qt default writes commas.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The result of the query is copied into a std::string because the pointer setlocale
        // returns may be overwritten by the next setlocale call.
        oldNumeric_ = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "C.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                break;
            }
        }
    }
    // Both locales are put back so that later tests in the same process do not inherit German
    // number formatting.
    void TearDown() override {
        std::setlocale(LC_NUMERIC, oldNumeric_.c_str());
        QLocale::setDefault(QLocale::c());
    }

  private:
    std::string oldNumeric_;
};

// One row: the single command a call must send, and the call itself.
struct CommandCase {
    const char* expected;
    std::function<void(frmTavo&)> action;
};

// The rows show the units on the wire: step is given in Hz and sent in kHz (8330 gives 8.33), span
// in Hz and sent in MHz (160000 gives 0.16), centre in MHz (1296000123.4 Hz gives 1296.0001234),
// channel range as MHz, kHz, MHz; attenuation on is 1 and off is 2.
TEST_F(CommaLocaleLinkTest, everyPropertySendsItsCommandText) {
    const CommandCase cases[] = {
        {"WUMD5", [](frmTavo& l) { l.setRXMode(5); }},
        {"RUMD", [](frmTavo& l) { l.RXMode(); }},
        {"WURX4", [](frmTavo& l) { l.setRXType(4); }},
        {"RURX", [](frmTavo& l) { l.RXType(); }},
        {"WUST8.33", [](frmTavo& l) { l.setRXStep(8330); }},
        {"WUST12.5", [](frmTavo& l) { l.setRXStep(12500); }},
        {"WUST100", [](frmTavo& l) { l.setRXStep(100000); }},
        {"RUST", [](frmTavo& l) { l.RXStep(); }},
        {"WUAT1", [](frmTavo& l) { l.setRXAtten(true); }},
        {"WUAT2", [](frmTavo& l) { l.setRXAtten(false); }},
        {"RUAT", [](frmTavo& l) { l.RXAtten(); }},
        {"WSGN-20", [](frmTavo& l) { l.setTavoAmp(-20); }},
        {"WSGN0", [](frmTavo& l) { l.setTavoAmp(0); }},
        {"RSGN", [](frmTavo& l) { l.TavoAmp(); }},
        {"WSBW2", [](frmTavo& l) { l.setTavoRBW(2); }},
        {"RSBW", [](frmTavo& l) { l.TavoRBW(); }},
        {"WSDM3", [](frmTavo& l) { l.setTavoDataMode(3); }},
        {"RSDM", [](frmTavo& l) { l.TavoDataMode(); }},
        {"WUOM3", [](frmTavo& l) { l.setTavoMonitorMode(3); }},
        {"RUOM", [](frmTavo& l) { l.TavoMonitorMode(); }},
        {"WSCF145.5", [](frmTavo& l) { l.setTavoCentre(Hz(145.5e6)); }},
        {"WSCF1296.0001234", [](frmTavo& l) { l.setTavoCentre(Hz(1296000123.4)); }},
        {"RSCF", [](frmTavo& l) { l.TavoCentre(); }},
        {"WSSP10", [](frmTavo& l) { l.setTavoSpan(10000000); }},
        {"WSSP0.16", [](frmTavo& l) { l.setTavoSpan(160000); }},
        {"RSSP", [](frmTavo& l) { l.TavoSpan(); }},
        {"WUCS 144 12.5 146", [](frmTavo& l) { l.setTavoChData(Channels(144e6, 12500, 146e6)); }},
        {"RUCS", [](frmTavo& l) { l.TavoChData(); }},
        {"RICD", [](frmTavo& l) { l.TavoMarkerFreq(); }},
        {"RIFD", [](frmTavo& l) { l.GetData(); }},
    };
    ConnectToUnit();
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // Cleared for each row, so the one-element comparison also fails if the call sends a
        // second command.
        unit.ClearReceivedCommands();
        c.action(*link);
        EXPECT_EQ(unit.ReceivedCommands(), QStringList{c.expected});
    }
}

TEST_F(LinkTest, readsConvertTheUnitsValues) {
    // The unit's values are set before connecting. Each getter must then give them back in the
    // caller's units: step and span in Hz, centre and marker as FrequencyHz.
    unit.UpdateParameters([](SimulatedUnit::Parameters& p) {
        p.RXMode = 9;
        p.RXType = 11;
        p.RXStep = 8330;
        p.RXAtten = true;
        p.Amp = -30;
        p.RBW = 4;
        p.DataMode = 4;
        p.MedSamples = 3;
        p.MonitorMode = 2;
        p.Centre = Hz(145.5e6);
        p.Span = 160000;
        p.Channels = Channels(144e6, 12500, 146e6);
        p.Marker = Hz(144.9875e6);
    });
    ConnectToUnit();

    EXPECT_EQ(link->RXMode(), 9);
    EXPECT_EQ(link->RXType(), 11);
    EXPECT_EQ(link->RXStep(), 8330);
    EXPECT_TRUE(link->RXAtten());
    EXPECT_EQ(link->TavoAmp(), -30);
    EXPECT_EQ(link->TavoRBW(), 4);
    EXPECT_EQ(link->TavoDataMode(), 4);
    EXPECT_EQ(link->TavoSamples(), 3);
    EXPECT_EQ(link->TavoMonitorMode(), 2);
    EXPECT_EQ(link->TavoCentre(), Hz(145.5e6));
    EXPECT_EQ(link->TavoSpan(), 160000);
    EXPECT_EQ(link->TavoChData(), Channels(144e6, 12500, 146e6));
    EXPECT_EQ(link->TavoMarkerFreq(), Hz(144.9875e6));
}

struct PayloadCase {
    const char* reply;
    // The read returns a double so that one table can hold integer, boolean and frequency reads.
    std::function<double(frmTavo&)> read;
    double expected;
};

TEST_F(LinkTest, payloadConversionsAndFailureValues) {
    auto rxStep = [](frmTavo& l) { return double(l.RXStep()); };
    auto span = [](frmTavo& l) { return double(l.TavoSpan()); };
    auto rbw = [](frmTavo& l) { return double(l.TavoRBW()); };
    auto amp = [](frmTavo& l) { return double(l.TavoAmp()); };
    auto centre = [](frmTavo& l) { return l.TavoCentre().Hz(); };
    auto atten = [](frmTavo& l) { return double(l.RXAtten()); };
    // The rows show the rules per field: step must be a number as a whole ("12.5kHz" gives -1),
    // RBW and amplitude take a leading integer ("3kHz" gives 3, "x" gives 0), and span beyond 32
    // bits gives -1. Centre in MHz is accepted at 900000000 (9e14 Hz) but not at 923000000.
    // Attenuation is true only for 1. A reply without the expected prefix gives -1.
    const PayloadCase cases[] = {
        {"UST8.33 \r\n", rxStep, 8330},
        {"UST6.25 \r\n", rxStep, 6250},
        {"UST12.5kHz \r\n", rxStep, -1},  // must be a number as a whole
        {"UST \r\n", rxStep, -1},
        {"SSP0.16 \r\n", span, 160000},
        {"SSP3000 \r\n", span, -1},  // beyond 32 bits
        {"SBWx \r\n", rbw, 0},       // no leading number reads as 0
        {"SBW 3kHz \r\n", rbw, 3},
        {"SGN-10dB \r\n", amp, -10},
        {"SGN99999 \r\n", amp, -1},
        {"SCF145.500001234 \r\n", centre, 145500001.234},
        {"SCF1e99 \r\n", centre, -1},
        {"SCF900000000 \r\n", centre, 9e14},  // near the end of the frequency range
        {"SCF923000000 \r\n", centre, -1},    // past it
        {"UAT1 \r\n", atten, 1},
        {"UAT2 \r\n", atten, 0},
        {"UATon \r\n", atten, 0},
        {"?\r\n", rbw, -1},
    };
    ConnectToUnit();
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.reply);
        // The queued reply replaces the unit's own answer to the next command, so the read parses
        // exactly c.reply.
        unit.AnswerNext({c.reply});
        EXPECT_DOUBLE_EQ(c.read(*link), c.expected);
    }
}

TEST_F(LinkTest, channelRangeReadsThreeFieldsSeparatedByBlanks) {
    struct Case {
        const char* reply;
        ChannelData expected;
    };
    // A field that does not read as a whole number gives 0 (the comma-joined first field leaves
    // step 0). A lone field lands in End with Start and Step at 0. An empty payload gives -1 in
    // all three.
    const Case cases[] = {
        {"UCS144.00000 12.500 146.00000 \r\n", Channels(144e6, 12500, 146e6)},
        {"UCS144.00000,12.500 146.00000 \r\n", Channels(144e6, 0, 146e6)},
        {"UCS146.00000 \r\n", Channels(0, 0, 146e6)},
        {"UCS\r\n", Channels(-1, -1, -1)},
    };
    ConnectToUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        unit.AnswerNext({c.reply});
        EXPECT_EQ(link->TavoChData(), c.expected);
    }
}

TEST_F(LinkTest, failedReadsReturnFailureValues) {
    // No ConnectToUnit here: with the link never connected, each read returns its failure value
    // without a reply.
    EXPECT_EQ(link->RXStep(), -1);
    EXPECT_FALSE(link->RXAtten());
    EXPECT_EQ(link->TavoCentre(), FrequencyHz::FromWholeHz(-1));
    EXPECT_EQ(link->TavoChData(), Channels(-1, -1, -1));
    EXPECT_EQ(link->TavoMarkerFreq(), FrequencyHz::FromWholeHz(-1));
}

// Every read notes whether its value read well, so that the window can tell
// failure values from the unit's own; a new read that skipped the note
// would let them into the default settings file.
TEST_F(LinkTest, everyReadNotesWhetherItsLastValueReadWell) {
    using V = frmTavo::UnitValue;
    struct Case {
        V value;
        std::function<void(frmTavo&)> read;
    };
    // The steps for each value run in order: unread, good, refused, good again, then a reply with
    // a NUL in it. After that the link is taken down and then left with no port; there a read is
    // not sent and must leave the note from the last sent read, which is the valid one from the
    // read at the previous step.
    const Case cases[] = {
        {V::RXMode, [](frmTavo& l) { l.RXMode(); }},
        {V::RXType, [](frmTavo& l) { l.RXType(); }},
        {V::RXStep, [](frmTavo& l) { l.RXStep(); }},
        {V::RXAtten, [](frmTavo& l) { l.RXAtten(); }},
        {V::TavoAmp, [](frmTavo& l) { l.TavoAmp(); }},
        {V::TavoRBW, [](frmTavo& l) { l.TavoRBW(); }},
        {V::TavoDataMode, [](frmTavo& l) { l.TavoDataMode(); }},
        {V::TavoSamples, [](frmTavo& l) { l.TavoSamples(); }},
        {V::TavoMonitorMode, [](frmTavo& l) { l.TavoMonitorMode(); }},
        {V::TavoCentre, [](frmTavo& l) { l.TavoCentre(); }},
        {V::TavoSpan, [](frmTavo& l) { l.TavoSpan(); }},
        {V::TavoChData, [](frmTavo& l) { l.TavoChData(); }},
        {V::TavoMarkerFreq, [](frmTavo& l) { l.TavoMarkerFreq(); }},
    };
    // Ties the table to kUnitValueCount, so a UnitValue added without a row fails here rather than
    // going untested.
    ASSERT_EQ(std::size(cases), frmTavo::kUnitValueCount);
    ConnectToUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        // Set on every pass because the previous row ends with a reconnect, and TavoSamples is
        // only sent in data mode 2.
        link->setTavoDataMode(2);  // the sample count is read in Avg only
        EXPECT_FALSE(link->LastReadValid(c.value)) << "before its first read";
        c.read(*link);
        EXPECT_TRUE(link->LastReadValid(c.value));
        unit.RefuseNext();
        c.read(*link);
        EXPECT_FALSE(link->LastReadValid(c.value)) << "refused";
        c.read(*link);
        EXPECT_TRUE(link->LastReadValid(c.value));
        unit.SetNulInValues(true);
        c.read(*link);
        unit.SetNulInValues(false);
        EXPECT_FALSE(link->LastReadValid(c.value)) << "unreadable";
        c.read(*link);
        // Reads that are never sent ask the unit nothing.
        unit.AnswerNext({});
        link->GetData();
        ASSERT_FALSE(link->Connected());
        c.read(*link);
        EXPECT_TRUE(link->LastReadValid(c.value)) << "link down";
        link->setCommPort(0);
        c.read(*link);
        EXPECT_TRUE(link->LastReadValid(c.value)) << "no port";
        // ASSERT inside a helper only returns from the helper; this stops the loop if reconnecting
        // failed instead of running the next row on a dead link.
        ASSERT_NO_FATAL_FAILURE(ConnectToUnit());
    }
}

TEST_F(LinkTest, refusalIsSilentOtherFailuresQuoteTheReply) {
    ConnectToUnit();
    const QString before = link->Status();

    // The unit's refusal leaves Status alone even though both commands went out. Any other reply,
    // such as BUSY, is quoted after the command with its line end dropped, and the link stays
    // connected.
    link->setTavoAmp(-15);  // the unit takes only 0, -10, -20, -30
    link->setRXType(12);
    EXPECT_EQ(link->Status(), before);
    EXPECT_EQ(unit.ReceivedCommands(), (QStringList{"WSGN-15", "WURX12"}));

    unit.AnswerNext({"BUSY\r\n"});
    link->setRXType(4);
    EXPECT_EQ(link->Status(), "Comms failure with command WURX4BUSY");
    EXPECT_TRUE(link->Connected());
}

// The sample count is sent only when the cached data mode is 2 or 4. In mode 3 both set and get
// stay off the line and the get returns the last count. Reading the data mode refreshes the cache,
// hence RSDM, RSDM, then RSAV at the end.
TEST_F(LinkTest, samplesFollowTheCachedDataMode) {
    ConnectToUnit();
    link->setTavoDataMode(2);
    link->setTavoSamples(20);
    EXPECT_EQ(link->TavoSamples(), 20);
    link->setTavoSamples(40);  // refused
    EXPECT_EQ(link->TavoSamples(), 20);

    link->setTavoDataMode(4);
    link->setTavoSamples(3);
    EXPECT_EQ(link->TavoSamples(), 3);

    link->setTavoDataMode(3);
    unit.ClearReceivedCommands();
    link->setTavoSamples(7);
    EXPECT_EQ(link->TavoSamples(), 3);  // the last count, from the cache
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());

    EXPECT_EQ(link->TavoDataMode(), 3);  // a read also decides
    unit.UpdateParameters([](SimulatedUnit::Parameters& p) { p.DataMode = 2; });
    EXPECT_EQ(link->TavoDataMode(), 2);
    EXPECT_EQ(link->TavoSamples(), 20);
    EXPECT_EQ(unit.ReceivedCommands(), (QStringList{"RSDM", "RSDM", "RSAV"}));
}

// Every case starts from the centre: 3.2 MHz over 320 points is 10 kHz a point, and the marker
// reads back as 145 MHz.
class MarkerTest : public LinkTest {
  protected:
    // 3.2 MHz span: one display point is 10 kHz.
    void SetUp() override {
        ConnectToUnit();
        link->setTavoMonitorMode(1);
        link->setTavoSpan(3200000);
        link->setTavoCentre(Hz(145e6));
        ASSERT_EQ(link->TavoMarkerFreq(), Hz(145e6));
        unit.ClearReceivedCommands();
    }
    // A move of n points is n step commands followed by WUMC.
    QStringList Steps(const char* step, int n) {
        QStringList commands;
        for (int i = 0; i < n; ++i) {
            commands.append(step);
        }
        return commands << "WUMC";
    }
};

TEST_F(MarkerTest, cachedValueSendsNothing) {
    link->setTavoMarkerFreq(Hz(145e6));
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
}

TEST_F(MarkerTest, movesToNearestPoint) {
    // From 145 MHz to 145.034 MHz is 3.4 points, which rounds to 3: three WUDS2, and the cached
    // marker becomes 145.03 MHz.
    link->setTavoMarkerFreq(Hz(145.034e6));
    EXPECT_EQ(unit.ReceivedCommands(), Steps("WUDS2", 3));
    EXPECT_EQ(link->TavoMarkerFreq(), Hz(145.03e6));

    unit.ClearReceivedCommands();
    link->setTavoMarkerFreq(Hz(145.005e6));  // 2.5 points down: halves to even
    EXPECT_EQ(unit.ReceivedCommands(), Steps("WUDS1", 2));
    EXPECT_EQ(link->TavoMarkerFreq(), Hz(145.01e6));
}

// The limit is on the exact distance: 321 points and 320.05 points both send nothing, while
// exactly 320 points sends 320 steps plus WUMC, 321 commands.
TEST_F(MarkerTest, moreThan320PointsSendsNothing) {
    link->setTavoMarkerFreq(Hz(145e6 + 3.21e6));
    link->setTavoMarkerFreq(Hz(145e6 - 3.2005e6));
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
    link->setTavoMarkerFreq(Hz(145e6 + 3.2e6));
    EXPECT_EQ(unit.ReceivedCommands().size(), 321);
}

// In channel mode a point is the channel step: 25 kHz down at 12.5 kHz a channel is two WUDS1.
TEST_F(MarkerTest, channelModeStepsByChannel) {
    link->setTavoChData(Channels(144e6, 12500, 146e6));
    link->setTavoMonitorMode(3);
    unit.ClearReceivedCommands();

    link->setTavoMarkerFreq(Hz(145e6 - 25000));
    EXPECT_EQ(unit.ReceivedCommands(), Steps("WUDS1", 2));
}

TEST_F(MarkerTest, noWholeStepSendsOnlyMarkerSet) {
    struct Case {
        const char* name;
        std::function<void(frmTavo&, SimulatedUnit&)> setup;
        FrequencyHz target;
    };
    // 4999 Hz is 0.4999 points, which rounds to 0. A step of -1 Hz gives no whole step either, and
    // in both cases only WUMC is sent.
    const Case cases[] = {
        {"less than half a point", [](frmTavo&, SimulatedUnit&) {}, Hz(145e6 + 4999)},
        // A failed range read leaves a channel step of -1 Hz.
        {"point of negative size",
         [](frmTavo& l, SimulatedUnit& u) {
             u.AnswerNext({"UCS\r\n"});
             ASSERT_EQ(l.TavoChData().Step, Hz(-1));
             l.setTavoMonitorMode(3);
         },
         Hz(145e6 + 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup(*link, unit);
        unit.ClearReceivedCommands();

        link->setTavoMarkerFreq(c.target);
        EXPECT_EQ(unit.ReceivedCommands(), QStringList{"WUMC"});
        // The cached marker has not moved.
        unit.ClearReceivedCommands();
        link->setTavoMarkerFreq(Hz(145e6));
        EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
    }
}

TEST_F(MarkerTest, failedStepIsReportedAndLoopGoesOn) {
    // Of the three steps, the first gets ERR (quoted in Status), the second is refused silently,
    // and only the third is taken; all three are still sent before WUMC.
    unit.AnswerNext({"ERR\r\n"});
    unit.RefuseNext();
    link->setTavoMarkerFreq(Hz(145.03e6));

    EXPECT_EQ(unit.ReceivedCommands(), Steps("WUDS2", 3));
    EXPECT_EQ(link->Status(), "Comms failure with command WUDS2ERR");
    // Only the one step the unit took moved the cached marker.
    unit.ClearReceivedCommands();
    link->setTavoMarkerFreq(Hz(145.01e6));
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
}

// A link built without the fixture and never given a span: moving the marker must send nothing.
TEST(MarkerWithoutSpan, zeroSpanSendsNothing) {
    SimulatedUnit unit;
    TestClock clock;
    RecordingSink messages;
    frmTavo link(PortTable({{1, unit.DevicePath()}}), clock, messages);
    link.setCommPort(1);
    ASSERT_TRUE(link.Connect());
    unit.ClearReceivedCommands();

    link.setTavoMarkerFreq(Hz(145e6));
    EXPECT_TRUE(unit.ReceivedCommands().isEmpty());
}

}  // namespace
