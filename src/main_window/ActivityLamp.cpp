/*
 * Draws the activity lamp's pictures on request: each is a 24-pixel grey square, with a centred
 * red dot for the two dot indexes.
 */
#include "main_window/ActivityLamp.h"

#include <QPainter>

namespace ActivityLamp {

namespace {

constexpr int kSize = 24;

QPixmap Draw(int dotDiameter) {
    QPixmap picture(kSize, kSize);
    picture.fill(QColor(192, 192, 192));
    if (dotDiameter > 0) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 0, 0));
        // Centres the dot: a 16-pixel dot starts at (24 - 16) / 2 = 4 on both axes.
        const double offset = (kSize - dotDiameter) / 2.0;
        painter.drawEllipse(QRectF(offset, offset, dotDiameter, dotDiameter));
    }
    return picture;
}

}  // namespace

QPixmap Picture(int index) {
    switch (index) {
        case kSmallDot:
            return Draw(8);
        case kLargeDot:
            return Draw(16);
        // The plain index and any unknown index give the grey square with no dot.
        default:
            return Draw(0);
    }
}

}  // namespace ActivityLamp
