/*
 * Paints a palette as a left-to-right gradient into a backing image the size of the widget. The
 * constructor, ShowPalette and resizeEvent all rebuild that image through Redraw, and paintEvent
 * only copies it to the screen.
 */
#include "main_window/dialogs/PalettePreview.h"

#include <QPainter>
#include <algorithm>

#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

PalettePreview::PalettePreview(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Redraw();
}

QSize PalettePreview::sizeHint() const {
    return {128, 16};
}

void PalettePreview::ShowPalette(std::int16_t palette) {
    palette_ = palette;
    hasPalette_ = true;
    Redraw();
}

void PalettePreview::Redraw() {
    // The 1-pixel floor keeps the image valid before the widget has been given a size.
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.fill(Qt::white);
    if (hasPalette_) {
        for (int x = 0; x < w; ++x) {
            // Column x maps to level 255/w·x, rounded half to even. With w = 128, column 64 gives
            // 127.5, which rounds to 128, and the last column gives 253, so 255 itself is not
            // reached.
            const auto level = static_cast<std::uint8_t>(Rounding::HalfEven(255.0 / w * x));
            const std::uint32_t colour = GeneralUtilities::PaletteColour(level, palette_);
            const QRgb pixel = qRgb(GeneralUtilities::Red(colour), GeneralUtilities::Green(colour),
                                    GeneralUtilities::Blue(colour));
            for (int y = 0; y < h; ++y) {
                image_.setPixel(x, y, pixel);
            }
        }
    }
    update();
}

void PalettePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void PalettePreview::resizeEvent(QResizeEvent*) {
    Redraw();
}
