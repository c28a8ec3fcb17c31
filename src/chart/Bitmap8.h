#pragma once

#include <QList>
#include <QRgb>
#include <cstdint>
#include <vector>

class QImage;

// An off-screen 8-bit image: one byte per pixel, each an index into a
// 256-entry colour table. Rows run top-down; row 0 is first in memory and
// every row is padded to a multiple of four bytes.
class Bitmap8 {
  public:
    // Fills every pixel byte with 0.
    void Clear();
    // Moves the content X columns right and Y rows down; the opened columns
    // and rows keep their old pixels. Zero, negative or too large amounts
    // leave the image as it is.
    void Scroll(std::int16_t X, std::int16_t Y);
    // Stretched copy of the source rectangle onto the destination rectangle of
    // hDestDC (clipped to it), each destination row taken from its nearest
    // source row. Widening blends neighbouring columns linearly; narrowing
    // averages every source column a destination column covers, weighted by
    // how much of it falls inside, so that no column is lost. Draws nothing
    // without a destination or when the source rectangle does not lie inside
    // the image.
    void Render(QImage* hDestDC, std::int32_t X, std::int32_t Y, std::int32_t nWidth,
                std::int32_t nHeight, std::int32_t SrcX, std::int32_t SrcY, std::int32_t SrcWidth,
                std::int32_t SrcHeight) const;
    // Rescales the content vertically about the top row by scalefactor (> 0):
    // above 1 the top rows are stretched over the image, below 1 the whole
    // image is compressed into its top rows and the rest is zeroed.
    void Resize(float scalefactor);
    // Makes a new SizeX x SizeY image, all bytes 0, with a grey colour table;
    // returns its handle (0 when the size is not positive).
    std::int32_t Create(std::int32_t SizeX, std::int32_t SizeY);
    // Frees the image.
    void Destroy();

    // The pixel byte at (X, Y); 0 outside the image.
    std::uint8_t data(std::int32_t X, std::int32_t Y) const;
    // Sets the pixel byte at (X, Y); a pixel outside the image is ignored.
    void setData(std::int32_t X, std::int32_t Y, std::uint8_t vData);

    // Stored only.
    std::int16_t Group() const { return group_; }
    void setGroup(std::int16_t vData) { group_ = vData; }

    // Colour-table entry Idx as red + 256 green + 65536 blue; an index outside
    // 0 to 255 throws std::out_of_range and changes nothing.
    std::uint32_t Palette(std::int16_t Idx) const;
    void setPalette(std::int16_t Idx, std::uint32_t vData);

    // Non-zero while the image exists.
    std::int32_t hDC() const { return handle_; }
    std::int32_t hBitmap() const { return handle_; }

    std::int32_t SizeX() const { return sizeX_; }
    std::int32_t SizeY() const { return sizeY_; }
    // Bytes per row: SizeX rounded up to a multiple of four.
    std::int32_t Stride() const { return stride_; }
    // Bytes of the whole image, padding included.
    std::int64_t ImageSize() const { return static_cast<std::int64_t>(pixels_.size()); }
    // Row y's first byte, for writing that row; rows are Stride() bytes apart.
    std::uint8_t* Row(std::int32_t y) {
        MarkChanged(y, y);
        return pixels_.data() + Offset(y);
    }
    const std::uint8_t* Row(std::int32_t y) const { return pixels_.data() + Offset(y); }

    // Whether a source rectangle lies inside the image, as Render requires.
    bool SourceInside(std::int32_t SrcX, std::int32_t SrcY, std::int32_t SrcWidth,
                      std::int32_t SrcHeight) const;

    // Change tracking for a renderer that keeps rendered rows between calls.
    // Generation changes whenever any row may look different (a new image,
    // clearing, rescaling, a colour change, a sideways scroll); ScrolledRows
    // counts the rows scrolled down so far.
    std::uint64_t Generation() const { return generation_; }
    std::uint64_t ScrolledRows() const { return scrolledRows_; }
    // The rows written since the previous call, in today's row numbers (empty
    // when First > Last); the range is then forgotten.
    struct RowRange {
        std::int32_t First;
        std::int32_t Last;
    };
    RowRange TakeChangedRows();

  private:
    // Rows are kept in a ring so that scrolling down moves no pixels: row y
    // lies origin_ rows further on, wrapping at the end.
    std::size_t Offset(std::int32_t y) const {
        std::int32_t physical = origin_ + y;
        if (physical >= sizeY_) {
            physical -= sizeY_;
        }
        return static_cast<std::size_t>(physical) * static_cast<std::size_t>(stride_);
    }
    // Puts row 0 first in memory again.
    void Unwind();
    void MarkChanged(std::int32_t first, std::int32_t last);
    void StretchRows(std::int32_t srcRows, std::int32_t dstRows);
    void ZeroRowsFrom(std::int32_t firstRow);

    std::vector<std::uint8_t> pixels_;
    // How one destination column of Render is made from source columns:
    // widening, from the column First and its right neighbour weighted
    // Weights[0] / 256; narrowing, from Count columns from First on, weighted
    // by Weights[0..Count) over the destination column's width in source units.
    struct ColumnRecipe {
        std::int32_t First;
        std::int32_t Count;
        std::size_t Weights;
    };
    void PlanWidening(std::int32_t X, std::int32_t nWidth, std::int32_t SrcX, std::int32_t SrcWidth,
                      int firstX, int endX) const;
    void PlanNarrowing(std::int32_t X, std::int32_t nWidth, std::int32_t SrcX,
                       std::int32_t SrcWidth, int firstX, int endX) const;

    // Scratch space of Render, kept so that drawing allocates nothing.
    mutable std::vector<ColumnRecipe> renderColumns_;
    mutable std::vector<std::uint32_t> renderWeights_;
    mutable std::vector<QRgb> rowColours_;
    std::vector<std::uint8_t> scrollScratch_;
    QList<QRgb> colourTable_;
    std::int32_t sizeX_ = 0;
    std::int32_t sizeY_ = 0;
    std::int32_t stride_ = 0;
    std::int32_t handle_ = 0;
    std::int32_t origin_ = 0;
    std::int16_t group_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t scrolledRows_ = 0;
    RowRange changed_{1, 0};
};
