/*
 * Exercises the Bitmap8 8-bit indexed image only through its public calls. Create sizes a padded
 * buffer with a grey palette, setData, data and Row reach pixels, Scroll, Clear and Resize move,
 * blank or rescale rows, and Render maps bytes through the palette into a QImage. The helpers
 * build images whose rows carry their own number, so a test can trace where each source row ends
 * up after scrolls and resizes. Every test builds its own image and shares nothing, and most
 * render tests fill the target first to tell drawn pixels from untouched ones.
 */
#include "chart/Bitmap8.h"

#include <gtest/gtest.h>
#include <QImage>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// Row y of a fresh 4 x rows image holds the byte y + 1 (wrapping past 255).
Bitmap8 NumberedRows(int rows) {
    Bitmap8 image;
    image.Create(4, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The + 1 keeps zero out of the first 255 rows, so a zero there reads as a blank row;
            // row 255 is the first to wrap back to 0.
            image.setData(x, y, static_cast<std::uint8_t>((y + 1) % 256));
        }
    }
    return image;
}

// Rows that are not all zero must keep the order of their source rows.
void ExpectRowsInOrder(const Bitmap8& image, int rows) {
    // Only column 0 is compared. Starting from 0 lets the first row hold any value, and equal
    // neighbours pass because stretching repeats rows.
    int previous = 0;
    for (int y = 0; y < rows; ++y) {
        const int value = image.data(0, y);
        ASSERT_GE(value, previous) << "row " << y;
        previous = value;
    }
}

}  // namespace

TEST(Bitmap8, strideIsWidthRoundedUpToFourBytes) {
    Bitmap8 history;
    // A non-zero return means Create succeeded; 320 is already a multiple of four, so the image is
    // exactly 320 * 10000 bytes.
    EXPECT_NE(history.Create(320, 10000), 0);
    EXPECT_EQ(history.Stride(), 320);
    EXPECT_EQ(history.ImageSize(), 3'200'000);

    Bitmap8 odd;
    // 321 rounds up to the next multiple of four, 324.
    odd.Create(321, 1);
    EXPECT_EQ(odd.Stride(), 324);
}

TEST(Bitmap8, newImageIsBlackWithGreyRamp) {
    Bitmap8 image;
    image.Create(8, 8);
    EXPECT_EQ(image.data(7, 7), 0);
    EXPECT_EQ(image.Palette(0), 0x000000u);
    EXPECT_EQ(image.Palette(128), 0x808080u);
    EXPECT_EQ(image.Palette(255), 0xFFFFFFu);
}

TEST(Bitmap8, paletteWriteStoresRedInLowByte) {
    Bitmap8 image;
    image.Create(2, 2);
    // A value of 0x0000FF renders as pure red, so the palette holds red in its low byte, the
    // reverse of Qt's qRgb layout.
    image.setPalette(42, 0x0000FF);
    EXPECT_EQ(image.Palette(42), 0x0000FFu);

    image.setData(0, 0, 42);
    QImage target(2, 2, QImage::Format_RGB32);
    target.fill(Qt::black);
    // The first four numbers place the destination rectangle and the last four pick the source
    // rectangle.
    image.Render(&target, 0, 0, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(Bitmap8, paletteIndexOutsideTableThrowsAndChangesNothing) {
    Bitmap8 image;
    image.Create(2, 2);
    // Both 256 and -1 lie outside the 256 entries; the last check shows the failed writes left
    // entry 255 at white.
    EXPECT_THROW(image.setPalette(256, 0x123456), std::out_of_range);
    EXPECT_THROW(image.setPalette(-1, 0x123456), std::out_of_range);
    EXPECT_THROW(image.Palette(300), std::out_of_range);
    EXPECT_EQ(image.Palette(255), 0xFFFFFFu);
}

TEST(Bitmap8, pixelAccessOutsideImageIsHarmless) {
    Bitmap8 image;
    image.Create(5, 3);  // padded to 8 bytes per row
    for (const auto& [x, y] :
         {std::pair{-1, 0}, {5, 0}, {7, 1}, {0, 3}, {0, -1}, {100000, 100000}}) {
        // The cases cover negative, past-width, padding, past-height and huge coordinates. Column
        // 7 lies inside the 8-byte stride but past width 5, so writes there are dropped and reads
        // give 0.
        image.setData(x, y, 99);
        EXPECT_EQ(image.data(x, y), 0) << x << "," << y;
    }
    // Reading whole rows, padding included, shows that no stray write landed anywhere inside the
    // buffer.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(image.Row(y)[x], 0);
        }
    }
}

