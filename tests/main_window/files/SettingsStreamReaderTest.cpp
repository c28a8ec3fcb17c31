/*
 * Checks how SettingsStreamReader walks a settings stream held in an in-memory QBuffer. SkipHeader
 * drops the first line. ReadToScanLine then stops at each Data line or at the end, while ApplyAll
 * hands every line to the SettingsLineReader until the end, a failed conversion or the stop
 * predicate. The RecordingTarget behind the line reader logs each applied setting as text, so the
 * tests compare those calls and the bytes consumed.
 */
#include <gtest/gtest.h>
#include <QBuffer>
#include <algorithm>
#include <functional>

#include "RecordingTarget.h"
#include "main_window/files/SettingsStreamReader.h"

namespace {

using Outcome = SettingsStreamReader::Outcome;

// Stop predicate for ApplyAll that never asks to stop, so only the end or a failure ends the run.
const std::function<bool()> kNeverStop = [] { return false; };

class SettingsStreamReaderTest : public ::testing::Test {
  protected:
    RecordingTarget target;
    // Built on target, which is declared first and so already exists when this reader takes it.
    SettingsLineReader settings{target};
    QByteArray bytes;
    QBuffer buffer{&bytes};

    // Opens the same QBuffer each time, so tests that call this in a loop close the buffer before
    // the next call.
    SettingsStreamReader Open(const QByteArray& content) {
        bytes = content;
        buffer.open(QIODevice::ReadOnly);
        return SettingsStreamReader(buffer, settings);
    }
};

TEST_F(SettingsStreamReaderTest, readsScanLineByScanLineCountingEveryLineWithTwoForItsEnd) {
    auto reader = Open(
        "Tavo900v1 History file\r\nStartSettings 1/2/26\r\nPoll 500\r\n"
        "Data abc 10:00:00\r\nData def 10:00:01\nEndSettings\r");
    reader.SkipHeader();
    // The header is 22 characters, plus 2 for its line end.
    EXPECT_EQ(reader.BytesRead(), 24);
    EXPECT_EQ(reader.ReadToScanLine(), Outcome::ScanLine);
    EXPECT_EQ(settings.DataBytes(), "abc");
    // StartSettings 1/2/26 is 20 + 2, Poll 500 is 8 + 2 and the first Data line is 17 + 2, read up
    // to and including that scan line.
    EXPECT_EQ(reader.BytesRead(), 24 + 22 + 10 + 19);
    EXPECT_EQ(reader.ReadToScanLine(), Outcome::ScanLine);
    EXPECT_EQ(settings.DataTimeText(), "10:00:01");
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadToScanLine(), Outcome::End);
    EXPECT_EQ(target.calls.back(), "ReadUnitSettings");
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(SettingsStreamReaderTest, applyingStopsAtAConversionFailureWithWhatCameBeforeApplied) {
    auto reader = Open("header\r\nPoll 500\r\nCentre nowhere\r\nRBW 2\r\n");
    reader.SkipHeader();
    EXPECT_EQ(reader.ApplyAll(kNeverStop), Outcome::Failure);
    EXPECT_EQ(target.Count("comm.Poll=500"), 1);
    // The failure on Centre leaves RBW 2 unread.
    EXPECT_EQ(target.Count("data.RBW=2"), 0);
}

TEST_F(SettingsStreamReaderTest, lineLongerThanTheReaderKeepsFailsInsteadOfGivingAShorterValue) {
    // Cut to what the reader keeps, the value would read as 0.
    const QByteArray longAmp = "Amp " + QByteArray(LineReader::kLongestLineKept, '0') + "5";
    for (const bool toScanLine : {false, true}) {
        target.calls.clear();
        auto reader = Open("header\r\nRBW 2\r\n" + longAmp + "\r\nRBW 3\r\nData abc 10:00\r\n");
        reader.SkipHeader();
        EXPECT_EQ(toScanLine ? reader.ReadToScanLine() : reader.ApplyAll(kNeverStop),
                  Outcome::Failure);
        // Only the line before the long one is applied; neither the long Amp line nor anything
        // after it reaches the target.
        EXPECT_EQ(target.calls, (QStringList{"unit.RBW=2", "data.RBW=2"}));
        buffer.close();
    }
}

TEST_F(SettingsStreamReaderTest, stopAppliesNoFurtherLineAlsoBeforeTheFirst) {
    const QByteArray content = "header\r\nRBW 1\r\nRBW 2\r\nRBW 3\r\n";
    for (int lines = 0; lines <= 3; ++lines) {
        target.calls.clear();
        auto reader = Open(content);
        reader.SkipHeader();
        const auto applied = [this] {
            return std::count_if(target.calls.begin(), target.calls.end(),
                                 [](const QString& call) { return call.startsWith("data.RBW="); });
        };
        // The predicate is asked before each line. With lines at 0 nothing is applied, and with
        // lines at 3 it still answers before the end is seen, so the result is Stopped rather than
        // End.
        EXPECT_EQ(reader.ApplyAll([&] { return applied() >= lines; }), Outcome::Stopped) << lines;
        EXPECT_EQ(applied(), lines) << lines;
        buffer.close();
    }
}

TEST_F(SettingsStreamReaderTest, firstLineIsDroppedWhateverItHolds) {
    auto reader = Open("StartSettings 1/1/26\r\nRBW 3\r\n");
    reader.SkipHeader();
    EXPECT_EQ(reader.ApplyAll(kNeverStop), Outcome::End);
    // The dropped StartSettings line sets no date.
    EXPECT_EQ(settings.SettingsDate(), "");
    EXPECT_EQ(target.calls, (QStringList{"unit.RBW=3", "data.RBW=3"}));
}

TEST_F(SettingsStreamReaderTest, binaryAndEmptyContentEndsQuietly) {
    QByteArray binary;
    for (int i = 0; i < 5000; ++i) {
        binary += static_cast<char>((i * 7919) % 256);
    }
    for (const QByteArray& content : {QByteArray(), binary}) {
        auto reader = Open(content);
        reader.SkipHeader();
        const Outcome outcome = reader.ApplyAll(kNeverStop);
        EXPECT_NE(outcome, Outcome::ScanLine);
        // Binary bytes may end in a failure instead of at the end, but they never yield a scan
        // line.
        EXPECT_TRUE(reader.AtEnd() || outcome == Outcome::Failure);
        buffer.close();
    }
}

}  // namespace
