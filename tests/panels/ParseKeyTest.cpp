/*
 * Table tests for ParseKey. Each case feeds its keys one at a time into a fresh EntryState with a
 * default unit character. It then checks the frequency the last key returned, the entry text that
 * remains, and whether the entry is still being edited. Test names come from KeysName followed by
 * the unit.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "panels/ParseKey.h"

namespace {

struct EntryCase {
    const char* keys;  // '\r' Enter, '\b' Backspace
    // Passed as a QChar with every key. The table uses 'M' and, once, 'K'.
    char defaultUnit;
    std::int64_t ticks;  // result of the last key, 1/10000 Hz
    const char* entryText;
    bool editing;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << PanelTest::KeysName(c.keys) << "Unit" << c.defaultUnit;
}

// Tick multiples for the table. 145 * MHz + 500 * kHz is 145.5 MHz.
constexpr std::int64_t MHz = 1'000'000 * FrequencyHz::kTicksPerHz;
constexpr std::int64_t kHz = 1'000 * FrequencyHz::kTicksPerHz;

class ParseKeyCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ParseKeyCases, lastKeyGivesValueTextAndState) {
    const EntryCase& c = GetParam();
    // A new EntryState for each case, so one case never sees another's text.
    EntryState entry;
    FrequencyHz value;
    // The value is overwritten by each key, so only the result of the final key is checked.
    for (const char* k = c.keys; *k; ++k) {
        value = ParseKey(entry, static_cast<std::int16_t>(*k), QChar(c.defaultUnit));
    }
    EXPECT_EQ(value.Ticks(), c.ticks);
    EXPECT_EQ(entry.EntryText, QString::fromLatin1(c.entryText));
    EXPECT_EQ(entry.Editing, c.editing);
}

// Examples the table expects: "25x" with unit M ends at 25 MHz, "4000\r" clamps to 3500 MHz, and
// "5\rk" leaves an empty entry with value 0 because the k comes after a finished entry.
INSTANTIATE_TEST_SUITE_P(
    TypedEntries, ParseKeyCases,
    ::testing::Values(
        EntryCase{"145.5\r", 'M', 145'500'000 * FrequencyHz::kTicksPerHz, "145.5", false},
        EntryCase{"145500k", 'M', 145 * MHz + 500 * kHz, "145500", false},
        EntryCase{"12,5K", 'M', 12'500 * FrequencyHz::kTicksPerHz, "12.5", false},
        EntryCase{"25\r", 'K', 25 * kHz, "25", false}, EntryCase{"25x", 'M', 25 * MHz, "25", false},
        EntryCase{"4000\r", 'M', 3'500 * MHz, "3500", false},
        // Only the last ten characters survive the eleventh.
        EntryCase{"145.1234567\r", 'M', 451'234'567'000, "45.1234567", false},
        EntryCase{"1.2.3\r", 'M', 12 * MHz / 10, "1.2.3", false},
        EntryCase{"\r", 'M', 0, "", false}, EntryCase{"14 5\r", 'M', 145 * MHz, "145", false},
        EntryCase{"14 5", 'M', 145 * FrequencyHz::kTicksPerHz, "145", true},
        EntryCase{"\b", 'M', 0, "", true}, EntryCase{"1459\b\r", 'M', 145 * MHz, "145", false},
        // A point holds the number to 3.5e6 and is lost with the clamp.
        EntryCase{"9999999.", 'M', 3'500 * MHz, "3500000", true},
        EntryCase{"9999999.\b", 'M', 350 * MHz, "350000", true},
        EntryCase{"9999999.\b\r", 'M', 3'500 * MHz, "3500", false},
        EntryCase{"99999999999", 'M', 3'500 * MHz, "3500000000", true},
        EntryCase{"0.0000005\r", 'M', 5'000, "0.0000005", false},
        // A finished entry does not carry into the next one.
        EntryCase{"5\r7\r", 'M', 7 * MHz, "7", false}, EntryCase{"5\rk", 'M', 0, "", false}),
    ::testing::PrintToStringParamName());

}  // namespace
