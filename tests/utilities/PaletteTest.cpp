#include <gtest/gtest.h>

#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

struct ColourCase {
    int level;
    int palette;
    int r, g, b;
};

TEST(PaletteColour, ExampleColours) {
    const ColourCase cases[] = {
        {255, 3, 255, 0, 0}, {255, 4, 255, 0, 0}, {0, 3, 38, 0, 153},     {127, 5, 0, 127, 0},
        {128, 5, 0, 127, 0}, {255, 5, 254, 0, 0}, {64, 1, 191, 191, 191}, {64, 0, 64, 64, 64},
        {0, 2, 0, 0, 0},     {0, 4, 0, 0, 0},     {0, 5, 0, 0, 0},        {1, 5, 0, 1, 126},
    };
    for (const auto& c : cases) {
        const auto colour =
            PaletteColour(static_cast<std::uint8_t>(c.level), static_cast<std::int16_t>(c.palette));
        EXPECT_EQ(Red(colour), c.r) << c.level << "/" << c.palette;
        EXPECT_EQ(Green(colour), c.g) << c.level << "/" << c.palette;
        EXPECT_EQ(Blue(colour), c.b) << c.level << "/" << c.palette;
        EXPECT_EQ(colour, Rgb(c.r, c.g, c.b));
    }
}

TEST(PaletteColour, IndicesOutsideTheTableGiveSpectrum6) {
    for (std::int16_t palette : {-1, 5, 6, 7, 32767, -32768}) {
        for (int level = 0; level < 256; ++level) {
            EXPECT_EQ(PaletteColour(static_cast<std::uint8_t>(level), palette),
                      PaletteColour(static_cast<std::uint8_t>(level), 5));
        }
    }
}

TEST(HLSToRGB, GreyWithoutSaturationAndPrimaryHues) {
    EXPECT_EQ(HLSToRGB(0, 0.5f, 0), Rgb(128, 128, 128));  // 127.5 to even
    EXPECT_EQ(HLSToRGB(0, 0.5f, 1), Rgb(255, 0, 0));
    EXPECT_EQ(HLSToRGB(120, 0.5f, 1), Rgb(0, 255, 0));
    EXPECT_EQ(HLSToRGB(240, 0.5f, 1), Rgb(0, 0, 255));
    EXPECT_FLOAT_EQ(HueToRGB(0, 1, 750), 0.5f);  // folded to 30
    EXPECT_FLOAT_EQ(HueToRGB(0, 1, -90), 0.0f);  // folded to 270
}

}  // namespace
