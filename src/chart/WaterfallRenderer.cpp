/*
 * Keeps an RGB32 copy of the visible waterfall pane between Draw calls, its rows in a ring so
 * scrolling only moves an origin. Draw renders every row when size, width, image generation or a
 * move of a whole pane demands it; otherwise it rotates the ring, renders the rows that came into
 * view or changed, and copies only those to the surface.
 */
#include "chart/WaterfallRenderer.h"

#include <algorithm>
#include <cstring>

#include "chart/Bitmap8.h"

// Origin and row are both below the height, so one wrap suffices: origin 7, row 5, height 10 gives
// 2.
int WaterfallRenderer::Stored(int row) const {
    const int stored = paneOrigin_ + row;
    return stored >= pane_.height() ? stored - pane_.height() : stored;
}

void WaterfallRenderer::RenderRows(const Bitmap8& image, int first, int end) {
    // The pane keeps its rows in a ring; a range may wrap once.
    while (first < end) {
        const int stored = Stored(first);
        const int count = std::min(end - first, pane_.height() - stored);
        image.Render(&pane_, 0, stored, pane_.width(), count, 0, srcTop_ + first, srcWidth_, count);
        first += count;
    }
}

void WaterfallRenderer::MoveRows(int by) {
    const int height = pane_.height();
    // Content moving down by `by` moves the origin back; the double modulo keeps it non-negative
    // since % can be negative: origin 2, by 3, height 10 gives 9.
    paneOrigin_ = ((paneOrigin_ - by) % height + height) % height;
}

void WaterfallRenderer::CopyRows(QImage& surface, int first, int end) const {
    const int left = std::max(dest_.left(), 0);
    const int right = std::min(dest_.left() + dest_.width(), surface.width());
    if (left >= right) {
        return;
    }
    // RGB32 pixels take four bytes; columns and rows outside the surface are skipped.
    const auto bytes = static_cast<std::size_t>(right - left) * 4;
    for (int row = first; row < end; ++row) {
        const int y = dest_.top() + row;
        if (y < 0 || y >= surface.height()) {
            continue;
        }
        std::memcpy(
            surface.scanLine(y) + static_cast<std::size_t>(left) * 4,
            pane_.constScanLine(Stored(row)) + static_cast<std::size_t>(left - dest_.left()) * 4,
            bytes);
    }
}

QRect WaterfallRenderer::Draw(Bitmap8& image, QImage& surface, std::uint64_t surfaceGeneration,
                              const QRect& dest, std::int32_t srcTop, std::int32_t srcWidth) {
    const Bitmap8::RowRange changed = image.TakeChangedRows();
    const int height = dest.height();
    if (dest.width() <= 0 || !image.SourceInside(0, srcTop, srcWidth, height)) {
        valid_ = false;
        return {};
    }

    // Where the rows drawn last time are now: the history scrolled down under
    // them and the view may have moved.
    std::int64_t moveBy = 0;
    bool full = !valid_ || dest.size() != pane_.size() || srcWidth != srcWidth_ ||
                image.Generation() != imageGeneration_;
    if (!full) {
        // New history rows push old ones down and a view moved down pulls them up: 3 new lines
        // with srcTop unchanged give 3, with srcTop also up by 3 give 0.
        moveBy = static_cast<std::int64_t>(srcTop_) +
                 static_cast<std::int64_t>(image.ScrolledRows() - scrolledRows_) - srcTop;
        full = moveBy >= height || moveBy <= -height;
    }
    const bool surfaceLost = surfaceGeneration != surfaceGeneration_ || dest != dest_;
    dest_ = dest;
    srcTop_ = srcTop;
    srcWidth_ = srcWidth;
    imageGeneration_ = image.Generation();
    scrolledRows_ = image.ScrolledRows();
    surfaceGeneration_ = surfaceGeneration;
    valid_ = true;

    if (full) {
        if (pane_.size() != dest.size()) {
            pane_ = QImage(dest.size(), QImage::Format_RGB32);
        }
        paneOrigin_ = 0;
        RenderRows(image, 0, height);
        CopyRows(surface, 0, height);
        return dest;
    }
    const int by = static_cast<int>(moveBy);
    MoveRows(by);
    if (by > 0) {
        RenderRows(image, 0, by);
    } else if (by < 0) {
        RenderRows(image, height + by, height);
    }
    int first = height;
    int end = 0;
    if (changed.First <= changed.Last) {
        first = std::clamp(changed.First - srcTop, 0, height);
        end = std::clamp(changed.Last - srcTop + 1, 0, height);
        RenderRows(image, first, end);
    }
    // After a move or a lost surface every row is copied; otherwise only the changed rows, and
    // just those are returned as painted.
    if (surfaceLost || by != 0) {
        CopyRows(surface, 0, height);
        return dest;
    }
    CopyRows(surface, first, end);
    if (first >= end) {
        return {};
    }
    return {dest.left(), dest.top() + first, dest.width(), end - first};
}
