/*
 * Implements a Qt widget that keeps its own RGB32 image and draws on it with pixel routines:
 * points, lines, level bars, text and waterfall blocks. Every routine widens drawn_ through
 * MarkDrawn. ShowNow or ShowWhenIdle then push that area to the screen, and paintEvent copies the
 * image and draws the overlay lines over it. generation_ changes whenever the whole image is wiped
 * and is handed to the waterfall renderer. pendingClear_ holds areas that ClearAround left
 * uncleared until something paints over them or FlushPendingClear blackens them. Mouse and focus
 * events are passed on to ChartSurfaceEvents as plain coordinates.
 */
#include "chart/ChartSurface.h"

#include "chart/Bitmap8.h"
#include "chart/WaterfallRenderer.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

QRgb ToRgb(std::uint32_t colour) {
    // 0x0000FF gives pure red, and 0xFF0000 gives pure blue.
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

ChartSurface::ChartSurface(ChartSurfaceEvents& events, QWidget* parent)
    : QWidget(parent), events_(events) {
    // Mouse tracking delivers moves with no button held, which hover tool tips need.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A size change discards the old pixels, the recorded texts and any pending clears.
void ChartSurface::MatchSize() {
    if (image_.size() != size()) {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::black);
        texts_.clear();
        ++generation_;
        MarkDrawn(image_.rect());
    }
}

void ChartSurface::Clear() {
    MatchSize();
    image_.fill(Qt::black);
    texts_.clear();
    ++generation_;
    MarkDrawn(image_.rect());
}

void ChartSurface::ClearAround(const std::vector<QRect>& keep) {
    MatchSize();
    const QRect all = image_.rect();
    pendingClear_.clear();
    for (const QRect& area : keep) {
        pendingClear_.push_back(area.intersected(all));
    }
    // Row bands: each row is black outside the kept rectangles it crosses.
    const QRgb black = qRgb(0, 0, 0);
    // Walks each row's kept rectangles in list order, blackening from the running x to each
    // rectangle's left edge and then jumping past it. Rectangles must therefore run left to right
    // without overlap on a row; one starting left of x is not kept on that row. For example,
    // keeping columns 10..19 blackens 0..9 and 20 to the end.
    for (int y = 0; y < image_.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        int x = 0;
        for (const QRect& area : pendingClear_) {
            if (area.isEmpty() || y < area.top() || y > area.bottom() || area.left() < x) {
                continue;
            }
            std::fill(row + x, row + area.left(), black);
            x = area.left() + area.width();
        }
        std::fill(row + x, row + image_.width(), black);
    }
    texts_.clear();
    ++generation_;
    MarkDrawn(all);
}

void ChartSurface::Painted(const QRect& area) {
    // Only rectangles wholly inside the painted area are dropped. A partly covered one stays
    // pending and is blackened whole by FlushPendingClear.
    std::erase_if(pendingClear_, [&](const QRect& pending) { return area.contains(pending); });
}

void ChartSurface::FlushPendingClear() {
    const QRgb black = qRgb(0, 0, 0);
    for (const QRect& area : pendingClear_) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(row + area.left(), row + area.left() + area.width(), black);
        }
        MarkDrawn(area);
    }
    pendingClear_.clear();
}

void ChartSurface::ShowNow() {
    if (!drawn_.isEmpty()) {
        const QRect area = drawn_;
        // drawn_ is emptied before the synchronous repaint, so the paintEvent it runs starts from
        // an empty area.
        drawn_ = QRect();
        // Painting also flushes the overlays and labels waiting for a paint.
        repaint(area);
    }
}

void ChartSurface::ShowWhenIdle() {
    if (!drawn_.isEmpty()) {
        // drawn_ is left as it is here. paintEvent removes the region it actually paints.
        update(drawn_);
    }
}

void ChartSurface::Point(int x, int y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToRgb(colour);
        MarkDrawn(QRect(x, y, 1, 1));
    }
}

