#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "chart/ChartGeometry.h"
#include "chart/ChartState.h"
#include "chart/ChartSurface.h"
#include "chart/WaterfallRenderer.h"
#include "utilities/FrequencyHz.h"

class Clock;
class QLabel;
class QScrollBar;
class QStatusBar;
class QTimer;

// The spectrum chart: the latest scan with peak hold above an optional
// waterfall of the scan history, with frequency, dB and time axes, a marker,
// the receiver line, history scrolling and playback positioning.
class ctlChartSpectrum : public QWidget, private ChartSurfaceEvents {
    Q_OBJECT

  public:
    explicit ctlChartSpectrum(Clock& clock, QWidget* parent = nullptr);
    ~ctlChartSpectrum() override;

    // Playback mode: the played records' times drive the waterfall and the
    // line clock stops. Every write empties the history.
    bool Playback() const { return s_.Playback; }
    void setPlayback(bool value);
    // Poll period of the scans in milliseconds (the line period in playback).
    std::int16_t Poll() const { return s_.Poll; }
    void setPoll(std::int16_t value) { s_.Poll = value; }
    // Whether a double-click may raise Changed.
    bool Enabled() const { return s_.Enabled; }
    void setEnabled(bool value) { s_.Enabled = value; }
    // A mouse button is held on the drawing surface.
    bool Active() const { return s_.Active; }
    // 0 spectrum only, 1 spectrum above the waterfall.
    std::int16_t DisplayType() const { return s_.DisplayType; }
    void setDisplayType(std::int16_t value);
    // Frequency of scan point 0, -5 MHz to 3.5 GHz; a change empties the history.
    FrequencyHz ScanStart() const { return s_.ScanStart; }
    void setScanStart(FrequencyHz value);
    // Frequency of the last scan point, -5 MHz to 3.5 GHz; a change empties the history.
    FrequencyHz ScanStop() const { return s_.ScanStop; }
    void setScanStop(FrequencyHz value);
    // Peak persistence in seconds; 0 or less holds peaks for ever.
    std::int32_t Timespan() const { return s_.Timespan; }
    void setTimespan(std::int32_t value) { s_.Timespan = value; }
    // Seconds per waterfall line when live; the stored lines are rescaled.
    std::int32_t Update() const { return s_.Update; }
    void setUpdate(std::int32_t value);
    // Hertz between two scan points, at least 500 Hz.
    FrequencyHz DataResolution() const { return s_.DataResolution; }
    // Scan points in the range: a scan with more levels than this is ignored.
    std::int32_t PointCount() const { return s_.PointCount; }
    void setDataResolution(FrequencyHz value);
    // Hertz per pixel column of the plots.
    FrequencyHz ScreenResolution() const { return s_.ScreenResolution; }
    // Takes a new scan of level bytes (one per scan point).
    void SetData(const QByteArray& arrD);
    // Peak hold on; switching it on starts the peaks afresh.
    bool Peak() const { return s_.Peak; }
    void setPeak(bool value);
    // Height of the dB axis.
    std::int16_t dBSpan() const { return s_.dBSpan; }
    void setdBSpan(std::int16_t value) { s_.dBSpan = value; }
    // dB at the bottom of the dB axis; the caller redraws with DrawAxes.
    std::int16_t dBStart() const { return s_.dBStart; }
    void setdBStart(std::int16_t value) { s_.dBStart = value; }
    // dB of level byte 0.
    std::int16_t dBOffset() const { return s_.dBOffset; }
    void setdBOffset(std::int16_t value) { s_.dBOffset = value; }
    // Waterfall colour scheme; a write rebuilds the colour table from the dB settings.
    std::int16_t Palette() const { return s_.Palette; }
    void setPalette(std::int16_t value);
    using QWidget::setPalette;
    // Marker shown; switching it puts the marker on the receiver frequency.
    bool MarkerEn() const { return s_.MarkerEn; }
    void setMarkerEn(bool bValue);
    // Frequency under the marker.
    FrequencyHz MarkerFreq() const { return s_.MarkerFreq; }
    // Receiver frequency, drawn as the receiver line; also moves the marker there.
    FrequencyHz RXFreq() const { return s_.RXFreq; }
    void setRXFreq(FrequencyHz Freq);
    // Height of the split between the panes as a fraction of the surface height.
    float SplitFraction() const { return s_.SplitFraction; }
    void setSplitFraction(float val);

    // Redraws frames, scales and labels and places the receiver line and marker.
    void DrawAxes();
    // Ages the peaks and draws the trace, peak dots, marker and waterfall.
    void Refresh();
    // Feeds the played record's time text to the waterfall clock.
    void SetPlaybackTime(const QString& value);
    // Moves the played row n lines towards newer lines (negative: older);
    // false when it was already at the end it was asked to pass.
    bool Rewind(std::int16_t n);

  signals:
    // A double-click asked to tune to the marker; Control is always 0.
    void Changed(int Control);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend struct ChartProbe;

    ChartGeometry Geometry(ChartGeometry::Use use = ChartGeometry::Use::Drawing) const;
    void UserControl_Resize();
    // How soon a redraw reaches the screen: handlers that return to the event
    // loop straight away leave the paint to it.
    enum class Showing { Now, WhenIdle };
    // DrawAxes followed by Refresh, without clearing what Refresh paints over.
    void Redraw(Showing showing = Showing::Now);
    void DrawAxesAndKeep(bool keepInteriors);
    void RecalcPoints();
    void UpdateScreenResolution();
    void ClearHistory();

    // Axes.
    void DrawSpectrumFrame(const ChartGeometry& g);
    void DrawDbScale(const ChartGeometry& g);
    void DrawWaterfallFrame(const ChartGeometry& g);
    void DrawTimeTicks(const ChartGeometry& g, int interval, int tickLength, bool labelled);
    bool DrawFrequencyScale(const ChartGeometry& g);
    void PlaceReceiverLine(const ChartGeometry& g);
    void PlaceMarkerOnAxes(const ChartGeometry& g);

    // Trace and waterfall.
    // Refresh up to showing the surface; false when the surface is to be left
    // as it is.
    bool DrawData();
    void AgePeaks();
    void DrawTrace(const ChartGeometry& g);
    void DrawWaterfall(const ChartGeometry& g);

    // Line clock and history.
    float LinePeriod() const;
    void Timer1_Timer();
    void AdvanceWaterfall(float t);
    void UpdateScrollBar();
    void VScroll1_Change(int value);
    void VScroll1_Scroll(int value);
    int WaterfallPaneHeight() const;
    QString WaterfallReadout() const;
    // Renews the waterfall tool tip, also the one on screen, for the resting pointer.
    void RenewWaterfallTip();

    // Pointer.
    void UpdateMarkerLabel();
    void CentreLabelOn(int x, int low, int high);
    void SurfaceMouseDown(Qt::MouseButton button, int x, int y) override;
    void SurfaceMouseMove(Qt::MouseButtons buttons, int x, int y) override;
    void SurfaceMouseUp(Qt::MouseButton button, int x, int y) override;
    void SurfaceDblClick() override;
    void SurfaceLostFocus() override;

    Clock& clock_;
    ChartState s_;
    ChartSurface* Picture1 = nullptr;
    QLabel* lblMarker = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QTimer* Timer1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusPanel1_ = nullptr;
    WaterfallRenderer waterfallRenderer_;
    // Per plot column: the rows of the trace level and of the peak level.
    std::vector<int> traceRows_;
    std::vector<int> peakRows_;
    bool inTick_ = false;
    // Where the pointer last moved over the waterfall, on the drawing surface.
    QPoint waterfallPointer_;
};
