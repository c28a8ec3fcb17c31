/*
 * Checks the window's layout arithmetic: where Resize places the playback strip and chart for a
 * client size, when it keeps the chart's last rectangle, and how twips convert to pixels.
 */
#include <gtest/gtest.h>

#include "main_window/WindowLayout.h"

namespace {

using namespace WindowLayout;

// Fixes the designed strips and status bar, so each test varies only the client size, whether
// playback is shown, and the chart kept from before.
Result AtClient(QSize client, bool playbackShown, QRect chart = kChart) {
    return Resize(client, kStatusBarHeight, kTopStrip, kPlaybackStrip, playbackShown, chart);
}

TEST(WindowLayout, designSizeGivesTheDesignedChartPlaces) {
    const Result hidden = AtClient(kClientSize, false);
    EXPECT_EQ(hidden.PlaybackStripTop, 1344);
    EXPECT_EQ(hidden.Chart, QRect(10, 1344, 7634, 3852));

    // Showing playback moves the chart top down by 425 twips (1769 against 1344) and shortens it
    // by the same.
    const Result shown = AtClient(kClientSize, true);
    EXPECT_EQ(shown.PlaybackStripTop, 1344);
    EXPECT_EQ(shown.Chart, QRect(10, 1769, 7634, 3427));
}

TEST(WindowLayout, tooSmallWindowKeepsTheChartsLastSize) {
    const QRect last(10, 1344, 5000, 2000);
    // Height: the computed height is not positive; width: the client is 10 or less.
    const Result r = AtClient(QSize(10, 1344 + kStatusBarHeight), false, last);
    EXPECT_EQ(r.Chart, QRect(10, 1344, 5000, 2000));

    // One twip more each way gives a 1 by 1 chart rather than the kept one.
    const Result wider = AtClient(QSize(11, 1345 + kStatusBarHeight), false, last);
    EXPECT_EQ(wider.Chart, QRect(10, 1344, 1, 1));
}

TEST(WindowLayout, twipsConvertAtFifteenToThePixel) {
    // Rounds to the nearest pixel: 7634/15 is 508.93, giving 509; 1344/15 is 89.6, giving 90.
    EXPECT_EQ(ToPixels(7634), 509);
    EXPECT_EQ(ToPixels(1344), 90);
    EXPECT_EQ(ToPixels(-60), -4);
    EXPECT_EQ(ToPixels(QRect(10, 1769, 7634, 3427)), QRect(1, 118, 509, 228));
    EXPECT_EQ(ToTwips(368), 5520);
}

}  // namespace
