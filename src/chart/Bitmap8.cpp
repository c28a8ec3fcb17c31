/*
 * Implements the 8-bit indexed image. Pixel bytes live in one vector whose rows form a ring
 * starting at origin_, so a downward scroll moves origin_ and copies only the opened rows. Writes
 * through setData or the writable Row widen the changed-row range, and scrolls shift it; other
 * changes to how rows look bump the generation instead. Render maps index bytes through the colour
 * table into a 32-bit image, resampling columns from a plan built on each call and picking rows by
 * nearest neighbour. Resize unwinds the ring and stretches rows in passes of at most eight times.
 */
#include "chart/Bitmap8.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "utilities/Rounding.h"

namespace {

// Red is the low byte, green the next and blue the third; e.g. 255 is pure red.
QRgb FromColour(std::uint32_t bgr) {
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// The inverse of FromColour; alpha is dropped.
std::uint32_t ToColour(QRgb rgb) {
    return static_cast<std::uint32_t>(qRed(rgb)) | (static_cast<std::uint32_t>(qGreen(rgb)) << 8) |
           (static_cast<std::uint32_t>(qBlue(rgb)) << 16);
}

void CheckIndex(std::int16_t idx) {
    if (idx < 0 || idx > 255) {
        throw std::out_of_range("colour table index out of range");
    }
}

}  // namespace

std::int32_t Bitmap8::Create(std::int32_t SizeX, std::int32_t SizeY) {
    Destroy();
    if (SizeX <= 0 || SizeY <= 0) {
        return 0;
    }
    sizeX_ = SizeX;
    sizeY_ = SizeY;
    // E.g. SizeX 10 gives a stride of 12.
    stride_ = (SizeX + 3) & ~3;
    pixels_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(SizeY), 0);
    origin_ = 0;
    colourTable_.resize(256);
    for (int i = 0; i < 256; ++i) {
        colourTable_[i] = qRgb(i, i, i);
    }
    // One object holds at most one image, so its handle is 1. The generation bump marks every row
    // as possibly new.
    handle_ = 1;
    ++generation_;
    return handle_;
}

void Bitmap8::Destroy() {
    pixels_.clear();
    // shrink_to_fit hands the memory back, not just the size.
    pixels_.shrink_to_fit();
    colourTable_.clear();
    sizeX_ = sizeY_ = stride_ = 0;
    origin_ = 0;
    handle_ = 0;
    ++generation_;
}

void Bitmap8::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    ++generation_;
}

void Bitmap8::MarkChanged(std::int32_t first, std::int32_t last) {
    // An empty range (First > Last) is replaced rather than merged, so the {1, 0} sentinel never
    // widens a real range.
    if (changed_.First > changed_.Last) {
        changed_ = {first, last};
        return;
    }
    changed_.First = std::min(changed_.First, first);
    changed_.Last = std::max(changed_.Last, last);
}

Bitmap8::RowRange Bitmap8::TakeChangedRows() {
    const RowRange taken = changed_;
    changed_ = {1, 0};
    return taken;
}

bool Bitmap8::SourceInside(std::int32_t SrcX, std::int32_t SrcY, std::int32_t SrcWidth,
                           std::int32_t SrcHeight) const {
    // Width and height must be at least 1 and end inside the image; e.g. in a 100-wide image SrcX
    // 90 allows SrcWidth up to 10.
    return handle_ != 0 && SrcX >= 0 && SrcX <= sizeX_ && SrcY >= 0 && SrcY <= sizeY_ &&
           SrcWidth > 0 && SrcWidth <= sizeX_ - SrcX && SrcHeight >= 1 &&
           SrcHeight <= sizeY_ - SrcY;
}

