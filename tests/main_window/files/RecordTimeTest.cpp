/*
 * Checks RecordTime's date and time texts across locales. The long time format names no time zone,
 * and short date and long time texts read back into the same time, month and day. Empty or
 * unreadable texts give no date-time. Texts a file byte cannot carry are swapped for plain forms
 * that still read back, and percentages keep two decimals with the locale's separator.
 */
#include <gtest/gtest.h>

#include "main_window/files/RecordTime.h"
#include "main_window/files/SettingsText.h"
#include "utilities/LocaleTime.h"

namespace {

TEST(RecordTime, longTimeTextCarriesNoTimeZoneAndReadsBack) {
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German),
          QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::French),
          QLocale(QLocale::Japanese), QLocale::c()}) {
        const QString format = LocaleTime::LongTimeFormat(locale);
        // In Qt's format strings the letter 't' puts out the time zone, so its absence keeps zone
        // names out of the time text.
        EXPECT_FALSE(format.contains('t')) << format.toStdString();
        const QDate date(2026, 12, 31);
        const QTime time(23, 59, 58);
        const auto read =
            RecordTime::RecordDateTime(RecordTime::ShortDateText(date, locale),
                                       RecordTime::LongTimeText(time, locale), locale);
        ASSERT_TRUE(read) << locale.name().toStdString();
        EXPECT_EQ(read->time(), time);
        // Only month and day are compared, since the year in a short date text may be cut to two
        // digits, as "3/14/26" below shows.
        EXPECT_EQ(read->date().month(), 12);
        EXPECT_EQ(read->date().day(), 31);
    }
}

TEST(RecordTime, textsThatDoNotReadGiveNoDateTime) {
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_FALSE(RecordTime::RecordDateTime("", "12:00:00", locale));
    EXPECT_FALSE(RecordTime::RecordDateTime("14/12/2026", "", locale));
    // Control bytes and words where the time should be make the whole read fail, even with a good
    // date.
    EXPECT_FALSE(RecordTime::RecordDateTime("14/12/2026", "\x01\x02 garbage", locale));
    EXPECT_TRUE(RecordTime::RecordDateTime("14/12/2026", "12:00:00", locale));
}

TEST(RecordTime, textsThatAFileByteCannotCarryAreWrittenInPlainFormsThatReadBack) {
    for (const QLocale& locale :
         {QLocale(QLocale::Japanese), QLocale(QLocale::Arabic, QLocale::Egypt),
          QLocale(QLocale::Chinese), QLocale(QLocale::Korean)}) {
        const QString time = RecordTime::FileTimeText(QTime(13, 5, 9), locale);
        const QString date = SettingsText::DateText(QDate(2026, 3, 14), locale);
        EXPECT_TRUE(SettingsText::FitsFileBytes(time)) << time.toStdString();
        EXPECT_TRUE(SettingsText::FitsFileBytes(date)) << date.toStdString();
        const auto read = RecordTime::RecordDateTime(date, time, locale);
        ASSERT_TRUE(read) << locale.name().toStdString();
        EXPECT_EQ(*read, QDateTime(QDate(2026, 3, 14), QTime(13, 5, 9)));
    }
    // A locale whose texts fit keeps them.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(RecordTime::FileTimeText(QTime(13, 5, 9), us), "1:05:09 PM");
    EXPECT_EQ(SettingsText::DateText(QDate(2026, 3, 14), us), "3/14/26");
}

TEST(RecordTime, percentHasTwoDecimalsInTheLocalesFormat) {
    // The value is a fraction: 0.1234 times 100 gives 12.34, written with the locale's decimal
    // point.
    EXPECT_EQ(RecordTime::PercentText(0.1234, QLocale(QLocale::English)), "12.34%");
    EXPECT_EQ(RecordTime::PercentText(1.0, QLocale(QLocale::German)), "100,00%");
}

}  // namespace
