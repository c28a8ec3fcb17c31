// The waterfall line clock, the history scroll bar and playback positioning.
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "chart/ScreenPointer.h"
#include "chart/ctlChartSpectrum.h"
#include "utilities/Clock.h"
#include "utilities/GeneralUtilities.h"
#include "utilities/LocaleTime.h"
#include "utilities/Rounding.h"

using GeneralUtilities::TimeDiff;

namespace {

// std::fmod keeps the sign of t, so a negative result gets a day added: -30 gives 86370, and
// 86400.5 gives 0.5.
float WrapDay(double t) {
    double wrapped = std::fmod(t, 86400.0);
    if (wrapped < 0) {
        wrapped += 86400.0;
    }
    return static_cast<float>(wrapped);
}

// Seconds of the day in a time text; 0 when the text is not a time.
float ParseTimeOfDay(const QString& text) {
    const QString trimmed = text.trimmed();
    const QTime time = LocaleTime::ReadTime(trimmed, QLocale());
    if (!time.isValid()) {
        return 0;
    }
    return static_cast<float>(time.msecsSinceStartOfDay()) / 1000.0f;
}

// Holds the flag true for its lifetime and clears it on any exit from the scope, so a tick
// arriving while one still runs returns at once.
class TickGuard {
  public:
    explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TickGuard() { flag_ = false; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

  private:
    bool& flag_;
};

}  // namespace

// Seconds per waterfall line: one poll in playback (Poll 500 gives 0.5), otherwise Update seconds.
float ctlChartSpectrum::LinePeriod() const {
    return s_.Playback ? static_cast<float>(s_.Poll) / 1000.0f : static_cast<float>(s_.Update);
}

void ctlChartSpectrum::Timer1_Timer() {
    if (inTick_ || s_.PointCount == 0) {
        return;
    }
    const TickGuard guard(inTick_);
    const float now = clock_.SecondsOfDay();
    const float period = LinePeriod();
    if (period <= 0) {
        return;
    }
    // A due time over 600 s off one way, or more than a period the other, counts as a clock jump:
    // the history is dropped and the next line set to the first multiple of the period after now,
    // e.g. 1234.5 at period 10 gives 1240.
    const float d = TimeDiff(s_.NextLineTime, now);
    if (d > 600.0f || d < -period) {
        ClearHistory();
        s_.NextLineTime = WrapDay((std::floor(static_cast<double>(now) / period) + 1.0) * period);
    }
    AdvanceWaterfall(now);
}

// Makes each line due by t: a pass scrolls the history one row, moves NextLineTime on by a period
// and, in the waterfall view, schedules a repaint; a negative TimeDiff ends the loop.
void ctlChartSpectrum::AdvanceWaterfall(float t) {
    const float period = LinePeriod();
    if (period <= 0) {
        return;
    }
    // Each pass ends at least one period; the cap only guards against a period
    // too small to move a single-precision time of day.
    for (int pass = 0; pass < 64; ++pass) {
        const float d = TimeDiff(s_.NextLineTime, t);
        if (d < 0) {
            break;
        }
        if (d > 10.0f * period) {
            // A long gap: the missed periods become empty lines in one go.
            const auto k = static_cast<std::int32_t>(std::min<double>(
                std::floor(static_cast<double>(d) / period - 0.5), s_.ImageHeight - 1));
            // E.g. d 35 s at period 2 gives k = floor(17.5 - 0.5) = 17 blank rows; the due time
            // falls back to the last multiple at or before t, so the ordinary pass below still
            // makes the current line.
            s_.NextLineTime = WrapDay(std::floor(static_cast<double>(t) / period) * period);
            if (k > 0) {
                s_.WaterfallImage.Scroll(0, static_cast<std::int16_t>(k));
                for (std::int32_t row = 0; row < k; ++row) {
                    std::fill_n(s_.WaterfallImage.Row(row), s_.ImageWidth, std::uint8_t{0});
                }
                s_.LineCount = std::min(s_.LineCount + k, s_.ImageHeight);
                // A view scrolled back moves with the history so the same lines stay on screen; at
                // offset 0 it keeps following the newest line.
                if (s_.ScrollOffset > 0 && s_.ScrollOffset < s_.LineCount) {
                    s_.ScrollOffset += k;
                }
            }
        }
        s_.WaterfallImage.Scroll(0, 1);
        // Row 0 is blanked only while LinePending shows no SetData since the previous line, or in
        // playback, and only under the TimeDiff test against a bound two polls after the last
        // data; Poll 500 puts it 1 s after LastDataTime.
        const float silentAfter =
            static_cast<float>(s_.LastDataTime) + 2.0f * static_cast<float>(s_.Poll) / 1000.0f;
        if ((s_.LinePending || s_.Playback) && TimeDiff(t, silentAfter) < 0) {
            std::fill_n(s_.WaterfallImage.Row(0), s_.ImageWidth, std::uint8_t{0});
        }
        // The next SetData clears row 0 and then keeps each column's highest level, so a line
        // holds the peaks of its period.
        s_.LinePending = true;
        if (s_.LineCount < s_.ImageHeight) {
            ++s_.LineCount;
            const float paneRows =
                (1.0f - s_.SplitFraction) * static_cast<float>(Picture1->height()) -
                s_.WaterfallGap - s_.BottomMargin;
            // The bar matters only once the history outgrows the pane; UpdateScrollBar hides it
            // until then.
            if (paneRows < static_cast<float>(s_.LineCount)) {
                UpdateScrollBar();
            }
        }
        if (s_.ScrollOffset > 0 && s_.ScrollOffset < s_.LineCount) {
            ++s_.ScrollOffset;
            UpdateScrollBar();
        }
        const float previous = s_.NextLineTime;
        s_.NextLineTime = WrapDay(static_cast<double>(s_.NextLineTime) + period);
        if (s_.DisplayType == 1) {
            // A line comes from the clock's tick, which returns to the event
            // loop at once, or from a played record, which the caller then
            // refreshes: the paint need not happen here.
            Redraw(Showing::WhenIdle);
            if (s_.PointerOverWaterfall) {
                ScreenPointer::Set(std::nullopt);
                RenewWaterfallTip();
            }
        }
        // A period too small to change the single-precision due time would only repeat the same
        // line.
        if (s_.NextLineTime == previous) {
            break;
        }
    }
}

QString ctlChartSpectrum::WaterfallReadout() const {
    QString text =
        GeneralUtilities::FormatFrequency(s_.ScanStart + s_.DataResolution * s_.PointerPoint);
    // A position outside the stored image has no level to read.
    if (s_.PointerPoint < 0 || s_.PointerPoint >= s_.WaterfallImage.SizeX() || s_.PointerRow < 0 ||
        s_.PointerRow >= s_.WaterfallImage.SizeY()) {
        return text;
    }
    // E.g. a stored 40 with dBOffset -120 reads -80 dB.
    const int level = s_.WaterfallImage.data(s_.PointerPoint, s_.PointerRow) + s_.dBOffset;
    return text + QStringLiteral(", ") + QString::number(level) + QStringLiteral(" dB");
}

int ctlChartSpectrum::WaterfallPaneHeight() const {
    const int h = Picture1->height();
    const auto splitY = Rounding::HalfEven(static_cast<double>(h) * s_.SplitFraction);
    // E.g. height 400, fraction 0.5, margin 20, gap 10: 400 - 200 - 20 - 10 = 170 rows.
    return static_cast<int>(
        Rounding::HalfEven(static_cast<double>(h - splitY - s_.BottomMargin - s_.WaterfallGap)));
}

void ctlChartSpectrum::UpdateScrollBar() {
    const int paneH = WaterfallPaneHeight();
    if (paneH < 1 || s_.LineCount <= paneH || s_.DisplayType != 1) {
        VScroll1->hide();
        return;
    }
    const auto splitY = static_cast<int>(
        Rounding::HalfEven(static_cast<double>(Picture1->height()) * s_.SplitFraction));
    VScroll1->setGeometry(Picture1->width() - s_.RightMargin, splitY + s_.WaterfallGap + 2,
                          s_.RightMargin - 2, paneH + 1);
    VScroll1->show();
    // 300 lines in 170 rows give values 0 to 130 with a page of 170; the offset is clamped first
    // so s_ matches what the bar shows.
    const int maximum = s_.LineCount - paneH;
    s_.ScrollOffset = std::clamp(s_.ScrollOffset, 0, maximum);
    const int offset = s_.ScrollOffset;
    VScroll1->setMaximum(maximum);
    VScroll1->setPageStep(paneH);
    VScroll1->setValue(offset);
    VScroll1->update();
}

void ctlChartSpectrum::VScroll1_Change(int value) {
    s_.ScrollOffset = value;
    Redraw(Showing::WhenIdle);
}

void ctlChartSpectrum::VScroll1_Scroll(int value) {
    // As UpdateScrollBar makes maximum plus page equal LineCount, the scaling leaves the value
    // unchanged unless LineCount moved since: 65 of 300 stays 65.
    const int range = VScroll1->maximum() + VScroll1->pageStep();
    if (range > 0) {
        s_.ScrollOffset = static_cast<std::int32_t>(
            Rounding::HalfEven(static_cast<double>(value) / range * s_.LineCount));
    }
    Redraw(Showing::WhenIdle);
}

void ctlChartSpectrum::SetPlaybackTime(const QString& value) {
    statusPanel1_->setText(value);
    // Unreadable text gives 0. With no history the due time is the play time, so the first call
    // makes a line at once.
    s_.PlaybackTime = ParseTimeOfDay(value);
    if (s_.LineCount == 0) {
        s_.NextLineTime = s_.PlaybackTime;
    }
    AdvanceWaterfall(s_.PlaybackTime);
}

// Negative n steps to older rows, positive n to newer; at the oldest or newest row PlayRow is
// pinned and false returned.
bool ctlChartSpectrum::Rewind(std::int16_t n) {
    if (n == 0) {
        return true;
    }
    const std::int32_t oldest = std::max(s_.LineCount - 1, 0);
    if (n < 0) {
        if (s_.PlayRow >= s_.LineCount - 1) {
            s_.PlayRow = oldest;
            return false;
        }
        s_.PlayRow = std::min(s_.PlayRow - n, oldest);
        const auto points = static_cast<std::ptrdiff_t>(std::max(0, s_.PointCount));
        // Held peaks from newer rows would otherwise show over the older scan.
        std::fill(s_.PeakData.begin(), s_.PeakData.begin() + points, std::uint8_t{0});
        std::fill(s_.PeakAge.begin(), s_.PeakAge.begin() + points, 0);
    } else {
        if (s_.PlayRow <= 0) {
            s_.PlayRow = 0;
            return false;
        }
        s_.PlayRow = std::max(s_.PlayRow - n, 0);
    }
    const std::int32_t columns = std::min(s_.PointCount, s_.ImageWidth);
    for (std::int32_t i = 0; i < columns; ++i) {
        s_.TraceData[static_cast<std::size_t>(i)] = s_.WaterfallImage.data(i, s_.PlayRow);
    }
    const ChartGeometry g = Geometry();
    const std::int32_t rows = g.WaterfallBottom - g.WaterfallTop;
    // The view centres on the played row within the history: PlayRow 100 in 60 rows gives 70,
    // capped at LineCount - rows.
    s_.ScrollOffset = static_cast<std::int32_t>(Rounding::HalfEven(s_.PlayRow - rows / 2.0));
    if (s_.ScrollOffset > s_.LineCount - rows) {
        s_.ScrollOffset = s_.LineCount - rows;
    }
    s_.ScrollOffset = std::max(s_.ScrollOffset, 0);
    Redraw();
    UpdateScrollBar();
    return true;
}
