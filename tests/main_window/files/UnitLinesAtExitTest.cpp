// Which unit lines the exit puts into the default settings file, and what
// they make of it: a mode line goes in with its mode's lines or not at all,
// unless the file's mode is the same.
#include <gtest/gtest.h>

#include <QList>

#include "main_window/files/SettingsLinesReplaced.h"
#include "main_window/files/UnitLinesAtExit.h"

namespace {

const QByteArray kFile =
    "Tavo900v1 Settings\r\n"
    "StartSettings 05/05/2026\r\n"
    "MonitorMode 1\r\n"
    "Span 3200000\r\n"
    "Centre 145000000\r\n"
    "Receiver MV-220A\r\n"
    "RXMode NFM\r\n"
    "RXStep 12500\r\n"
    "RXAtten False\r\n"
    "RBW 2\r\n"
    "Amp 0\r\n"
    "DataMode 2\r\n"
    "Samples 8\r\n"
    "EndSettings \r\n";

QByteArray Replaced(QByteArray file, const QByteArray& from, const QByteArray& to) {
    return file.replace(from, to);
}

// The block's unit lines; those named in `unheld` are not held.
QList<HeldLine> Lines(const QList<QByteArray>& texts, const QList<QByteArray>& unheld = {}) {
    QList<HeldLine> lines;
    for (const QByteArray& text : texts) {
        lines << HeldLine{text, !unheld.contains(SettingsLineKey(text))};
    }
    return lines;
}

QByteArray Applied(const QList<HeldLine>& lines) {
    const UnitLinesEdit edit = UnitLinesEditOf(lines, kFile);
    return WithLinesReplaced(kFile, edit.Put,
                             {"StartSettings", "MonitorMode", "Span", "Centre", "Start", "Step",
                              "End", "MarkerFrequency", "Receiver", "RXMode", "RXStep", "RXAtten",
                              "RBW", "Amp", "DataMode", "Samples", "EndSettings"},
                             edit.Removed);
}

const QList<QByteArray> kSpectrum{"MonitorMode 1",    "Span 1600000", "Centre 430000000",
                                  "Receiver MV-220A", "RXMode  AM",   "RXStep 25000",
                                  "RXAtten True",     "RBW 3",        "Amp -10",
                                  "DataMode 2",       "Samples 16"};
const QList<QByteArray> kChannel{"MonitorMode 3",
                                 "Start 144000000",
                                 "Step 12500",
                                 "End 146000000",
                                 "MarkerFrequency 145000000",
                                 "Receiver Other (10M)",
                                 "RBW 2",
                                 "Amp 0",
                                 "DataMode 1"};

struct Case {
    const char* name;
    QList<HeldLine> lines;
    QByteArray after;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class UnitLinesAtExitCases : public ::testing::TestWithParam<Case> {};

TEST_P(UnitLinesAtExitCases, putInTheFile) {
    EXPECT_EQ(Applied(GetParam().lines), GetParam().after);
}

const QByteArray kAllSpectrum = [] {
    QByteArray file = Replaced(kFile, "Span 3200000", "Span 1600000");
    file = Replaced(file, "Centre 145000000", "Centre 430000000");
    file = Replaced(file, "RXMode NFM", "RXMode  AM");
    file = Replaced(file, "RXStep 12500", "RXStep 25000");
    file = Replaced(file, "RXAtten False", "RXAtten True");
    file = Replaced(file, "RBW 2", "RBW 3");
    file = Replaced(file, "Amp 0", "Amp -10");
    return Replaced(file, "Samples 8", "Samples 16");
}();

INSTANTIATE_TEST_SUITE_P(
    Rule, UnitLinesAtExitCases,
    ::testing::Values(
        Case{"EveryLineHeld", Lines(kSpectrum), kAllSpectrum},
        Case{"NoLineHeld",
             Lines(kSpectrum, {"MonitorMode", "Span", "Centre", "Receiver", "RXMode", "RXStep",
                               "RXAtten", "RBW", "Amp", "DataMode", "Samples"}),
             kFile},
        // The file's modes are the block's: each line on its own evidence.
        Case{"SameModesOneLineOfEachGroupUnheld", Lines(kSpectrum, {"Span", "RXStep", "Samples"}),
             Replaced(Replaced(kAllSpectrum, "Span 1600000", "Span 3200000"), "RXStep 25000",
                      "RXStep 12500")
                 .replace("Samples 16", "Samples 8")},
        // Without the mode line, none of its group.
        Case{"ModeLinesUnheld", Lines(kSpectrum, {"MonitorMode", "Receiver", "DataMode"}),
             Replaced(Replaced(kFile, "RBW 2", "RBW 3"), "Amp 0", "Amp -10")},
        // Other modes, all held: the old modes' lines go.
        Case{"OtherModesHeld", Lines(kChannel),
             "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nMonitorMode 3\r\n"
             "Start 144000000\r\nStep 12500\r\nEnd 146000000\r\nMarkerFrequency 145000000\r\n"
             "Receiver Other (10M)\r\nRBW 2\r\nAmp 0\r\nDataMode 1\r\nEndSettings \r\n"},
        // Another mode with one of its lines unheld: the file keeps that group
        // whole; the other groups change.
        Case{"OtherMonitorModeWithItsRangeUnheld", Lines(kChannel, {"Step"}),
             "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nMonitorMode 1\r\n"
             "Span 3200000\r\nCentre 145000000\r\nReceiver Other (10M)\r\nRBW 2\r\nAmp 0\r\n"
             "DataMode 1\r\nEndSettings \r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitLinesAtExit, wholeOnlyWhenEveryLineIsHeld) {
    EXPECT_TRUE(UnitLinesEditOf(Lines(kSpectrum), kFile).Whole);
    EXPECT_FALSE(UnitLinesEditOf(Lines(kSpectrum, {"Amp"}), kFile).Whole);
}

}  // namespace
