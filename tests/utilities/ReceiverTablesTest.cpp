#include <gtest/gtest.h>

#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

TEST(ReceiverModes, NamesAndCodesMatchExactly) {
    EXPECT_EQ(ModeCode(" AM"), 5);
    EXPECT_EQ(ModeCode("AM"), 0);
    EXPECT_EQ(ModeCode("wfm"), 0);
    EXPECT_EQ(ModeName(17), "WFM2");
    EXPECT_EQ(ModeName(0), "ERR");
    EXPECT_EQ(ModeName(18), "ERR");
    for (std::int16_t code = 1; code <= kReceiverModeCount; ++code) {
        EXPECT_EQ(ModeCode(ModeName(code)), code);
    }
}

TEST(ReceiverTypes, NamesCodesModesAndAttenuator) {
    EXPECT_EQ(RXName(0), "ERR");
    EXPECT_EQ(RXName(12), "ERR");
    EXPECT_EQ(RXName(11), "Tavo-ZX");
    EXPECT_EQ(RXCode("MV-770(45M)"), 6);
    EXPECT_EQ(RXCode("mv-410"), 0);
    for (std::int16_t code = 1; code <= kReceiverTypeCount; ++code) {
        EXPECT_EQ(RXCode(RXName(code)), code);
    }

    const auto err = RXModeList(0);
    EXPECT_EQ(err.Name, "ERR");
    EXPECT_TRUE(err.Modes.isEmpty());
    const auto other = RXModeList(2);
    EXPECT_EQ(other.Name, "Other (45M)");
    EXPECT_TRUE(other.Modes.isEmpty());
    const auto mv410 = RXModeList(3);
    EXPECT_EQ(mv410.Name, "MV-410");
    EXPECT_EQ(mv410.Modes, (QList<std::int16_t>{5, 7, 8, 9, 10, 16, 17}));

    for (std::int16_t code : {-1, 0, 1, 2, 9, 10, 12}) {
        EXPECT_FALSE(RXHasAtten(code)) << code;
    }
    for (std::int16_t code : {3, 4, 5, 6, 7, 8, 11}) {
        EXPECT_TRUE(RXHasAtten(code)) << code;
    }
}

}  // namespace