TEST(Bitmap8, scrollDownKeepsOpenedRowAndDropsBottom) {
    Bitmap8 image = NumberedRows(4);
    // Scroll(0, 1) moves every row one down. Row 0 is not cleared, so it still holds 1.
    image.Scroll(0, 1);
    EXPECT_EQ(image.data(0, 0), 1);  // opened row keeps its old bytes
    EXPECT_EQ(image.data(0, 1), 1);
    EXPECT_EQ(image.data(0, 2), 2);
    EXPECT_EQ(image.data(0, 3), 3);  // old bottom row (4) is gone

    // After the first scroll the rows hold 1, 1, 2, 3. Three more rows down puts the old row 0,
    // value 1, at row 3.
    image.Scroll(0, 3);
    EXPECT_EQ(image.data(0, 3), 1);
}

TEST(Bitmap8, manyScrollsKeepRowsInOrder) {
    // A plain model of the rows next to the image, through scrolls of every
    // size, writes and a rescale.
    Bitmap8 image = NumberedRows(7);
    std::vector<int> model{1, 2, 3, 4, 5, 6, 7};
    // The lambda copies model, so rows 0 to by - 1 keep their old values, just as the image keeps
    // its opened rows.
    auto scroll = [&](int by) {
        image.Scroll(0, static_cast<std::int16_t>(by));
        std::vector<int> next(model);
        for (int y = by; y < 7; ++y) {
            next[static_cast<std::size_t>(y)] = model[static_cast<std::size_t>(y - by)];
        }
        model = next;
    };
    int written = 100;
    // Scrolls of mixed sizes from 1 to 6 out of 7 rows, repeated many times, must keep the row
    // order consistent every time.
    for (int by : {1, 1, 3, 6, 2, 5, 1, 4, 6, 1, 1, 1, 1, 1, 1, 1, 1, 2}) {
        scroll(by);
        // Row 0 is refilled after each scroll the way new content would be, and the model records
        // the same value.
        image.setData(1, 0, static_cast<std::uint8_t>(written));
        image.setData(0, 0, static_cast<std::uint8_t>(written));
        model[0] = written++;
        for (int y = 0; y < 7; ++y) {
            ASSERT_EQ(image.data(0, y), model[static_cast<std::size_t>(y)]) << "after " << by;
            // Row(y) must agree with data(0, y), so both ways of reading see the same row after
            // the scrolls.
            ASSERT_EQ(image.Row(y)[0], model[static_cast<std::size_t>(y)]);
        }
    }
    // A resize by 1 after all the scrolling must leave every row where the model has it.
    image.Resize(1.0f);
    for (int y = 0; y < 7; ++y) {
        EXPECT_EQ(image.data(0, y), model[static_cast<std::size_t>(y)]);
    }
}

TEST(Bitmap8, scrollRightMovesColumns) {
    Bitmap8 image;
    image.Create(4, 1);
    for (int x = 0; x < 4; ++x) {
        image.setData(x, 0, static_cast<std::uint8_t>(10 + x));
    }
    // Scroll(2, 0) moves columns two to the right, and the opened columns keep their bytes: 10 11
    // 12 13 becomes 10 11 10 11.
    image.Scroll(2, 0);
    EXPECT_EQ(image.data(0, 0), 10);
    EXPECT_EQ(image.data(1, 0), 11);
    EXPECT_EQ(image.data(2, 0), 10);
    EXPECT_EQ(image.data(3, 0), 11);
}

TEST(Bitmap8, clearZeroesEveryByte) {
    Bitmap8 image = NumberedRows(3);
    image.Clear();
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(image.data(3, y), 0);
    }
}

TEST(Bitmap8, renderRefusesSourceOutsideImage) {
    Bitmap8 image;
    image.Create(4, 4);
    // Entry 0 becomes white, so the fresh all-zero image renders white wherever Render draws, and
    // pixel (1, 1) tells drawn from the black fill.
    image.setPalette(0, 0xFFFFFF);  // every pixel white
    struct Case {
        int srcX, srcY, srcW, srcH;
        bool draws;
    };
    // Only sources lying wholly inside the 4 x 4 image with non-zero size draw. For example {0, 2,
    // 4, 3} ends at row 5 and {1, 0, 4, 4} at column 5, so both are refused outright rather than
    // clipped.
    const Case cases[] = {
        {0, 0, 4, 4, true},  {0, 3, 4, 1, true},  {0, 0, 4, 0, false},  {0, 2, 4, 3, false},
        {0, 0, 0, 4, false}, {1, 0, 4, 4, false}, {-1, 0, 2, 2, false}, {0, -1, 2, 2, false},
        {4, 0, 1, 1, false}, {0, 4, 1, 1, false},
    };
    for (const Case& c : cases) {
        QImage target(4, 4, QImage::Format_RGB32);
        target.fill(Qt::black);
        image.Render(&target, 0, 0, 4, 4, c.srcX, c.srcY, c.srcW, c.srcH);
        EXPECT_EQ(target.pixel(1, 1) == qRgb(255, 255, 255), c.draws)
            << c.srcX << "," << c.srcY << "," << c.srcW << "," << c.srcH;
    }
    image.Render(nullptr, 0, 0, 4, 4, 0, 0, 4, 4);  // no destination: nothing happens
}

