#include <gtest/gtest.h>

#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

struct ColourCase {
    int level;
    int palette;
    int r, g, b;
};

// Worked out by hand from the palette definitions, at every level where a
// colour component changes course (a hue ramp starts or ends, hot metal's
// lightness passes one half) and at both ends, plus one level inside each
// ramp. Levels whose component lands on a half are left out: they would test
// the float arithmetic, not the palette.
TEST(PaletteColour, ColoursAtBreakpointsAndEnds) {
    const ColourCase cases[] = {
        // black to white, white to black
        {0, 0, 0, 0, 0},
        {128, 0, 128, 128, 128},
        {255, 0, 255, 255, 255},
        {0, 1, 255, 255, 255},
        {64, 1, 191, 191, 191},
        {255, 1, 0, 0, 0},
        // hot metal: hue v + 180, lightness 0.1 + 0.9 (v / 256)^2, above one
        // half from level 171
        {0, 2, 0, 0, 0},
        {1, 2, 0, 50, 51},
        {30, 2, 0, 29, 57},
        {60, 2, 0, 0, 76},
        {90, 2, 54, 0, 108},
        {120, 2, 152, 0, 152},
        {170, 2, 253, 0, 42},
        {171, 2, 255, 1, 39},
        {180, 2, 255, 23, 23},
        {210, 2, 255, 180, 105},
        {240, 2, 255, 255, 199},
        {255, 2, 254, 255, 251},
        // rainbow: hue 255 - v, lightness one half (0.3 at level 0)
        {0, 3, 38, 0, 153},
        {2, 3, 55, 0, 255},
        {15, 3, 0, 0, 255},
        {16, 3, 0, 4, 255},
        {44, 3, 0, 123, 255},
        {75, 3, 0, 255, 255},
        {76, 3, 0, 255, 251},
        {104, 3, 0, 255, 132},
        {135, 3, 0, 255, 0},
        {136, 3, 4, 255, 0},
        {164, 3, 123, 255, 0},
        {195, 3, 255, 255, 0},
        {196, 3, 255, 251, 0},
        {224, 3, 255, 132, 0},
        {255, 3, 255, 0, 0},
        // spectrum 5: the rainbow's hues, lightness 0.1 + 0.4 v / 255
        {0, 4, 0, 0, 0},
        {1, 4, 12, 0, 52},
        {15, 4, 0, 0, 63},
        {44, 4, 0, 42, 86},
        {75, 4, 0, 111, 111},
        {104, 4, 0, 134, 69},
        {135, 4, 0, 159, 0},
        {164, 4, 88, 182, 0},
        {195, 4, 207, 207, 0},
        {224, 4, 230, 119, 0},
        {254, 4, 254, 4, 0},
        {255, 4, 255, 0, 0},
        // spectrum 6
        {0, 5, 0, 0, 0},
        {1, 5, 0, 1, 126},
        {127, 5, 0, 127, 0},
        {128, 5, 0, 127, 0},
        {255, 5, 254, 0, 0},
    };
    for (const auto& c : cases) {
        const auto colour =
            PaletteColour(static_cast<std::uint8_t>(c.level), static_cast<std::int16_t>(c.palette));
        EXPECT_EQ(colour, static_cast<std::uint32_t>(c.r + 256 * c.g + 65536 * c.b))
            << "level " << c.level << ", palette " << c.palette << ": " << Red(colour) << ", "
            << Green(colour) << ", " << Blue(colour);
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
