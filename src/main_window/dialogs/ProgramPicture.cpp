/*
 * Draws the program picture on a 96 by 96 canvas. The top 52 rows hold a grid and a spectrum trace
 * drawn with QPainter, row 52 holds a divider, and the rows below hold a waterfall set pixel by
 * pixel. All colours come from one 16-entry table, so the finished canvas is turned into an
 * indexed image with that same table.
 */
#include "main_window/dialogs/ProgramPicture.h"

#include <QPainter>
#include <QPolygon>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The classic sixteen colours of a 4-bit display.
const QVector<QRgb>& SixteenColours() {
    static const QVector<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return colours;
}

// A noise floor with two carriers, as a level from 0 to 1 across the width.
double Level(double x) {
    // The floor stays near 0.08 and varies by at most 0.04. The first peak adds 0.75 at x = 0.3
    // and the second adds 0.45 at x = 0.68; the sum is capped at 1.
    const double floor = 0.08 + 0.04 * std::sin(x * 37.0) * std::sin(x * 11.0);
    const double carrierA = 0.75 * std::exp(-std::pow((x - 0.3) / 0.025, 2));
    const double carrierB = 0.45 * std::exp(-std::pow((x - 0.68) / 0.04, 2));
    return std::min(1.0, floor + carrierA + carrierB);
}

}  // namespace

QImage ProgramPicture() {
    constexpr int kWidth = 96;
    constexpr int kHeight = 96;
    constexpr int kSplit = 52;
    const auto& colours = SixteenColours();

    QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
    canvas.fill(colours[0]);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(colours[8]);
    for (int y = 10; y < kSplit; y += 10) {
        painter.drawLine(0, y, kWidth - 1, y);
    }
    for (int x = 12; x < kWidth; x += 12) {
        painter.drawLine(x, 0, x, kSplit - 1);
    }

    QPolygon trace;
    for (int x = 0; x < kWidth; ++x) {
        const double level = Level(static_cast<double>(x) / kWidth);
        // Level 0 lands on row 50 and level 1 on row 4, so the trace stays inside the upper area.
        // A floor of 0.08 gives 0.08·46 = 3.68, cut to 3, which is row 47.
        trace << QPoint(x, kSplit - 2 - static_cast<int>(level * (kSplit - 6)));
    }
    painter.setPen(colours[10]);
    painter.drawPolyline(trace);

    painter.setPen(colours[7]);
    painter.drawLine(0, kSplit, kWidth - 1, kSplit);
    painter.end();

    // Waterfall rows: each level band has its own colour, blue to red.
    const QRgb bands[] = {colours[4],  colours[12], colours[6], colours[14],
                          colours[10], colours[11], colours[9]};
    for (int y = kSplit + 1; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double wobble = 0.05 * std::sin((x + 3 * y) * 0.9);
            const double level =
                std::clamp(Level(static_cast<double>(x) / kWidth) + wobble, 0.0, 0.999);
            // Clamping below 1 keeps the band index between 0 and 6. For example, level 0.5 gives
            // 3.5, which is band 3, and 0.999 gives band 6.
            canvas.setPixel(x, y, bands[static_cast<int>(level * std::size(bands))]);
        }
    }

    // Threshold dithering maps each pixel to one table colour without mixing patterns of
    // neighbours.
    return canvas.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
}
