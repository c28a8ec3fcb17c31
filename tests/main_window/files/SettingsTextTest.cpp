/*
 * Checks the SettingsText conversions between text and numbers: FrequencyHz written and read under
 * a locale, the True flag, and the leading-number readers that take whatever number a value begins
 * with. FrequencyHz counts ticks of 1/10000 Hz, so 50000000000 ticks is 5000000 Hz and 50000005000
 * is 5000000.5. Writing and then reading under one locale must give back the same ticks, even
 * after a trip through Latin-1 bytes.
 */
#include <gtest/gtest.h>

#include "main_window/files/SettingsText.h"

using namespace SettingsText;

namespace {

// A locale that writes a point as the decimal separator; the next one writes a comma.
const QLocale kPoint(QLocale::English, QLocale::UnitedStates);
const QLocale kComma(QLocale::German, QLocale::Germany);

TEST(SettingsText, frequencyTextHasFractionOnlyWhenPresentWithoutTrailingZeros) {
    struct Case {
        std::int64_t ticks;
        const char* point;
        const char* comma;
    };
    // 12345600 ticks is 1234.5600 Hz, written 1234.56 with the zeros dropped; 35000000000000 ticks
    // is written without group separators.
    const Case cases[] = {
        {50000000000, "5000000", "5000000"},
        {50000005000, "5000000.5", "5000000,5"},
        {50000000001, "5000000.0001", "5000000,0001"},
        {12345600, "1234.56", "1234,56"},
        {0, "0", "0"},
        {-25000, "-2.5", "-2,5"},
        {35000000000000, "3500000000", "3500000000"},
    };
    for (const Case& c : cases) {
        const FrequencyHz hz = FrequencyHz::FromTicks(c.ticks);
        EXPECT_EQ(FrequencyText(hz, kPoint), c.point);
        EXPECT_EQ(FrequencyText(hz, kComma), c.comma);
    }
}

TEST(SettingsText, flagIsTrueOnlyForTheExactWord) {
    EXPECT_TRUE(Flag("True"));
    // Other cases, surrounding spaces and other words for yes all read as false.
    for (const char* other : {"true", "TRUE", "True ", " True", "1", "", "Yes"}) {
        EXPECT_FALSE(Flag(other)) << other;
    }
}

TEST(SettingsText, leadingIntegerRoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(LeadingInteger<std::int16_t>(" 12abc"), 12);
    EXPECT_EQ(LeadingInteger<std::int16_t>("2.5"), 2);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(LeadingInteger<std::int16_t>("3.5"), 4);
    EXPECT_EQ(LeadingInteger<std::int16_t>("-10"), -10);
    EXPECT_EQ(LeadingInteger<std::int16_t>("word"), 0);
    EXPECT_EQ(LeadingInteger<std::int16_t>(""), 0);
    // A comma ends the number, so this reads as 1.
    EXPECT_EQ(LeadingInteger<std::int16_t>("1,5"), 1);
    EXPECT_EQ(LeadingInteger<std::int16_t>("32767.4"), 32767);
    // 32767.5 rounds to 32768, one past the std::int16_t maximum, so no value is given rather than
    // a cut one.
    EXPECT_EQ(LeadingInteger<std::int16_t>("32767.5"), std::nullopt);
    EXPECT_EQ(LeadingInteger<std::int16_t>("-32769"), std::nullopt);
    EXPECT_EQ(LeadingInteger<std::int32_t>("40000"), 40000);
    EXPECT_EQ(LeadingInteger<std::int32_t>("1e12"), std::nullopt);
    EXPECT_EQ(LeadingInteger<std::int16_t>("1e400"), std::nullopt);
    // An exponent too far below zero reads as 0, while one too large gives no value.
    EXPECT_EQ(LeadingInteger<std::int16_t>("1e-400"), 0);
}

TEST(SettingsText, leadingFrequencyKeepsFourDecimalsAndItsRange) {
    // The decimals 12345 make 1234.5 ticks, and the value keeps 1234.
    EXPECT_EQ(LeadingFrequency("5000000.12345"), FrequencyHz::FromTicks(50000001234));
    EXPECT_EQ(LeadingFrequency("x"), FrequencyHz());
    // 1e15 Hz would be 1e19 ticks, beyond what a std::int64_t holds.
    EXPECT_EQ(LeadingFrequency("1e15"), std::nullopt);
    EXPECT_EQ(LeadingFrequency("-1e15"), std::nullopt);
}

TEST(SettingsText, localeFrequencyReadsTheWholeTextInTheLocalesFormat) {
    EXPECT_EQ(LocaleFrequency("5000000.5", kPoint), FrequencyHz::FromTicks(50000005000));
    EXPECT_EQ(LocaleFrequency("5000000,5", kComma), FrequencyHz::FromTicks(50000005000));
    // Spaces around the number are accepted.
    EXPECT_EQ(LocaleFrequency(" 145500000 ", kComma), FrequencyHz::FromWholeHz(145500000));
    EXPECT_EQ(LocaleFrequency("-2,5", kComma), FrequencyHz::FromTicks(-25000));
    // Unlike the leading readers, these all give no value: trailing text, units, empty text and
    // non-finite values.
    for (const char* bad : {"", "abc", "5000000x", "5 MHz", "1e300", "nan", "inf"}) {
        EXPECT_EQ(LocaleFrequency(bad, kPoint), std::nullopt) << bad;
    }
}

// Through the bytes of a file, as a settings file carries them.
TEST(SettingsText, writtenTextsReadBackUnderTheSameLocale) {
    for (const QLocale& locale :
         {kPoint, kComma, QLocale::c(), QLocale(QLocale::Arabic, QLocale::Egypt),
          QLocale(QLocale::Persian)}) {
        // The last value needs all four decimals: 3500000000.0001.
        for (std::int64_t ticks : {0LL, 1LL, 50000005000LL, -123456789LL, 35000000000001LL}) {
            const FrequencyHz hz = FrequencyHz::FromTicks(ticks);
            // The text passes through Latin-1 as a file's bytes would, so a character that Latin-1
            // lacks could not read back.
            const QByteArray bytes = FrequencyText(hz, locale).toLatin1();
            EXPECT_EQ(LocaleFrequency(QString::fromLatin1(bytes), locale), hz)
                << locale.name().toStdString() << " " << ticks;
        }
    }
}

TEST(SettingsText, decimalSeparatorThatAFileByteCannotCarryIsWrittenAsAPoint) {
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    // Asserted, because the rest of the test only means something when the separator cannot be
    // carried.
    ASSERT_FALSE(FitsFileBytes(arabic.decimalPoint()));
    EXPECT_EQ(FrequencyText(FrequencyHz::FromTicks(50000005000), arabic), "5000000.5");
    EXPECT_EQ(LocaleFrequency("5000000.5", arabic), FrequencyHz::FromTicks(50000005000));
}

}  // namespace
