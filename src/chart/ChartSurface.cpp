#include "chart/ChartSurface.h"

#include "chart/Bitmap8.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

QRgb ToRgb(std::uint32_t colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

ChartSurface::ChartSurface(ChartSurfaceEvents& events, QWidget* parent)
    : QWidget(parent), events_(events) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartSurface::MatchSize() {
    if (image_.size() != size()) {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::black);
        texts_.clear();
    }
}

void ChartSurface::Clear() {
    MatchSize();
    image_.fill(Qt::black);
    texts_.clear();
}

void ChartSurface::Point(int x, int y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToRgb(colour);
    }
}

void ChartSurface::Bars(int x0, int top, int bottom, const std::vector<int>& levelRows,
                        std::uint32_t below, std::uint32_t above) {
    const QRgb belowRgb = ToRgb(below);
    const QRgb aboveRgb = ToRgb(above);
    const int first = std::max(x0, 0);
    const int last = std::min(x0 + static_cast<int>(levelRows.size()), image_.width());
    const int lowRow = std::max(top + 1, 0);
    const int highRow = std::min(bottom, image_.height() - 1);
    for (int y = lowRow; y <= highRow; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = first; x < last; ++x) {
            row[x] = y > levelRows[static_cast<std::size_t>(x - x0)] ? belowRgb : aboveRgb;
        }
    }
}

void ChartSurface::Line(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    const QRgb rgb = ToRgb(colour);
    const int w = image_.width();
    const int h = image_.height();
    if (x1 == x2) {
        if (x1 < 0 || x1 >= w) {
            return;
        }
        // Rows from y1 towards y2, y2 itself excluded.
        int lo = y1 <= y2 ? y1 : y2 + 1;
        int hi = y1 <= y2 ? y2 - 1 : y1;
        lo = std::max(lo, 0);
        hi = std::min(hi, h - 1);
        const qsizetype stride = image_.bytesPerLine() / 4;
        QRgb* pixel = reinterpret_cast<QRgb*>(image_.bits()) + x1;
        for (int y = lo; y <= hi; ++y) {
            pixel[y * stride] = rgb;
        }
        return;
    }
    if (y1 == y2) {
        if (y1 < 0 || y1 >= h) {
            return;
        }
        int lo = x1 <= x2 ? x1 : x2 + 1;
        int hi = x1 <= x2 ? x2 - 1 : x1;
        lo = std::max(lo, 0);
        hi = std::min(hi, w - 1);
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y1));
        for (int x = lo; x <= hi; ++x) {
            row[x] = rgb;
        }
        return;
    }
    // Slanted lines: Bresenham's walk, stopping before the last point.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        Point(x, y, colour);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

int ChartSurface::Text(int x, int y, const QString& text, std::uint32_t colour) {
    QPainter painter(&image_);
    painter.setFont(font());
    painter.setPen(QColor(ToRgb(colour)));
    const QFontMetrics metrics(font());
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    const int right = x + metrics.horizontalAdvance(text);
    texts_.append(DrawnText{x, y, right, text});
    return right;
}

void ChartSurface::RenderBitmap(const Bitmap8& bitmap, int x, int y, int width, int height,
                                int srcX, int srcY, int srcWidth, int srcHeight) {
    bitmap.Render(&image_, x, y, width, height, srcX, srcY, srcWidth, srcHeight);
}

void ChartSurface::SetOverlay(int index, const OverlayLine& line) {
    overlays_.at(index - 1) = line;
    update();
}

void ChartSurface::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, image_);
    // The marker line lies in front of the other two.
    for (const int index : {1, 2, 0}) {
        const OverlayLine& line = overlays_[static_cast<std::size_t>(index)];
        if (line.Visible) {
            painter.setPen(line.Colour);
            painter.drawLine(line.X1, line.Y1, line.X2, line.Y2);
        }
    }
}

void ChartSurface::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    events_.SurfaceMouseDown(event->button(), p.x(), p.y());
}

void ChartSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    events_.SurfaceMouseMove(event->buttons(), p.x(), p.y());
}

void ChartSurface::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    events_.SurfaceMouseUp(event->button(), p.x(), p.y());
}

void ChartSurface::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
    events_.SurfaceDblClick();
}

void ChartSurface::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    events_.SurfaceLostFocus();
}
