/*
 * Converts twips to pixels and back, and works out where the playback strip and chart go for a
 * given client size.
 */
#include "main_window/WindowLayout.h"

#include "utilities/Rounding.h"

namespace WindowLayout {

int ToPixels(int twips) {
    // Example: 1332 twips / 15 = 88.8, which rounds to 89 pixels.
    return static_cast<int>(Rounding::HalfEven(static_cast<double>(twips) / kTwipsPerPixel));
}

int ToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

QRect ToPixels(const QRect& twips) {
    return QRect(ToPixels(twips.left()), ToPixels(twips.top()), ToPixels(twips.width()),
                 ToPixels(twips.height()));
}

Result Resize(const QSize& client, int statusBarHeight, const QRect& topStrip,
              const QRect& playbackStrip, bool playbackShown, const QRect& chart) {
    Result r{};
    r.PlaybackStripTop = topStrip.top() + topStrip.height() + 12;
    int chartTop = r.PlaybackStripTop;
    if (playbackShown) {
        // With the playback strip shown, the chart moves down by its height plus 25.
        chartTop += playbackStrip.height() + 25;
    }
    int height = chart.height();
    const int h = client.height() - chartTop - statusBarHeight;
    if (h > 0) {
        height = h;
    }
    int width = chart.width();
    // The chart starts at 10 and reaches the client's right edge; a client 10 wide or narrower
    // keeps the old width.
    if (client.width() > 10) {
        width = client.width() - 10;
    }
    r.Chart = QRect(10, chartTop, width, height);
    return r;
}

}  // namespace WindowLayout
