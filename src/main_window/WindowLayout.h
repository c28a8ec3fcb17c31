#pragma once

#include <QRect>
#include <QSize>

// The main window's geometry works in twips, as its design was drawn; 15 twips
// make one pixel.
namespace WindowLayout {

constexpr int kTwipsPerPixel = 15;

int ToPixels(int twips);
int ToTwips(int pixels);
QRect ToPixels(const QRect& twips);

// Design geometry of the window's children, in twips.
constexpr QSize kClientSize{7644, 5520};
constexpr QRect kTopStrip{0, 0, 7632, 1332};
constexpr QRect kReceiverPanel{-60, -60, 2532, 1452};
constexpr QRect kMonitorPanel{2520, -60, 3132, 1212};
constexpr QRect kDataModePanel{5700, -60, 1932, 1332};
constexpr QRect kPlaybackStrip{0, 1440, 5172, 400};
constexpr QRect kPlaybackPanel{-60, 0, 6492, 492};
constexpr QRect kChart{120, 2040, 7452, 3132};
constexpr int kStatusBarHeight = 324;

struct Result {
    int PlaybackStripTop;
    QRect Chart;
};

// Places the playback strip below the top strip and fits the chart into what
// is left above the status bar. A window too small keeps the chart's last
// height or width.
Result Resize(const QSize& client, int statusBarHeight, const QRect& topStrip,
              const QRect& playbackStrip, bool playbackShown, const QRect& chart);

}  // namespace WindowLayout