TEST(Bitmap8, renderStretchesColumnsAndKeepsRows) {
    Bitmap8 image;
    // Each row gets its own grey, 50, 100 or 150, so the rows can be told apart after the stretch.
    image.Create(2, 3);
    for (int y = 0; y < 3; ++y) {
        image.setData(0, y, static_cast<std::uint8_t>(50 * (y + 1)));
        image.setData(1, y, static_cast<std::uint8_t>(50 * (y + 1)));
    }
    QImage target(40, 3, QImage::Format_RGB32);
    target.fill(Qt::black);
    // The heights match, so rows map one to one while the 2 columns widen to 40 pixels.
    image.Render(&target, 0, 0, 40, 3, 0, 0, 2, 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(target.pixel(20, y), qRgb(50 * (y + 1), 50 * (y + 1), 50 * (y + 1))) << y;
    }
}

TEST(Bitmap8, renderBlendsNeighbouringColumnsAndClipsToDestination) {
    Bitmap8 image;
    image.Create(2, 1);
    image.setData(0, 0, 0);
    image.setData(1, 0, 200);
    QImage whole(20, 1, QImage::Format_RGB32);
    image.Render(&whole, 0, 0, 20, 1, 0, 0, 2, 1);
    // The ends match the two source columns and the values between never drop, so widening blends
    // columns rather than repeating them.
    EXPECT_EQ(qGray(whole.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(whole.pixel(19, 0)), 200);
    for (int x = 1; x < 20; ++x) {
        EXPECT_GE(qGray(whole.pixel(x, 0)), qGray(whole.pixel(x - 1, 0)));
    }
    EXPECT_GT(qGray(whole.pixel(10, 0)), 0);
    EXPECT_LT(qGray(whole.pixel(10, 0)), 200);

    // The same destination hanging over both ends of a narrower target.
    QImage clipped(10, 1, QImage::Format_RGB32);
    clipped.fill(Qt::blue);
    // Destination x -5 with width 20 hangs 5 pixels off each side of the 10-pixel target. The
    // visible pixels must equal pixels 5 to 14 of the unclipped render, not a refitted one.
    image.Render(&clipped, -5, 0, 20, 1, 0, 0, 2, 1);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(clipped.pixel(x, 0), whole.pixel(x + 5, 0)) << x;
    }
}

// Narrowing averages every column a pixel covers: a single bright column,
// wherever it lies, lights its pixels with its share of their width.
TEST(Bitmap8, narrowingKeepsEveryColumnAtItsShareOfThePixels) {
    Bitmap8 image;
    image.Create(320, 1);
    // Only 160 and 1 give whole columns per pixel (320 / 160 = 2, 320 / 1 = 320); the other widths
    // give fractional coverage.
    for (const int width : {100, 97, 160, 319, 7, 1}) {
        std::vector<int> wrong;
        for (int column = 0; column < 320; ++column) {
            // One column is lit at a time and cleared after rendering, so each render sees a
            // single 255 among zeros.
            image.setData(column, 0, 255);
            QImage target(width, 1, QImage::Format_RGB32);
            target.fill(Qt::blue);
            image.Render(&target, 0, 0, width, 1, 0, 0, 320, 1);
            image.setData(column, 0, 0);
            // Each pixel rounds to the nearest step, and the column covers at most two.
            int sum = 0;
            for (int x = 0; x < width; ++x) {
                sum += qGray(target.pixel(x, 0));
            }
            // The expected total is 255 * width / 320, for example 79.6875 at width 100. A sum of
            // zero is rejected as well, so no column may vanish.
            if (sum == 0 || std::abs(sum - 255.0 * width / 320) > 1.0) {
                wrong.push_back(column);
            }
        }
        EXPECT_TRUE(wrong.empty())
            << width << " px: " << wrong.size() << " columns, the first " << wrong.front();
    }
}

