/*
 * Checks the palette preview strip, which fills every pixel of a column with one PaletteColour
 * value, at a level that rises from left to right. The level of column x is 255 / width * x,
 * rounded half to even, and is the same down every row. The tests cover the level steps, both end
 * columns for several widths and palettes, two fixed rainbow colours, and redrawing after a
 * resize.
 */
#include <gtest/gtest.h>
#include <QColor>

#include "main_window/dialogs/PalettePreview.h"
#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

// Builds the expected pixel from the library palette lookup, so the tests compare against
// PaletteColour instead of fixed colours.
QRgb ColourOf(int level, std::int16_t palette) {
    const auto colour = PaletteColour(static_cast<std::uint8_t>(level), palette);
    return qRgb(Red(colour), Green(colour), Blue(colour));
}

// Every pixel of column x, top to bottom.
void ExpectColumn(const QImage& image, int x, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        ASSERT_EQ(image.pixel(x, y), colour) << "x " << x << " y " << y;
    }
}

TEST(PalettePreview, ColumnLevelsStepBy255OverWidthWithHalvesToEven) {
    PalettePreview strip;
    strip.resize(10, 6);
    strip.ShowPalette(0);  // grey: each pixel shows its level
    ASSERT_EQ(strip.Image().size(), QSize(10, 6));
    // Width 10 gives steps of 25.5: column 1 is 25.5, rounded to 26; column 3 is 76.5, rounded to
    // 76; column 5 is 127.5, rounded to 128; and column 9 is 229.5, rounded to 230.
    const int levels[] = {0, 26, 51, 76, 102, 128, 153, 178, 204, 230};
    for (int x = 0; x < 10; ++x) {
        ExpectColumn(strip.Image(), x, qRgb(levels[x], levels[x], levels[x]));
    }
}

TEST(PalettePreview, BothEndsOfEveryPaletteFillTheWholeHeight) {
    struct Case {
        int width;
        int rightLevel;  // 255 / width * (width - 1), halves to even
    };
    // For width 128, 255 / 128 * 127 is about 253.01, which gives 253; for 256 it is about
    // 254.004, which gives 254; for 600 it is 254.575, which gives 255, the top level.
    const Case widths[] = {{128, 253}, {256, 254}, {600, 255}};
    // -1 and 6 lie outside the six listed palettes, but the strip must still agree with
    // PaletteColour for them.
    for (std::int16_t palette : {0, 1, 2, 3, 4, 5, -1, 6}) {
        for (const auto& c : widths) {
            PalettePreview strip;
            strip.resize(c.width, 12);
            strip.ShowPalette(palette);
            SCOPED_TRACE(testing::Message() << "palette " << palette << " width " << c.width);
            ExpectColumn(strip.Image(), 0, ColourOf(0, palette));
            ExpectColumn(strip.Image(), c.width - 1, ColourOf(c.rightLevel, palette));
        }
    }
}

TEST(PalettePreview, RainbowRunsFromDeepBlueTowardsRed) {
    PalettePreview strip;
    strip.resize(600, 4);
    strip.ShowPalette(3);
    EXPECT_EQ(strip.Image().pixel(0, 0), qRgb(38, 0, 153));
    EXPECT_EQ(strip.Image().pixel(599, 3), qRgb(255, 0, 0));
}

TEST(PalettePreview, RedrawsAtItsNewSize) {
    PalettePreview strip;
    strip.resize(10, 6);
    strip.ShowPalette(0);
    strip.resize(20, 3);
    strip.show();  // the pending resize is delivered here
    ASSERT_EQ(strip.Image().size(), QSize(20, 3));
    // For the new width of 20, column 1 is 255 / 20 = 12.75, rounded to 13, which shows the
    // columns were recomputed.
    ExpectColumn(strip.Image(), 1, qRgb(13, 13, 13));  // 12.75
}

}  // namespace
