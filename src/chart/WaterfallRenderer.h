#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

class Bitmap8;

// Draws the visible part of the waterfall history, one image row per pixel
// row, and keeps the drawn pane between calls: rows that only moved are moved,
// and only rows whose history changed are drawn again.
class WaterfallRenderer {
  public:
    // Draws image rows srcTop onward, columns 0 to srcWidth - 1, stretched
    // across dest of the surface. surfaceGeneration changes whenever the
    // surface lost what was drawn on it. Draws nothing when the source does
    // not lie inside the image. Returns the part of dest that was painted.
    QRect Draw(Bitmap8& image, QImage& surface, std::uint64_t surfaceGeneration, const QRect& dest,
               std::int32_t srcTop, std::int32_t srcWidth);

  private:
    // Where pane row `row` is kept in pane_.
    int Stored(int row) const;
    void RenderRows(const Bitmap8& image, int first, int end);
    void MoveRows(int by);
    void CopyRows(QImage& surface, int first, int end) const;

    QImage pane_;
    int paneOrigin_ = 0;
    bool valid_ = false;
    QRect dest_;
    std::int32_t srcTop_ = 0;
    std::int32_t srcWidth_ = 0;
    std::uint64_t imageGeneration_ = 0;
    std::uint64_t scrolledRows_ = 0;
    std::uint64_t surfaceGeneration_ = 0;
};
