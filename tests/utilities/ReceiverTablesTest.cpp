/*
 * Checks the receiver tables: mode codes against their names, and receiver types against their
 * names, mode lists and attenuator flags. The checks run in both directions and also cover codes
 * and names that lie outside the tables.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

TEST(ReceiverModes, NamesAndCodesMatchExactly) {
    // Names must match exactly, leading blank and case included; any other name gives 0.
    EXPECT_EQ(ModeCode(" AM"), 5);
    EXPECT_EQ(ModeCode("AM"), 0);
    EXPECT_EQ(ModeCode("wfm"), 0);
    // Codes run from 1 to kReceiverModeCount; 0 and 18 fall outside and give ERR.
    EXPECT_EQ(ModeName(17), "WFM2");
    EXPECT_EQ(ModeName(0), "ERR");
    EXPECT_EQ(ModeName(18), "ERR");
    // Each code survives a round trip through its name.
    for (std::int16_t code = 1; code <= kReceiverModeCount; ++code) {
        EXPECT_EQ(ModeCode(ModeName(code)), code);
    }
}

TEST(ReceiverModes, EveryCodeHasItsName) {
    const char* const names[] = {"WFM",  "NFM", "SFM", "WAM", " AM", "NAM", "LSB",  "USB", " CW",
                                 "AUTO", "AMW", " FM", "FMN", "AMN", "CWN", "WFM1", "WFM2"};
    ASSERT_EQ(std::size(names), static_cast<std::size_t>(kReceiverModeCount));
    for (std::int16_t code = 1; code <= kReceiverModeCount; ++code) {
        EXPECT_EQ(ModeName(code), QLatin1String(names[code - 1])) << code;
    }
}

TEST(ReceiverTypes, EveryTypeHasItsNameModesInListOrderAndAttenuator) {
    struct Row {
        std::int16_t code;
        const char* name;
        QList<std::int16_t> modes;
        bool attenuator;
    };
    const Row rows[] = {
        {1, "Other (10M)", {}, false},
        {2, "Other (45M)", {}, false},
        {3, "MV-410", {5, 7, 8, 9, 10, 16, 17}, true},
        {4, "MV-220A", {1, 2, 5, 7, 8, 9}, true},
        {5, "MV-770(10M)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {6, "MV-770(45M)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {7, "MV-740", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {8, "MV-PRIME", {1, 2, 5, 7, 8, 9, 10, 12}, true},
        {9, "KX-330", {1, 5, 7, 8, 9, 11, 12, 13, 14, 15}, false},
        {10, "KX-310", {1, 5, 7, 8, 11, 12, 13}, false},
        {11, "Tavo-ZX", {1, 2, 3, 4, 5}, true},
    };
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kReceiverTypeCount));
    for (const Row& row : rows) {
        const ReceiverModeList list = RXModeList(row.code);
        EXPECT_EQ(list.Name, QLatin1String(row.name)) << row.code;
        // Modes are compared as lists, so their order matters as well as their members.
        EXPECT_EQ(list.Modes, row.modes) << row.name;
        EXPECT_EQ(RXName(row.code), QLatin1String(row.name)) << row.code;
        EXPECT_EQ(RXCode(QLatin1String(row.name)), row.code) << row.name;
        EXPECT_EQ(RXHasAtten(row.code), row.attenuator) << row.name;
    }
}

TEST(ReceiverTypes, CodesAndNamesOutsideTheTable) {
    // -1, 0 and 12 lie outside the eleven types.
    for (std::int16_t code : {-1, 0, 12}) {
        EXPECT_EQ(RXName(code), "ERR") << code;
        const ReceiverModeList list = RXModeList(code);
        EXPECT_EQ(list.Name, "ERR") << code;
        EXPECT_TRUE(list.Modes.isEmpty()) << code;
        EXPECT_FALSE(RXHasAtten(code)) << code;
    }
    // RXCode also matches exactly: a change of case, a trailing blank or the ERR placeholder all
    // give 0.
    EXPECT_EQ(RXCode("mv-410"), 0);
    EXPECT_EQ(RXCode("MV-410 "), 0);
    EXPECT_EQ(RXCode("ERR"), 0);
}

}  // namespace
