/*
 * Checks SettingsBlockLines against kExampleBlock. ExampleValues must give that block line for
 * line. Each variant is built by removing lines from the block and inserting replacements where
 * the first removed line stood. The cases fix which lines hang on receiver type, data mode,
 * recording and monitor mode, and show that decimals follow the locale passed in.
 */
#include <gtest/gtest.h>

#include "ExampleBlock.h"
#include "main_window/files/SettingsBlockWriter.h"

namespace {

// A fixed locale keeps the written date and numbers independent of the machine's default locale.
const QLocale kDayMonthYear(QLocale::English, QLocale::UnitedKingdom);

// Receiver type 4 in Spectrum mode with data mode Avg.
SettingsValues ExampleValues() {
    SettingsValues v;
    v.Date = QDate(2004, 7, 7);
    v.PersistenceEnable = false;
    v.Persistence = 5;
    v.WaterfallEnable = true;
    v.PaletteIndex = 3;
    v.Update = 1;
    v.MarkerEnable = true;
    v.Poll = 1000;
    v.MonitorMode = 1;
    // FromWholeHz takes whole hertz. FromTicks in the channel-mode test takes a finer unit.
    v.Span = FrequencyHz::FromWholeHz(1000000);
    v.Centre = FrequencyHz::FromWholeHz(5000000);
    v.Receiver = 4;
    v.RXMode = 2;
    v.RXStep = 25000;
    v.RXAtten = false;
    v.RBW = 1;
    v.Amp = -10;
    v.DataMode = 2;
    v.Samples = 8;
    return v;
}

TEST(SettingsBlockWriter, exampleBlockIsWrittenLineForLine) {
    EXPECT_EQ(SettingsBlockLines(ExampleValues(), false, kDayMonthYear), kExampleBlock);
}

TEST(SettingsBlockWriter, linesAreLeftOutByTheirConditions) {
    struct Case {
        const char* name;
        void (*change)(SettingsValues&);
        bool recording;
        QStringList removed;
        QStringList added;
    };
    // Each case changes one value or turns recording on. It lists the lines that vanish and the
    // lines that appear in their place.
    const Case cases[] = {
        {"receiver type 1",
         [](SettingsValues& v) { v.Receiver = 1; },
         false,
         {"Receiver MV-220A", "RXMode NFM", "RXStep 25000", "RXAtten False"},
         {"Receiver Other (10M)"}},
        {"receiver type 2",
         [](SettingsValues& v) { v.Receiver = 2; },
         false,
         {"Receiver MV-220A", "RXMode NFM", "RXStep 25000", "RXAtten False"},
         {"Receiver Other (45M)"}},
        {"data mode 1",
         [](SettingsValues& v) { v.DataMode = 1; },
         false,
         {"DataMode 2", "Samples 8"},
         {"DataMode 1"}},
        {"data mode 3",
         [](SettingsValues& v) { v.DataMode = 3; },
         false,
         {"DataMode 2", "Samples 8"},
         {"DataMode 3"}},
        {"recording",
         [](SettingsValues&) {},
         true,
         {"PersistenceOn False", "Persistence 5", "WaterfallOn True", "Palette 3", "Update 1",
          "MarkerOn True"},
         {}},
    };
    for (const Case& c : cases) {
        SettingsValues v = ExampleValues();
        c.change(v);
        QStringList expected = kExampleBlock;
        // The position is taken before any removal. For data mode 1, "DataMode 1" thus lands where
        // "DataMode 2" was, and "Samples 8" is simply gone.
        const qsizetype at = expected.indexOf(c.removed.front());
        for (const QString& line : c.removed) {
            expected.removeOne(line);
        }
        // For the recording case the added list is empty, so this loop does nothing and the block
        // only shrinks by the six display lines.
        for (qsizetype i = 0; i < c.added.size(); ++i) {
            expected.insert(at + i, c.added[i]);
        }
        EXPECT_EQ(SettingsBlockLines(v, c.recording, kDayMonthYear), expected) << c.name;
    }
}

// Types 3 to 11 carry the receiver's mode, step and attenuator; 1 and 2 do not.
TEST(SettingsBlockWriter, receiverLinesFollowEachReceiverType) {
    struct Case {
        std::int16_t type;
        const char* name;
        bool receiverLines;
    };
    const Case cases[] = {
        {1, "Other (10M)", false}, {2, "Other (45M)", false}, {3, "MV-410", true},
        {4, "MV-220A", true},      {5, "MV-770(10M)", true},  {6, "MV-770(45M)", true},
        {7, "MV-740", true},       {8, "MV-PRIME", true},     {9, "KX-330", true},
        {10, "KX-310", true},      {11, "Tavo-ZX", true},
    };
    for (const Case& c : cases) {
        SettingsValues v = ExampleValues();
        v.Receiver = c.type;
        // The attenuator is set to on, so the receiver lines show "True" rather than the example's
        // "False".
        v.RXAtten = true;
        const QStringList lines = SettingsBlockLines(v, false, kDayMonthYear);
        QStringList expected = {QString("Receiver ") + c.name};
        if (c.receiverLines) {
            expected << "RXMode NFM"
                     << "RXStep 25000"
                     << "RXAtten True";
        }
        expected << "RBW 1";
        // The lines straight after the Centre line are compared. They are the receiver name, then
        // the mode, step and attenuator only for types 3 to 11, then RBW.
        EXPECT_EQ(lines.mid(lines.indexOf("Centre 5000000") + 1, expected.size()), expected)
            << c.type;
    }
}

TEST(SettingsBlockWriter, channelModeWritesTheRangeAndMarkerInPlaceOfSpanAndCentre) {
    SettingsValues v = ExampleValues();
    v.MonitorMode = 3;
    v.Start = FrequencyHz::FromWholeHz(144000000);
    // FromTicks(125000000) is written as 12500, so 10000 ticks make a hertz. 1450125005000 ticks
    // is thus 145012500.5 Hz, written with the German comma.
    v.Step = FrequencyHz::FromTicks(125000000);
    v.End = FrequencyHz::FromWholeHz(146000000);
    v.MarkerFrequency = FrequencyHz::FromTicks(1450125005000);
    // Mode 5 is written with a leading blank, which is why two blanks follow RXMode.
    v.RXMode = 5;
    const QStringList lines = SettingsBlockLines(v, false, QLocale(QLocale::German));
    const QStringList expected = {"MonitorMode 3",
                                  "Start 144000000",
                                  "Step 12500",
                                  "End 146000000",
                                  "MarkerFrequency 145012500,5",
                                  "Receiver MV-220A",
                                  "RXMode  AM"};
    EXPECT_EQ(lines.mid(lines.indexOf("MonitorMode 3"), expected.size()), expected);
    // In channel mode neither a Span nor a Centre line is written.
    EXPECT_FALSE(lines.join('\n').contains("Span"));
}

}  // namespace