TEST(Bitmap8, narrowingKeepsEvenColoursAndClipsToDestination) {
    Bitmap8 image;
    image.Create(320, 2);
    image.setPalette(9, 0x1E78C8);  // red 200, green 120, blue 30
    for (int x = 0; x < 320; ++x) {
        // Row 0 is one colour throughout, so any average of neighbouring columns must give exactly
        // that colour back. Row 1 varies per column for the clipping check.
        image.setData(x, 0, 9);
        image.setData(x, 1, static_cast<std::uint8_t>(x % 256));
    }
    QImage whole(100, 2, QImage::Format_RGB32);
    image.Render(&whole, 0, 0, 100, 2, 0, 0, 320, 2);
    for (int x = 0; x < 100; ++x) {
        ASSERT_EQ(whole.pixel(x, 0), qRgb(200, 120, 30)) << x;
    }
    QImage clipped(60, 2, QImage::Format_RGB32);
    // Offset -30 on a 60-pixel target clips 30 pixels on the left and 10 on the right. The visible
    // pixels must equal pixels 30 to 89 of the unclipped render.
    image.Render(&clipped, -30, 0, 100, 2, 0, 0, 320, 2);
    for (int x = 0; x < 60; ++x) {
        EXPECT_EQ(clipped.pixel(x, 1), whole.pixel(x + 30, 1)) << x;
    }
}

TEST(Bitmap8, shrinkByHalfFillsTopHalfAndZeroesRest) {
    Bitmap8 image = NumberedRows(10000);
    // Half of 10000 rows lands in rows 0 to 4999, and the rows below are zeroed rather than left
    // as they were.
    image.Resize(0.5f);
    EXPECT_NE(image.data(0, 0), 0);
    EXPECT_NE(image.data(0, 4999), 0);
    EXPECT_EQ(image.data(0, 5000), 0);
    EXPECT_EQ(image.data(0, 9999), 0);
}

TEST(Bitmap8, growStretchesTopRowsOverImage) {
    Bitmap8 image;
    image.Create(4, 10000);
    // Rows 0-4999 hold 1, rows from 5000 hold 2.
    for (int y = 0; y < 10000; ++y) {
        image.setData(0, y, y < 5000 ? 1 : 2);
    }
    // Doubling stretches rows 0 to 4999 over all 10000 rows, so row 9999 shows a source row near
    // 4999, which holds 1.
    image.Resize(2.0f);
    EXPECT_EQ(image.data(0, 0), 1);
    EXPECT_EQ(image.data(0, 9999), 1);  // the lower half fell out
}

TEST(Bitmap8, largeFactorsWorkInStagesAndKeepOrder) {
    // Twelve: rows 0-1249 over the image, then the top 6667 of those over it
    // again, so the result shows only source rows 0 to about 833.
    Bitmap8 grown;
    grown.Create(4, 10000);
    for (int y = 0; y < 10000; ++y) {
        // y / 40 climbs by one every 40 rows, up to 249, so the order stays visible after
        // stretching; 833 / 40 = 20.
        grown.setData(0, y, static_cast<std::uint8_t>(y / 40));
    }
    grown.Resize(12.0f);
    EXPECT_EQ(grown.data(0, 0), 0);
    EXPECT_EQ(grown.data(0, 9999), 833 / 40);
    ExpectRowsInOrder(grown, 10000);

    // One sixtieth: 10000 rows into 1250, then into 166; row 166 on is zero.
    Bitmap8 shrunk;
    shrunk.Create(4, 10000);
    for (int y = 0; y < 10000; ++y) {
        // The + 1 keeps every filled row non-zero, so the zeroed tail stands apart.
        shrunk.setData(0, y, static_cast<std::uint8_t>(1 + y / 40));
    }
    shrunk.Resize(1.0f / 60.0f);
    EXPECT_NE(shrunk.data(0, 165), 0);
    EXPECT_EQ(shrunk.data(0, 166), 0);
    EXPECT_EQ(shrunk.data(0, 9999), 0);
    ExpectRowsInOrder(shrunk, 166);
    // Row 165 shows source rows near 165 * 60 = 9900, which hold about 1 + 9900 / 40 = 248.
    EXPECT_GT(shrunk.data(0, 165), 240);  // the oldest rows end up at the bottom
}

TEST(Bitmap8, resizeByOneLeavesImageAlone) {
    Bitmap8 image = NumberedRows(300);
    // The modulo check covers row 255, which holds 0 after the wrap.
    image.Resize(1.0f);
    for (int y = 0; y < 300; ++y) {
        ASSERT_EQ(image.data(2, y), (y + 1) % 256);
    }
}
