#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

// A strip that shows one waterfall palette from its lowest level at the left
// to its highest at the right. It keeps its drawing in a backing image, which
// is redrawn only when a palette is shown or the strip changes size.
class PalettePreview : public QWidget {
    Q_OBJECT

  public:
    explicit PalettePreview(QWidget* parent = nullptr);

    // Draws the given palette across the whole strip.
    void ShowPalette(std::int16_t palette);
    // The backing image, one pixel per screen pixel of the strip.
    const QImage& Image() const { return image_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Redraw();

    QImage image_;
    std::int16_t palette_ = 0;
    bool hasPalette_ = false;
};