void ChartSurface::Bars(int x0, int top, int bottom, const std::vector<int>& levelRows,
                        std::uint32_t below, std::uint32_t above) {
    const QRgb belowRgb = ToRgb(below);
    const QRgb aboveRgb = ToRgb(above);
    const int first = std::max(x0, 0);
    const int last = std::min(x0 + static_cast<int>(levelRows.size()), image_.width());
    // Bars cover rows below top down to bottom inclusive, clipped to the image. Each entry in
    // levelRows gives, for one column from x0 on, the row of its level.
    const int lowRow = std::max(top + 1, 0);
    const int highRow = std::min(bottom, image_.height() - 1);
    if (first >= last || lowRow > highRow) {
        return;
    }
    // The whole band is repainted, so any pending clear inside it is dropped.
    Painted(QRect(first, lowRow, last - first, highRow - lowRow + 1));
    MarkDrawn(QRect(first, lowRow, last - first, highRow - lowRow + 1));
    // Going down, a column turns to the lower colour one row below its level
    // and stays so. Each row is therefore the row above it with the columns
    // that turn there changed: the columns are sorted by the row they turn in.
    const int rows = highRow - lowRow + 1;
    // This is a counting sort of columns by the band row where they switch to the lower colour.
    // Each count is stored one slot ahead, and the prefix sum turns the counts into start offsets.
    // For example, with lowRow 11 and level 20, turn is 10, so band rows 0..9 take the upper
    // colour and rows from 10 on take the lower. Turns at 0 or below, or at rows or beyond, never
    // switch inside the band, because the first row already has their final colour.
    turnStart_.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (int x = first; x < last; ++x) {
        const int turn = levelRows[static_cast<std::size_t>(x - x0)] + 1 - lowRow;
        if (turn > 0 && turn < rows) {
            ++turnStart_[static_cast<std::size_t>(turn) + 1];
        }
    }
    for (int r = 1; r <= rows; ++r) {
        turnStart_[static_cast<std::size_t>(r)] += turnStart_[static_cast<std::size_t>(r) - 1];
    }
    turnColumns_.resize(static_cast<std::size_t>(turnStart_.back()));
    // These are write cursors, one per band row, starting at each bucket's offset.
    turnFill_.assign(turnStart_.begin(), turnStart_.end() - 1);
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(lowRow));
    for (int x = first; x < last; ++x) {
        const int level = levelRows[static_cast<std::size_t>(x - x0)];
        row[x] = lowRow > level ? belowRgb : aboveRgb;
        const int turn = level + 1 - lowRow;
        if (turn > 0 && turn < rows) {
            turnColumns_[static_cast<std::size_t>(turnFill_[static_cast<std::size_t>(turn)]++)] = x;
        }
    }
    const auto bytes = static_cast<std::size_t>(last - first) * sizeof(QRgb);
    // Each row copies the row above and then changes only the columns that turn there. The cost is
    // one memcpy per row plus one write per turning column.
    for (int r = 1; r < rows; ++r) {
        QRgb* next = reinterpret_cast<QRgb*>(image_.scanLine(lowRow + r));
        std::memcpy(next + first, row + first, bytes);
        const auto begin = static_cast<std::size_t>(turnStart_[static_cast<std::size_t>(r)]);
        const auto end = static_cast<std::size_t>(turnStart_[static_cast<std::size_t>(r) + 1]);
        for (std::size_t i = begin; i < end; ++i) {
            next[turnColumns_[i]] = belowRgb;
        }
        row = next;
    }
}

