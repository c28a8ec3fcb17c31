#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class Bitmap8;
class WaterfallRenderer;

// Receives the pointer events of a ChartSurface.
class ChartSurfaceEvents {
  public:
    virtual ~ChartSurfaceEvents() = default;
    virtual void SurfaceMouseDown(Qt::MouseButton button, int x, int y) = 0;
    virtual void SurfaceMouseMove(Qt::MouseButtons buttons, int x, int y) = 0;
    virtual void SurfaceMouseUp(Qt::MouseButton button, int x, int y) = 0;
    virtual void SurfaceDblClick() = 0;
    virtual void SurfaceLostFocus() = 0;
};

// A text drawn on the surface since it was last cleared.
struct DrawnText {
    int X = 0;
    int Y = 0;
    int Right = 0;
    QString Text;
};

// A line laid over the drawing; moving it leaves the drawing untouched.
struct OverlayLine {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    QColor Colour = Qt::white;
    bool Visible = false;
};

// The chart's drawing surface: a kept image that drawing calls paint into and
// that every repaint shows, with three overlay lines above it. Colours are
// red + 256 green + 65536 blue.
class ChartSurface : public QWidget {
    Q_OBJECT

  public:
    explicit ChartSurface(ChartSurfaceEvents& events, QWidget* parent = nullptr);

    const QImage& Image() const { return image_; }
    // Gives the image the widget's size; the drawing is lost when it changes.
    void MatchSize();

    // Fills the image with black.
    void Clear();
    // Fills the image with black except the given rectangles, which stay
    // due for clearing until they are painted over whole or flushed.
    void ClearAround(const std::vector<QRect>& keep);
    void FlushPendingClear();
    // Sets the pixel of the first point and not that of the last point.
    void Line(int x1, int y1, int x2, int y2, std::uint32_t colour);
    void Point(int x, int y, std::uint32_t colour);
    // Vertical bars in the columns from x0 on, one per entry of levelRows: each
    // column is the line from (x, bottom) to (x, row) in below followed by the
    // line from (x, row) to (x, top) in above. Drawn row by row.
    void Bars(int x0, int top, int bottom, const std::vector<int>& levelRows, std::uint32_t below,
              std::uint32_t above);
    // Draws text with its top-left corner at (x, y); returns its right end.
    int Text(int x, int y, const QString& text, std::uint32_t colour);
    // The waterfall history, one image row per pixel row, stretched across dest.
    void DrawWaterfall(WaterfallRenderer& renderer, Bitmap8& bitmap, const QRect& dest, int srcTop,
                       int srcWidth);
    // The texts drawn since the last Clear, in drawing order.
    const QList<DrawnText>& Texts() const { return texts_; }
    // Puts what was drawn since it was last shown on the screen before
    // returning, so that it shows while the thread then blocks. Painting only
    // shows the kept image, so it never draws into it again.
    void ShowNow();
    // Lets the next paint show what was drawn; a later ShowNow shows it at once.
    void ShowWhenIdle();

    // Overlays 1 to 3: marker line, receiver line, played row.
    const OverlayLine& Overlay(int index) const { return overlays_.at(index - 1); }
    void SetOverlay(int index, const OverlayLine& line);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // A rectangle was painted over whole.
    void Painted(const QRect& area);
    void MarkDrawn(const QRect& area) { drawn_ |= area; }

    ChartSurfaceEvents& events_;
    QImage image_;
    QList<DrawnText> texts_;
    std::vector<QRect> pendingClear_;
    // Bounds of what was drawn since it was last shown.
    QRect drawn_;
    // Scratch space of Bars.
    std::vector<int> turnStart_;
    std::vector<int> turnFill_;
    std::vector<int> turnColumns_;
    // Changes whenever the image lost its drawing.
    std::uint64_t generation_ = 0;
    std::array<OverlayLine, 3> overlays_;
};
