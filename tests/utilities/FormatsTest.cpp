/*
 * Checks the text formatting helpers: frequencies grouped with dots and shown in MHz or kHz, file
 * sizes in the default locale, and reading numbers out of text. Each table lists the input beside
 * the expected text, including the rounding ties and the negative values. LocaleGuard switches the
 * default locale for one scope so that the file-size checks can run under both decimal separators.
 */
#include <gtest/gtest.h>
#include <QLocale>
#include <tuple>

#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

struct FormatCase {
    double hz;
    const char* expected;
};

// The output always has at least 0.xxx, and sub-hertz amounts round away from zero to a whole
// hertz: 0.5 becomes 0.001, and 999999.5 becomes 1.000.000.
TEST(FormatFrequency, WritesPointsBeforeThousandsAndMillions) {
    const FormatCase cases[] = {
        {145.5e6, "145.500.000"}, {999999, "999.999"}, {1e6, "1.000.000"},
        {25000, "25.000"},        {5, "0.005"},        {-5000, "-5.000"},
        {0.5, "0.001"},           {-0.5, "-0.001"},    {-2500000, "-2.500.000"},
        {999999.5, "1.000.000"},  {0, "0.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFrequency(c.hz), c.expected) << c.hz;
    }
}

TEST(FormatFrequency, AcceptsFixedPointAndText) {
    // 1455000005000 ticks is 145500000.5 Hz, which rounds away from zero to 145500001.
    EXPECT_EQ(FormatFrequency(FrequencyHz::FromTicks(1455000005000)), "145.500.001");
    EXPECT_EQ(FormatFrequency(FrequencyHz::FromTicks(-5000)), "-0.001");
    // Text goes through the same reading as LeadingNumber: inner blanks are skipped and trailing
    // letters end the number, so unreadable text gives 0.
    EXPECT_EQ(FormatFrequency(QString(" 1 45.5e6xyz")), "145.500.000");
    EXPECT_EQ(FormatFrequency(QString("abc")), "0.000");
}

// 145512345 Hz is 145.512345 MHz, so the tie at the sixth decimal rounds up to 145.51235; 5 Hz
// gives 0.00001 and 4 Hz gives 0.00000.
TEST(FormatMHz5, RoundsTiesAwayFromZero) {
    const FormatCase cases[] = {
        {145.5e6, "145.50000"},     {145512345, "145.51235"}, {500, "0.00050"},
        {-145512345, "-145.51235"}, {4, "0.00000"},           {5, "0.00001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMHz5(c.hz), c.expected) << c.hz;
        EXPECT_EQ(FormatMHz5(FrequencyHz::FromHz(c.hz)), c.expected) << c.hz;
    }
}

TEST(FormatKHz3, WritesKilohertz) {
    EXPECT_EQ(FormatKHz3(6250), "6.250");
    EXPECT_EQ(FormatKHz3(500), "0.500");
    EXPECT_EQ(FormatKHz3(FrequencyHz::FromWholeHz(12500)), "12.500");
    EXPECT_EQ(FormatKHz3(QString("25000")), "25.000");
}

// Saves the default locale on construction and restores it on destruction, so later tests see the
// locale that was in force before.
class LocaleGuard {
  public:
    explicit LocaleGuard(QLocale::Language language, QLocale::Country country) : saved_(QLocale()) {
        QLocale::setDefault(QLocale(language, country));
    }
    ~LocaleGuard() { QLocale::setDefault(saved_); }

  private:
    QLocale saved_;
};

TEST(FormatFileSize, UsesTheLocaleDecimalSeparator) {
    for (auto [language, country, sep] : {std::tuple{QLocale::English, QLocale::UnitedStates, '.'},
                                          std::tuple{QLocale::German, QLocale::Germany, ','}}) {
        LocaleGuard locale(language, country);
        EXPECT_EQ(FormatFileSize(50 * 1024), QString("   50") + sep + "0k");
        // 2000000 bytes is 1953.125k, shown with no decimal, as every size from 1000k up is.
        EXPECT_EQ(FormatFileSize(2000000), "   1953k");
        EXPECT_EQ(FormatFileSize(200.0 * 1048576), QString("   200") + sep + "0M");
        EXPECT_EQ(FormatFileSize(0), QString("   0") + sep + "0k");
        // 256 bytes is 0.25k, and the tie goes up to 0.3.
        EXPECT_EQ(FormatFileSize(256), QString("   0") + sep + "3k");  // 0.25k: tie away from zero
        EXPECT_EQ(FormatFileSize(1000 * 1024), "   1000k");
        // Ties away from zero in the whole-kilobyte and megabyte ranges too.
        EXPECT_EQ(FormatFileSize(1000.5 * 1024), QString("   1001k"));
        EXPECT_EQ(FormatFileSize(1002.5 * 1024), QString("   1003k"));
        // 98.25 MB rounds its tie up to 98.3.
        EXPECT_EQ(FormatFileSize(98.25 * 1048576), QString("   98") + sep + "3M");
        EXPECT_EQ(FormatFileSize(50 * 1024), QString("   50") + sep + "0k");
    }
}

// Blanks anywhere are skipped. A comma, a second point or a letter ends the number. An exponent
// without digits is ignored. Empty text, text with no number and an overflowing exponent all give
// 0.
TEST(LeadingNumber, ReadsUpToTheFirstForeignCharacter) {
    EXPECT_DOUBLE_EQ(LeadingNumber("145.5"), 145.5);
    EXPECT_DOUBLE_EQ(LeadingNumber("  -12.5MHz"), -12.5);
    EXPECT_DOUBLE_EQ(LeadingNumber("1 2 3"), 123);
    EXPECT_DOUBLE_EQ(LeadingNumber("1,5"), 1);
    EXPECT_DOUBLE_EQ(LeadingNumber("1.2.3"), 1.2);
    EXPECT_DOUBLE_EQ(LeadingNumber("2E3x"), 2000);
    EXPECT_DOUBLE_EQ(LeadingNumber("7E"), 7);
    EXPECT_DOUBLE_EQ(LeadingNumber(""), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber("None"), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber("-"), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber("1E999"), 0);
}

TEST(DigitsOnly, KeepsOnlyDigits) {
    EXPECT_EQ(DigitsOnly(""), "");
    EXPECT_EQ(DigitsOnly("None"), "");
    EXPECT_EQ(DigitsOnly("2.500"), "2500");
    EXPECT_EQ(DigitsOnly("10.000.000"), "10000000");
}

}  // namespace