void ChartSurface::Line(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    const QRgb rgb = ToRgb(colour);
    const int w = image_.width();
    const int h = image_.height();
    MarkDrawn(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                    QPoint(std::max(x1, x2), std::max(y1, y2)))
                  .intersected(image_.rect()));
    // Lines stop before their end point, so chained segments do not draw shared points twice. For
    // example, a vertical line from y1 = 5 to y2 = 2 covers rows 3..5.
    if (x1 == x2) {
        if (x1 < 0 || x1 >= w) {
            return;
        }
        // Rows from y1 towards y2, y2 itself excluded.
        int lo = y1 <= y2 ? y1 : y2 + 1;
        int hi = y1 <= y2 ? y2 - 1 : y1;
        lo = std::max(lo, 0);
        hi = std::min(hi, h - 1);
        // Format_RGB32 pixels are 4 bytes, so this is the row stride in pixels.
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
    // Each pixel is clipped in Point, so lines partly off the image are still drawn where they
    // fall on it.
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
    // y is the text's top, and the baseline lies ascent below it. The advance-based right edge is
    // returned so callers can place text after it.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    const int right = x + metrics.horizontalAdvance(text);
    texts_.append(DrawnText{x, y, right, text});
    // Glyphs may reach a little past the advance.
    MarkDrawn(QRect(x, y, right - x, metrics.height())
                  .adjusted(-metrics.height(), 0, metrics.height(), 0)
                  .intersected(image_.rect()));
    return right;
}

void ChartSurface::DrawWaterfall(WaterfallRenderer& renderer, Bitmap8& bitmap, const QRect& dest,
                                 int srcTop, int srcWidth) {
    const QRect painted = renderer.Draw(bitmap, image_, generation_, dest, srcTop, srcWidth);
    MarkDrawn(painted.intersected(image_.rect()));
    // Pending clears are dropped only when the renderer filled all of dest.
    if (painted == dest) {
        Painted(dest);
    }
}

namespace {

// The pixels a one-pixel line may touch.
QRect LineBounds(const OverlayLine& line) {
    if (!line.Visible) {
        return {};
    }
    // Widened by a pixel each side so that the pen's pixels are covered in full.
    return QRect(QPoint(std::min(line.X1, line.X2), std::min(line.Y1, line.Y2)),
                 QPoint(std::max(line.X1, line.X2), std::max(line.Y1, line.Y2)))
        .adjusted(-1, -1, 1, 1);
}

bool SameLine(const OverlayLine& a, const OverlayLine& b) {
    return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Colour == b.Colour &&
           a.Visible == b.Visible;
}

}  // namespace

void ChartSurface::SetOverlay(int index, const OverlayLine& line) {
    // index counts from 1. A value outside the array makes at() throw std::out_of_range.
    OverlayLine& kept = overlays_.at(static_cast<std::size_t>(index) - 1);
    if (SameLine(kept, line)) {
        return;
    }
    // Both the old and the new bounds are repainted, so the image copy erases the old line where
    // it lay.
    const QRect changed = LineBounds(kept) | LineBounds(line);
    kept = line;
    MarkDrawn(changed.intersected(rect()));
    update(changed);
}

void ChartSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (image_.size() != size()) {
        // Before MatchSize has caught up with a resize, any part the image does not cover is shown
        // black.
        painter.fillRect(rect(), Qt::black);
    }
    // Source composition copies image pixels directly, without blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& area : event->region()) {
        const QRect shown = area.intersected(image_.rect());
        // In bands of under 65536 pixels, which Qt copies on this thread:
        // handing a larger copy to its thread pool costs more than the copy.
        const int band = std::max(1, 65535 / std::max(1, shown.width()));
        for (int y = shown.top(); y <= shown.bottom(); y += band) {
            const QRect part(shown.left(), y, shown.width(),
                             std::min(band, shown.bottom() + 1 - y));
            painter.drawImage(part.topLeft(), image_, part);
        }
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Only the painted region leaves drawn_, and what remains is kept as its bounding rectangle.
    drawn_ = (QRegion(drawn_) - event->region()).boundingRect();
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
    // Pointer positions are rounded to whole pixels before they are passed on.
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
    // Lets the handlers reset the pointer shape and the waterfall read-out when focus leaves.
    events_.SurfaceLostFocus();
}