void Bitmap8::Scroll(std::int16_t X, std::int16_t Y) {
    // memmove, because each row's source and destination overlap; the leftmost X bytes keep their
    // old values.
    if (X > 0 && X < sizeX_) {
        for (std::int32_t y = 0; y < sizeY_; ++y) {
            std::uint8_t* row = Row(y);
            std::memmove(row + X, row, static_cast<std::size_t>(sizeX_ - X));
        }
        // Sideways moves are not kept as row ranges, so the generation records them.
        ++generation_;
    }
    if (Y > 0 && Y < sizeY_) {
        // Row 0 moves Y rows back in the ring; the opened rows then get the
        // bytes of the rows they used to be.
        const std::size_t rowBytes = static_cast<std::size_t>(stride_);
        // Rows 0 to Y-1 are saved first, because moving the origin changes which bytes Offset maps
        // them to.
        scrollScratch_.resize(rowBytes * static_cast<std::size_t>(Y));
        for (std::int32_t y = 0; y < Y; ++y) {
            std::memcpy(scrollScratch_.data() + rowBytes * static_cast<std::size_t>(y),
                        pixels_.data() + Offset(y), rowBytes);
        }
        // E.g. sizeY_ 100, origin_ 0 and Y 3 give origin_ 97. Old row 0 becomes row 3, and the
        // copy below puts old rows 0-2's bytes into the new rows 0-2, at physical rows 97-99.
        origin_ -= Y;
        if (origin_ < 0) {
            origin_ += sizeY_;
        }
        for (std::int32_t y = 0; y < Y; ++y) {
            std::memcpy(pixels_.data() + Offset(y),
                        scrollScratch_.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
        }
        // Only grows, one count per row scrolled down.
        scrolledRows_ += static_cast<std::uint64_t>(Y);
        // Tracked rows move down with the content, and rows pushed past the bottom drop out. E.g.
        // with sizeY_ 100, range 95-99 becomes 98-99 after Y 3, and a range pushed out entirely
        // becomes empty.
        if (changed_.First <= changed_.Last) {
            changed_.First += Y;
            changed_.Last = std::min(changed_.Last + Y, sizeY_ - 1);
            if (changed_.First > changed_.Last) {
                changed_ = {1, 0};
            }
        }
        // The opened rows keep old bytes, which are new content at their place.
        MarkChanged(0, Y - 1);
    }
}

void Bitmap8::Render(QImage* hDestDC, std::int32_t X, std::int32_t Y, std::int32_t nWidth,
                     std::int32_t nHeight, std::int32_t SrcX, std::int32_t SrcY,
                     std::int32_t SrcWidth, std::int32_t SrcHeight) const {
    // Only 32-bit destinations are drawn, since each output pixel is written as one QRgb.
    if (hDestDC == nullptr || hDestDC->depth() != 32) {
        return;
    }
    if (!SourceInside(SrcX, SrcY, SrcWidth, SrcHeight)) {
        return;
    }
    if (nWidth <= 0 || nHeight <= 0) {
        return;
    }
    // E.g. X -5 and nWidth 20 on a 10-wide destination draw columns 0-9. The 64-bit sums keep X +
    // nWidth from overflowing.
    const int firstX = std::max(X, 0);
    const int endX = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(X) + nWidth, hDestDC->width()));
    const int firstY = std::max(Y, 0);
    const int endY = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(Y) + nHeight, hDestDC->height()));
    if (firstX >= endX || firstY >= endY) {
        return;
    }

    // Equal widths take the widening path, where every weight comes out 0 and each column is
    // copied straight.
    const bool narrowing = SrcWidth > nWidth;
    if (narrowing) {
        PlanNarrowing(X, nWidth, SrcX, SrcWidth, firstX, endX);
    } else {
        PlanWidening(X, nWidth, SrcX, SrcWidth, firstX, endX);
    }
    const std::size_t columns = renderColumns_.size();
    const auto span = static_cast<std::uint32_t>(SrcWidth);
    // The extra slot repeats the last source colour, so widening can read left + 1 at the right
    // edge.
    rowColours_.resize(static_cast<std::size_t>(sizeX_) + 1);
    for (int y = firstY; y < endY; ++y) {
        // Each row is taken from the centre of destination row y - Y; e.g. nHeight 10 over
        // SrcHeight 5 maps rows 0 and 1 to source row 0, and rows 2 and 3 to row 1.
        const auto sy =
            static_cast<std::int32_t>((static_cast<std::int64_t>(y - Y) * 2 + 1) * SrcHeight /
                                      (2 * static_cast<std::int64_t>(nHeight)));
        const std::uint8_t* source = Row(SrcY + sy);
        for (std::int32_t x = SrcX; x < SrcX + SrcWidth; ++x) {
            rowColours_[static_cast<std::size_t>(x)] = colourTable_[source[x]];
        }
        rowColours_[static_cast<std::size_t>(SrcX + SrcWidth)] =
            rowColours_[static_cast<std::size_t>(SrcX + SrcWidth - 1)];
        auto* out = reinterpret_cast<QRgb*>(hDestDC->scanLine(y)) + firstX;
        if (narrowing) {
            for (std::size_t c = 0; c < columns; ++c) {
                const ColumnRecipe& recipe = renderColumns_[c];
                const QRgb* in = rowColours_.data() + recipe.First;
                const std::uint32_t* weight = renderWeights_.data() + recipe.Weights;
                // Starting at span / 2 rounds the division to nearest. The weights add up to span,
                // so each channel stays within 0-255.
                std::uint32_t red = span / 2;
                std::uint32_t green = span / 2;
                std::uint32_t blue = span / 2;
                for (std::int32_t k = 0; k < recipe.Count; ++k) {
                    red += static_cast<std::uint32_t>(qRed(in[k])) * weight[k];
                    green += static_cast<std::uint32_t>(qGreen(in[k])) * weight[k];
                    blue += static_cast<std::uint32_t>(qBlue(in[k])) * weight[k];
                }
                out[c] = qRgb(static_cast<int>(red / span), static_cast<int>(green / span),
                              static_cast<int>(blue / span));
            }
            continue;
        }
        for (std::size_t c = 0; c < columns; ++c) {
            const auto left = static_cast<std::size_t>(renderColumns_[c].First);
            const QRgb a = rowColours_[left];
            const QRgb b = rowColours_[left + 1];
            const std::uint32_t w = renderWeights_[c];
            // Red and blue blend together in the 0xFF00FF lanes and green on its own, with an
            // 8-bit weight; w 128 gives an even mix of a and b, and alpha is set opaque.
            const std::uint32_t rb =
                (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
            const std::uint32_t g =
                (((a & 0x00FF00u) * (256 - w) + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
            out[c] = 0xFF000000u | rb | g;
        }
    }
}

void Bitmap8::PlanWidening(std::int32_t X, std::int32_t nWidth, std::int32_t SrcX,
                           std::int32_t SrcWidth, int firstX, int endX) const {
    // Per destination column: the left source column and the weight (0-256)
    // of its right neighbour.
    const auto columns = static_cast<std::size_t>(endX - firstX);
    renderColumns_.resize(columns);
    renderWeights_.resize(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        const double dx = static_cast<double>(firstX + static_cast<int>(c) - X);
        // Centre-aligned and clamped at 0. E.g. SrcWidth 2 over nWidth 4: dx 0 gives sx 0, dx 1
        // gives 0.25 (weight 64), dx 2 gives 0.75 (weight 192), and dx 3 gives 1.25, which falls
        // to the case below.
        const double sx = std::max((dx + 0.5) * SrcWidth / nWidth - 0.5, 0.0);
        auto left = static_cast<std::int32_t>(sx);
        auto weight = static_cast<std::uint32_t>(std::lround((sx - left) * 256.0));
        // The last column has no right neighbour inside the source, so it is copied unblended.
        if (left >= SrcWidth - 1) {
            left = SrcWidth - 1;
            weight = 0;
        }
        renderColumns_[c] = ColumnRecipe{SrcX + left, 2, c};
        renderWeights_[c] = weight;
    }
}

void Bitmap8::PlanNarrowing(std::int32_t X, std::int32_t nWidth, std::int32_t SrcX,
                            std::int32_t SrcWidth, int firstX, int endX) const {
    // Measured in nWidth-ths of a source column, destination column dx covers
    // [dx SrcWidth, (dx + 1) SrcWidth) and source column i covers
    // [i nWidth, (i + 1) nWidth); a column's weight is the overlap, and the
    // weights of one destination column add up to SrcWidth.
    const auto columns = static_cast<std::size_t>(endX - firstX);
    renderColumns_.resize(columns);
    renderWeights_.clear();
    const std::int64_t n = nWidth;
    const std::int64_t s = SrcWidth;
    for (std::size_t c = 0; c < columns; ++c) {
        const std::int64_t dx = firstX + static_cast<std::int64_t>(c) - X;
        const std::int64_t from = dx * s;
        const std::int64_t to = from + s;
        // first rounds down and end rounds up, so partly covered columns at both sides count. E.g.
        // SrcWidth 5 over nWidth 2: dx 0 covers [0, 5) and takes columns 0-2 with weights 2, 2, 1,
        // which add up to 5.
        const std::int64_t first = from / n;
        const std::int64_t end = (to + n - 1) / n;
        renderColumns_[c] =
            ColumnRecipe{SrcX + static_cast<std::int32_t>(first),
                         static_cast<std::int32_t>(end - first), renderWeights_.size()};
        for (std::int64_t i = first; i < end; ++i) {
            const std::int64_t overlap = std::min(to, (i + 1) * n) - std::max(from, i * n);
            renderWeights_.push_back(static_cast<std::uint32_t>(overlap));
        }
    }
}

void Bitmap8::Unwind() {
    if (origin_ != 0) {
        // rotate brings the bytes at origin_ to the front, so Offset(y) is y * stride_ again, as
        // StretchRows' source copy and ZeroRowsFrom rely on.
        std::rotate(pixels_.begin(),
                    pixels_.begin() + static_cast<std::ptrdiff_t>(origin_) * stride_,
                    pixels_.end());
        origin_ = 0;
    }
}

void Bitmap8::StretchRows(std::int32_t srcRows, std::int32_t dstRows) {
    if (srcRows < 1 || dstRows < 1 || srcRows > sizeY_ || dstRows > sizeY_) {
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(stride_);
    // The source rows are copied first, because the output rows overwrite them in place.
    const std::vector<std::uint8_t> source(
        pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(rowBytes * srcRows));
    std::vector<std::uint32_t> sums(rowBytes);
    for (std::int32_t d = 0; d < dstRows; ++d) {
        std::uint8_t* out = Row(d);
        if (dstRows >= srcRows) {
            // Growing: each row takes the source row it falls on.
            const auto s =
                static_cast<std::int32_t>((static_cast<std::int64_t>(2 * d + 1) * srcRows) /
                                          (2 * static_cast<std::int64_t>(dstRows)));
            std::memcpy(out, source.data() + rowBytes * static_cast<std::size_t>(s), rowBytes);
            continue;
        }
        // Shrinking: each row is the mean of the source rows it covers.
        const auto first =
            static_cast<std::int32_t>(static_cast<std::int64_t>(d) * srcRows / dstRows);
        auto last = static_cast<std::int32_t>(static_cast<std::int64_t>(d + 1) * srcRows / dstRows);
        // Keeps count above zero.
        last = std::max(last, first + 1);
        std::fill(sums.begin(), sums.end(), 0u);
        for (std::int32_t s = first; s < last; ++s) {
            const std::uint8_t* in = source.data() + rowBytes * static_cast<std::size_t>(s);
            for (std::size_t x = 0; x < rowBytes; ++x) {
                sums[x] += in[x];
            }
        }
        const auto count = static_cast<std::uint32_t>(last - first);
        for (std::size_t x = 0; x < rowBytes; ++x) {
            // Adding count / 2 rounds the mean to nearest.
            out[x] = static_cast<std::uint8_t>((sums[x] + count / 2) / count);
        }
    }
}

void Bitmap8::ZeroRowsFrom(std::int32_t firstRow) {
    // A row at or past the bottom zeroes nothing; a negative one zeroes every row.
    firstRow = std::clamp(firstRow, 0, sizeY_);
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(firstRow) * stride_, pixels_.end(),
              std::uint8_t{0});
}

void Bitmap8::Resize(float scalefactor) {
    // No image, or a zero, negative, NaN or infinite factor, leaves everything as it is; NaN fails
    // the > test.
    if (handle_ == 0 || !(scalefactor > 0.0f) || !std::isfinite(scalefactor)) {
        return;
    }
    ++generation_;
    // StretchRows reads its source as the first bytes of pixels_, so the ring must start at row 0.
    Unwind();
    const std::int32_t h = sizeY_;
    if (scalefactor >= 1.0f) {
        // E.g. h 400 and factor 20: the first pass spreads 50 rows over 400 and leaves a factor of
        // 2.5, then the top 160 rows are spread over 400, so the top 20 rows end up filling the
        // image.
        while (scalefactor > 8.0f) {
            StretchRows(static_cast<std::int32_t>(Rounding::HalfEven(h / 8.0)), h);
            scalefactor /= 8.0f;
        }
        StretchRows(
            static_cast<std::int32_t>(Rounding::HalfEven(h / static_cast<double>(scalefactor))), h);
        return;
    }
    // E.g. h 400 and factor 0.05 give target 20: one pass shrinks 400 rows to 50 (factor now 0.4),
    // then 50 rows go to 20, and rows 20 onward are zeroed. A target of 0 skips the stretch and
    // zeroes the whole image.
    const auto target = static_cast<std::int32_t>(std::floor(static_cast<float>(h) * scalefactor));
    std::int32_t rows = h;
    float remaining = scalefactor;
    while (remaining < 1.0f / 8.0f) {
        const auto next = static_cast<std::int32_t>(Rounding::HalfEven(rows / 8.0));
        StretchRows(rows, next);
        rows = next;
        remaining *= 8.0f;
    }
    StretchRows(rows, target);
    ZeroRowsFrom(target);
}

std::uint8_t Bitmap8::data(std::int32_t X, std::int32_t Y) const {
    if (X < 0 || X >= sizeX_ || Y < 0 || Y >= sizeY_) {
        return 0;
    }
    return Row(Y)[X];
}

void Bitmap8::setData(std::int32_t X, std::int32_t Y, std::uint8_t vData) {
    if (X < 0 || X >= sizeX_ || Y < 0 || Y >= sizeY_) {
        return;
    }
    MarkChanged(Y, Y);
    pixels_[Offset(Y) + static_cast<std::size_t>(X)] = vData;
}

std::uint32_t Bitmap8::Palette(std::int16_t Idx) const {
    CheckIndex(Idx);
    // Before Create or after Destroy the table is empty: reads give 0 and writes are dropped,
    // though a bad index still throws first.
    if (colourTable_.isEmpty()) {
        return 0;
    }
    return ToColour(colourTable_[Idx]);
}

void Bitmap8::setPalette(std::int16_t Idx, std::uint32_t vData) {
    CheckIndex(Idx);
    if (colourTable_.isEmpty()) {
        return;
    }
    colourTable_[Idx] = FromColour(vData);
    // A colour change may alter any row, so only the generation records it.
    ++generation_;
}
