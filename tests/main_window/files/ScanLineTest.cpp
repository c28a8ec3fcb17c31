/*
 * Checks ScanLine's byte mapping and its text form of a scan. FileByte raises only the blank,
 * carriage-return and line-feed levels by one, so an encoded scan holds no separator or line end.
 * Encode writes "Data ", the mapped levels, a blank and the time text. Decode splits the text
 * after "Data " back into levels and time.
 */
#include <gtest/gtest.h>

#include "main_window/files/ScanLine.h"

namespace {

TEST(ScanLine, blankAndLineEndLevelsAreWrittenOneHigherAndNothingElseChanges) {
    for (int level = 0; level < 256; ++level) {
        // Only 32, 13 and 10 move up by one. None of them is 255, so the raised value still fits
        // in a byte.
        const int expected = (level == 32 || level == 13 || level == 10) ? level + 1 : level;
        EXPECT_EQ(ScanLine::FileByte(static_cast<std::uint8_t>(level)), expected) << level;
    }
}

TEST(ScanLine, everyByteValueKeepsItsRecordWholeThroughEncodeAndDecode) {
    QByteArray levels;
    for (int i = 0; i < 320; ++i) {
        levels += static_cast<char>(i % 256);
    }
    const QByteArray line = ScanLine::Encode(levels, "23:59:59");
    ASSERT_TRUE(line.startsWith("Data "));
    // The size is 5 for "Data ", 320 levels, 1 separating blank and the 8-character time.
    EXPECT_EQ(line.size(), 5 + 320 + 1 + 8);
    EXPECT_FALSE(line.contains('\r'));
    EXPECT_FALSE(line.contains('\n'));

    const auto record = ScanLine::Decode(QString::fromLatin1(line.mid(5)));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->Levels.size(), 320);
    EXPECT_EQ(record->TimeText, "23:59:59");
    for (int i = 0; i < 320; ++i) {
        // Decode gives back the mapped bytes, not the raw levels, so the expectation goes through
        // FileByte as well.
        EXPECT_EQ(static_cast<std::uint8_t>(record->Levels[i]),
                  ScanLine::FileByte(static_cast<std::uint8_t>(levels[i])))
            << i;
    }
}

TEST(ScanLine, anEmptyScanStillWritesItsSeparatorAndTime) {
    // An empty scan still gives "Data ", an empty level run, the separating blank and the time,
    // hence the two blanks.
    EXPECT_EQ(ScanLine::Encode({}, "1:00:00 AM"), "Data  1:00:00 AM");
}

}  // namespace
