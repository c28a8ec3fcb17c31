#include <gtest/gtest.h>

#include <cmath>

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

// The palettes written out afresh from their definition, so that the
// program's own code is not its own yardstick. Lightness and hue are single
// floats; components round to nearest, halves to even.
namespace reference {

struct Colour {
    int r, g, b;
};

float Hue(float m1, float m2, float h) {
    while (h > 360.0f) {
        h -= 360.0f;
    }
    while (h < 0.0f) {
        h += 360.0f;
    }
    if (h < 60.0f) {
        return m1 + (m2 - m1) * h / 60.0f;
    }
    if (h < 180.0f) {
        return m2;
    }
    if (h < 240.0f) {
        return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    }
    return m1;
}

int Byte(float fraction) {
    return static_cast<int>(std::nearbyint(255.0f * fraction));
}

Colour Hls(float h, float l, float s) {
    const float m2 = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    if (s == 0.0f) {
        return {Byte(l), Byte(l), Byte(l)};
    }
    return {Byte(Hue(m1, m2, h + 120.0f)), Byte(Hue(m1, m2, h)), Byte(Hue(m1, m2, h - 120.0f))};
}

Colour Palette(int v, int palette) {
    const auto fv = static_cast<float>(v);
    switch (palette) {
        case 0:
            return {v, v, v};
        case 1:
            return {255 - v, 255 - v, 255 - v};
        case 2: {
            const float share = fv / 256.0f;
            return v == 0 ? Colour{0, 0, 0} : Hls(fv + 180.0f, 0.1f + 0.9f * (share * share), 1.0f);
        }
        case 3:
            return Hls(255.0f - fv, v == 0 ? 0.3f : 0.5f, 1.0f);
        case 4:
            return v == 0 ? Colour{0, 0, 0} : Hls(255.0f - fv, 0.1f + 0.4f * fv / 255.0f, 1.0f);
        default:
            if (v == 0) {
                return {0, 0, 0};
            }
            return v <= 127 ? Colour{0, v, 127 - v} : Colour{2 * (v - 128), 255 - v, 0};
    }
}

}  // namespace reference

TEST(PaletteColour, EveryPaletteAtEveryLevelFollowsItsFormula) {
    for (std::int16_t palette = 0; palette <= 5; ++palette) {
        int wrong = 0;
        int first = -1;
        for (int level = 0; level < 256; ++level) {
            const auto colour = PaletteColour(static_cast<std::uint8_t>(level), palette);
            const reference::Colour expected = reference::Palette(level, palette);
            if (Red(colour) != expected.r || Green(colour) != expected.g ||
                Blue(colour) != expected.b) {
                first = first < 0 ? level : first;
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "palette " << palette << ", first at level " << first;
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
