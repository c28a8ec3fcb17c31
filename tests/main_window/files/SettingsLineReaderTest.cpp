/*
 * Drives SettingsLineReader one line at a time against a RecordingTarget. Its calls list names, in
 * order, each write to the dialog, chart, timer, unit, panels and receiver, and each pause. The
 * tests fix the write and pause order for a live block and the smaller set made in playback. They
 * also cover how range lines are counted across blocks and sent at EndSettings, what was written
 * before a line fails conversion, and how Data lines keep their levels and time. A last test
 * writes blocks with SettingsBlockWriter and reads them back under point and comma locales.
 */
#include <gtest/gtest.h>

#include "ExampleBlock.h"
#include "RecordingTarget.h"
#include "main_window/files/SettingsBlockWriter.h"
#include "main_window/files/SettingsLineReader.h"

namespace {

using Result = SettingsLineReader::Result;

class SettingsLineReaderTest : public ::testing::Test {
  protected:
    // Declared before reader, which takes it by reference, so members initialise target first.
    RecordingTarget target;
    SettingsLineReader reader{target};

    // A point locale, so the example block's numbers read as written.
    void SetUp() override { reader.setLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void ApplyAll(const QStringList& lines) {
        for (const QString& line : lines) {
            // An ASSERT here returns only from this helper. Every line must come back Applied.
            ASSERT_EQ(reader.ApplySettingsLine(line), Result::Applied) << line.toStdString();
        }
    }
};

TEST_F(SettingsLineReaderTest, liveBlockSendsEverySettingWithItsPausesAndReadsTheUnitBack) {
    ApplyAll(kExampleBlock);
    // Each display value goes to the dialog and then the chart, and the poll value also goes to
    // the timer. Each unit setting goes to the unit before its panel. The pauses fall before the
    // unit writes of monitor mode, centre, receiver mode, step and attenuator.
    const QStringList expected = {
        "dialog.PersistenceEnable=F",
        "chart.Peak=F",
        "dialog.Persistence=5",
        "chart.Timespan=5",
        "dialog.WaterfallEnable=T",
        "chart.DisplayType=1",
        "dialog.PaletteIndex=3",
        "chart.Palette=3",
        "dialog.Update=1",
        "chart.Update=1",
        "dialog.MarkerEnable=T",
        "chart.MarkerEn=T",
        "comm.Poll=1000",
        "timer.Interval=1000",
        "chart.Poll=1000",
        "pause",
        "unit.MonitorMode=1",
        "monitor.MonitorMode=1",
        "unit.Span=1000000",
        "monitor.fSpan=1000000.0000",
        "pause",
        "unit.Centre=5000000.0000",
        "monitor.fCentre=5000000.0000",
        "receiver.Frequency=5000000.0000",
        "unit.RXType=4",
        "receiver.RX=4",
        "pause",
        "unit.RXMode=2",
        "receiver.Mode=2",
        "pause",
        "unit.RXStep=25000",
        "receiver.Step=25000",
        "pause",
        "unit.RXAtten=F",
        "receiver.Atten=F",
        "unit.RBW=1",
        "data.RBW=1",
        "unit.Amp=-10",
        "data.Amp=-10",
        "unit.DataMode=2",
        "data.DataMode=2",
        "unit.Samples=8",
        "data.Samples=8",
        "ReadUnitSettings",
    };
    EXPECT_EQ(target.calls, expected);
    // The block's date comes back as text.
    EXPECT_EQ(reader.SettingsDate(), "07/07/2004");
}

TEST_F(SettingsLineReaderTest, playbackBlockChangesOnlyPanelsAndChartWithoutPauses) {
    reader.setPlaybackActive(true);
    ApplyAll(kExampleBlock);
    // In playback nothing reaches the dialog, timer or unit. Persistence, palette and update reach
    // nothing at all.
    const QStringList expected = {
        "chart.Peak=F",
        "chart.DisplayType=1",
        "chart.MarkerEn=T",
        "chart.Poll=1000",
        "monitor.MonitorMode=1",
        "monitor.fSpan=1000000.0000",
        "monitor.fCentre=5000000.0000",
        "receiver.Frequency=5000000.0000",
        "receiver.RX=4",
        "receiver.Mode=2",
        "receiver.Step=25000",
        "receiver.Atten=F",
        "data.RBW=1",
        "data.Amp=-10",
        "data.DataMode=2",
        "data.Samples=8",
        // The link is up, yet playback only updates the chart.
        "ApplyChartSettings",
    };
    EXPECT_EQ(target.calls, expected);
}

TEST_F(SettingsLineReaderTest, blockForReceiverTypeOneOrTwoPausesTwice) {
    QStringList block = kExampleBlock;
    block.removeAll("RXMode NFM");
    block.removeAll("RXStep 25000");
    block.removeAll("RXAtten False");
    block.replace(block.indexOf("Receiver MV-220A"), "Receiver Other (10M)");
    ApplyAll(block);
    // With the mode, step and attenuator lines gone, only the pauses before monitor mode and
    // centre remain.
    EXPECT_EQ(target.Count("pause"), 2);
    EXPECT_EQ(target.Count("unit.RXType=1"), 1);
}

TEST_F(SettingsLineReaderTest, endOfBlockWithTheLinkDownUpdatesOnlyTheChart) {
    // With the link down, the end of the block gets no read-back.
    target.connected = false;
    ApplyAll(kExampleBlock);
    EXPECT_EQ(target.calls.back(), "ApplyChartSettings");
    EXPECT_EQ(target.Count("ReadUnitSettings"), 0);
}

TEST_F(SettingsLineReaderTest, channelRangeIsSentOnlyWhenExactlyThreeRangeLinesCame) {
    // These are written at EndSettings: the range to the unit, a pause, the marker, then the
    // panel. The span 2000000 is End 146000000 minus Start 144000000.
    const QStringList channelWrites = {
        "unit.ChData=144000000.0000,12500.0000,146000000.0000",
        "pause",
        "unit.MarkerFreq=145000000.0000",
        "monitor.fStart=144000000.0000",
        "monitor.fCentre=12500.0000",
        "monitor.fEnd=146000000.0000",
        "monitor.fSpan=2000000.0000",
        "monitor.fStep=12500.0000",
    };
    struct Case {
        const char* name;
        QStringList rangeLines;
        bool applied;
    };
    const Case cases[] = {
        {"two", {"Start 144000000", "End 146000000"}, false},
        {"three", {"Start 144000000", "Step 12500", "End 146000000"}, true},
        {"four", {"Start 144000000", "Step 12500", "End 146000000", "End 146000000"}, false},
    };
    for (const Case& c : cases) {
        target.calls.clear();
        ApplyAll(QStringList{"StartSettings x", "MonitorMode 3"} + c.rangeLines +
                 QStringList{"MarkerFrequency 145000000", "EndSettings "});
        // The MarkerFrequency line updates the chart and receiver at once. The pause comes before
        // the monitor mode write.
        QStringList expected = {"pause", "unit.MonitorMode=3", "monitor.MonitorMode=3",
                                "chart.RXFreq=145000000.0000", "receiver.Frequency=145000000.0000"};
        if (c.applied) {
            expected += channelWrites;
        }
        expected << "ReadUnitSettings";
        EXPECT_EQ(target.calls, expected) << c.name;
    }
}

TEST_F(SettingsLineReaderTest, secondEndSettingsRepeatsTheEndOfTheBlock) {
    // The range outlives its block, so another EndSettings sends it again, with or without the
    // trailing blank.
    ApplyAll({"StartSettings x", "Start 1000", "Step 10", "End 2000", "EndSettings "});
    target.calls.clear();
    ApplyAll({"EndSettings"});
    EXPECT_EQ(target.calls.first(), "unit.ChData=1000.0000,10.0000,2000.0000");
    EXPECT_EQ(target.calls.back(), "ReadUnitSettings");

    // In playback the range reaches the panel only.
    target.calls.clear();
    // In playback the same repeat writes no pauses and ends with a chart update instead of a
    // read-back.
    reader.setPlaybackActive(true);
    ApplyAll({"EndSettings "});
    EXPECT_EQ(target.calls.first(), "monitor.fStart=1000.0000");
    EXPECT_EQ(target.Count("pause"), 0);
    EXPECT_EQ(target.calls.back(), "ApplyChartSettings");
}

TEST_F(SettingsLineReaderTest, rangeLinesCountOnAcrossBlocksUntilStartSettings) {
    // End comes after the first EndSettings yet still counts as the third range line, because only
    // StartSettings resets the count.
    ApplyAll({"StartSettings a", "Start 1000", "Step 10", "EndSettings ", "End 2000"});
    target.calls.clear();
    ApplyAll({"EndSettings "});
    EXPECT_EQ(reader.ScanCount(), 3);
    EXPECT_EQ(target.calls.first(), "unit.ChData=1000.0000,10.0000,2000.0000");
}

TEST_F(SettingsLineReaderTest, unknownKeysAndOtherCasesChangeNothing) {
    // Keys must match whole and in exact case. Empty and blank lines write nothing.
    ApplyAll({"startsettings 1", "", " ", "POLL 100", "Colour red", "poll 5", "EndSettingsX"});
    EXPECT_TRUE(target.calls.isEmpty()) << target.calls.join(", ").toStdString();
    EXPECT_EQ(reader.SettingsDate(), "");
}

TEST_F(SettingsLineReaderTest, wordsAsNumbersGiveZeroOrFailByTheirConversion) {
    // A word reads as 0 for Palette and for Step, and as false for RXAtten. The zero Step still
    // counts as a range line.
    EXPECT_EQ(reader.ApplySettingsLine("Palette blue"), Result::Applied);
    EXPECT_EQ(reader.ApplySettingsLine("Step none"), Result::Applied);
    EXPECT_EQ(reader.ApplySettingsLine("RXAtten yes"), Result::Applied);
    EXPECT_EQ(target.calls, (QStringList{"dialog.PaletteIndex=0", "chart.Palette=0", "pause",
                                         "unit.RXAtten=F", "receiver.Atten=F"}));
    EXPECT_EQ(reader.ScanRange().Step, FrequencyHz());
    EXPECT_EQ(reader.ScanCount(), 1);
}

TEST_F(SettingsLineReaderTest, namesWithBlanksReadBackWhole) {
    // Receiver and mode names are read with their blanks. A name with no match gives 0.
    ApplyAll({"Receiver Other (10M)", "RXMode  AM", "RXMode AM", "Receiver Nobody"});
    EXPECT_EQ(target.calls, (QStringList{"unit.RXType=1", "receiver.RX=1", "pause", "unit.RXMode=5",
                                         "receiver.Mode=5", "pause", "unit.RXMode=0",
                                         "receiver.Mode=0", "unit.RXType=0", "receiver.RX=0"}));
}

TEST_F(SettingsLineReaderTest, conversionFailureEndsTheLineWhereItOccurs) {
    struct Case {
        const char* line;
        bool playback;
        QStringList before;
    };
    // before lists the writes made before the failure. Poll 40000 reaches comm and the timer,
    // while 70000 reaches only comm, so the value decides where the line stops. "Centre 5000000,5"
    // fails under this point locale.
    const Case cases[] = {
        {"Centre abc", false, {"pause"}},
        {"Centre 5000000,5", false, {"pause"}},
        {"Centre abc", true, {}},
        {"Centre 1e300", false, {"pause"}},
        {"Start 12 kHz", false, {}},
        {"End ", false, {}},
        {"Poll 40000", false, {"comm.Poll=40000", "timer.Interval=40000"}},
        {"Poll 70000", false, {"comm.Poll=70000"}},
        {"Poll 40000", true, {}},
        {"Poll -5e9", false, {}},
        {"Span 3000000000", false, {}},
        {"MonitorMode 70000", false, {"pause"}},
        {"MonitorMode 70000", true, {}},
        {"RXStep 3e9", false, {"pause"}},
        {"Persistence 1e10", false, {}},
        {"Palette 32768", false, {}},
        {"Update -3e9", false, {}},
        {"Amp -40000", false, {}},
        // Too large for a double: no value, not 0.
        {"Amp 1e400", false, {}},
        {"Poll 1e400", false, {}},
        {"Span -1e400", true, {}},
        {"Step 1e400", false, {}},
        {"Samples 1e5", true, {}},
        {"MarkerFrequency 1e16", false, {}},
    };
    for (const Case& c : cases) {
        target.calls.clear();
        reader.setPlaybackActive(c.playback);
        // Start and Step set a count of 2 and a start of 5, which a failing line must leave alone.
        ApplyAll({"StartSettings d", "Start 5", "Step 6"});
        target.calls.clear();
        EXPECT_EQ(reader.ApplySettingsLine(c.line), Result::ConversionFailure) << c.line;
        EXPECT_EQ(target.calls, c.before) << c.line;
        EXPECT_EQ(reader.ScanCount(), 2) << c.line;
        EXPECT_EQ(reader.ScanRange().Start, FrequencyHz::FromWholeHz(5)) << c.line;
    }
}

TEST_F(SettingsLineReaderTest, valuesThatOnlyPlaybackIgnoresDoNotFailThere) {
    reader.setPlaybackActive(true);
    for (const char* line : {"Persistence 1e10", "Palette 32768", "Update -3e9"}) {
        EXPECT_EQ(reader.ApplySettingsLine(line), Result::Applied) << line;
    }
    // Span 3000000000 fails live but applies in playback, where it reaches only the panel.
    EXPECT_EQ(reader.ApplySettingsLine("Span 3000000000"), Result::Applied);
    EXPECT_EQ(target.calls, QStringList{"monitor.fSpan=3000000000.0000"});
}

TEST_F(SettingsLineReaderTest, dataLineKeepsLevelsAndTimeText) {
    struct Case {
        QString line;
        Result result;
        int levels;
        QString time;
    };
    const QString levels320(320, QChar('A'));
    const QString levels400(400, QChar('B'));
    // A line with no separating blank, or with no levels, keeps the previous record and comes back
    // Applied rather than DataLine.
    const Case cases[] = {
        {"Data " + levels320 + " 12:34:56", Result::DataLine, 320, "12:34:56"},
        {"Data " + levels400 + " 1:02:03 PM", Result::DataLine, 323, "1:02:03 PM"},
        {"Data xyz ", Result::DataLine, 3, ""},
        // No record: the last one stays.
        {"Data " + levels320, Result::Applied, 3, ""},
        {"Data  12:00:00", Result::Applied, 3, ""},
        {"Data", Result::Applied, 3, ""},
        {"data abc 1", Result::Applied, 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reader.ApplySettingsLine(c.line), c.result) << c.line.left(20).toStdString();
        EXPECT_EQ(reader.DataBytes().size(), c.levels);
        EXPECT_EQ(reader.DataTimeText(), c.time);
    }
    EXPECT_EQ(reader.DataBytes(), "xyz");
    EXPECT_TRUE(target.calls.isEmpty());
}

// Every value of a written block comes back under the locale it was written
// with.
TEST(SettingsRoundTrip, blockReadsBackAsWrittenUnderPointAndCommaLocales) {
    // For each locale and mode the block is written and read back. Mode 1 writes span and centre,
    // mode 3 the range and marker. Each expected unit call must happen exactly once.
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
        for (std::int16_t mode : {1, 3}) {
            SettingsValues v;
            v.Date = QDate(2026, 12, 14);
            v.PersistenceEnable = true;
            v.Persistence = -1;
            v.WaterfallEnable = true;
            v.PaletteIndex = 5;
            v.Update = 60;
            v.MarkerEnable = false;
            v.Poll = 250;
            v.MonitorMode = mode;
            v.Span = FrequencyHz::FromWholeHz(160000);
            v.Centre = FrequencyHz::FromTicks(1455000002500);
            // 1440000000001 ticks reads back as 144000000.0001, so the fourth decimal survives
            // both locales.
            v.Start = FrequencyHz::FromTicks(1440000000001);
            v.Step = FrequencyHz::FromWholeHz(6250);
            v.End = FrequencyHz::FromTicks(1460000007500);
            v.MarkerFrequency = FrequencyHz::FromWholeHz(145000000);
            v.Receiver = 11;
            v.RXMode = 15;
            v.RXStep = 2500;
            v.RXAtten = true;
            v.RBW = 4;
            v.Amp = -30;
            v.DataMode = 4;
            v.Samples = 3;

            RecordingTarget target;
            SettingsLineReader reader(target);
            reader.setLocale(locale);
            for (const QString& line : SettingsBlockLines(v, false, locale)) {
                ASSERT_EQ(reader.ApplySettingsLine(line), Result::Applied) << line.toStdString();
            }
            QStringList expected = {"dialog.PersistenceEnable=T",
                                    "dialog.Persistence=-1",
                                    "dialog.WaterfallEnable=T",
                                    "dialog.PaletteIndex=5",
                                    "dialog.Update=60",
                                    "dialog.MarkerEnable=F",
                                    "comm.Poll=250",
                                    "unit.MonitorMode=" + QString::number(mode),
                                    "unit.RXType=11",
                                    "unit.RXMode=15",
                                    "unit.RXStep=2500",
                                    "unit.RXAtten=T",
                                    "unit.RBW=4",
                                    "unit.Amp=-30",
                                    "unit.DataMode=4",
                                    "unit.Samples=3"};
            if (mode == 1) {
                expected << "unit.Span=160000"
                         << "unit.Centre=145500000.2500";
            } else {
                expected << "unit.ChData=144000000.0001,6250.0000,146000000.7500"
                         << "unit.MarkerFreq=145000000.0000";
            }
            for (const QString& call : expected) {
                EXPECT_EQ(target.Count(call), 1)
                    << call.toStdString() << " " << locale.name().toStdString();
            }
            // The date is written and read in the locale's short format.
            EXPECT_EQ(reader.SettingsDate(), locale.toString(v.Date, QLocale::ShortFormat));
        }
    }
}

}  // namespace
