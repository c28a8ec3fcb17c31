/*
 * Acts out changes made on the unit's own controls and checks the window's panels against the unit
 * afterwards. Apply draws one of twelve cases and edits the unit's Parameters in place, keeping
 * related fields together: receiver mode with receiver type, marker with centre or channel range,
 * samples with data mode. PanelDifference compares the frequency, data-mode and monitor-mode
 * panels with those Parameters in a fixed order and reports only the first mismatch. Both take
 * their randomness from the caller's generator, so a seeded run repeats.
 */
#include "FrontPanelChanges.h"

#include <QList>
#include <array>

#include "main_window/frmDisplay.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/UnitProtocol.h"
#include "utilities/GeneralUtilities.h"

namespace P = UnitProtocol;

namespace FrontPanelChanges {
namespace {

template <typename T>
T PickOther(std::mt19937& random, const QList<T>& choices, T current) {
    // Collects every entry that differs from current, so the result always changes the value when
    // the list offers another one; duplicate entries carry more weight.
    QList<T> others;
    for (const T& c : choices) {
        if (c != current) {
            others << c;
        }
    }
    // With an empty list, or one holding only current, current comes back unchanged.
    if (others.isEmpty()) {
        return current;
    }
    return others[std::uniform_int_distribution<int>(0,
                                                     static_cast<int>(others.size()) - 1)(random)];
}

// Inclusive at both ends, as std::uniform_int_distribution is.
int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Frequencies on a 12.5 kHz grid travel exactly in the unit's number formats.
FrequencyHz GridMHz(std::mt19937& random, int lowMHz, int highMHz) {
    // Each MHz holds 80 steps of 12.5 kHz, so the draw is a grid index: from 100 to 400 MHz it
    // spans 8000 to 32000, and index 11600 gives 11600 × 12500 = 145,000,000 Hz. The product is
    // formed in 64 bits.
    return FrequencyHz::FromWholeHz(
        static_cast<std::int64_t>(Between(random, lowMHz * 80, highMHz * 80)) * 12500);
}

// The step is 12.5 or 25 kHz, with 40 to 300 channels after the start: start 145 MHz, step 25 kHz
// and 100 channels give an end of 147.5 MHz. The marker falls on channel 0 to channels inclusive,
// so it may equal the end.
void NewChannelRange(std::mt19937& random, SimulatedUnit::Parameters& p) {
    const FrequencyHz step = FrequencyHz::FromWholeHz(Between(random, 0, 1) == 0 ? 12500 : 25000);
    const FrequencyHz start = GridMHz(random, 100, 400);
    const int channels = Between(random, 40, 300);
    p.Channels = {start, step, start + step * channels};
    p.Marker = start + step * Between(random, 0, channels);
}

QString Differs(const char* what, const QString& unit, const QString& panel) {
    return QStringLiteral("%1: unit %2, panel %3").arg(QLatin1String(what), unit, panel);
}

QString Hz(FrequencyHz f) {
    return GeneralUtilities::FormatFrequency(f);
}

}  // namespace

QString Apply(std::mt19937& random, SimulatedUnit::Parameters& p) {
    // Cases 0 to 10 change one setting and case 11, reached as default, changes RBW and Amp
    // together; each of the twelve is equally likely.
    switch (Between(random, 0, 11)) {
        case 0:
            // The new mode comes from the current receiver type's list, so it stays one that type
            // offers.
            p.RXMode = PickOther(
                random, GeneralUtilities::RXModeList(static_cast<std::int16_t>(p.RXType)).Modes,
                static_cast<std::int16_t>(p.RXMode));
            return QStringLiteral("receiver mode");
        case 1: {
            // Changing the type also redraws the mode from the new type's list; the draw is
            // uniform, so it may land on the old mode.
            p.RXType = PickOther(random, QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}, p.RXType);
            const auto modes =
                GeneralUtilities::RXModeList(static_cast<std::int16_t>(p.RXType)).Modes;
            p.RXMode = modes[Between(random, 0, static_cast<int>(modes.size()) - 1)];
            return QStringLiteral("receiver type");
        }
        case 2:
            p.RXStep = PickOther(random,
                                 QList<StepHz>{1000, 5000, 6250, 8330, 9000, 10000, 12500, 20000,
                                               25000, 50000, 100000},
                                 p.RXStep);
            return QStringLiteral("receiver step");
        case 3:
            p.RXAtten = !p.RXAtten;
            return QStringLiteral("attenuator");
        case 4:
            p.Amp = PickOther(random, QList<int>{0, -10, -20, -30}, p.Amp);
            return QStringLiteral("Amp");
        case 5:
            p.DataMode = PickOther(random, QList<int>{1, 2, 3, 4}, p.DataMode);
            return QStringLiteral("data mode");
        case 6:
            p.RBW = PickOther(random, QList<int>{1, 2, 3, 4}, p.RBW);
            return QStringLiteral("RBW");
        case 7:
            // In median mode only the median count changes; in any other mode the unit switches to
            // averaging with 2 to 31 samples, so this case can change the data mode as well.
            if (p.DataMode == P::kDataModeMed) {
                p.MedSamples = PickOther(random, QList<int>{2, 3, 4}, p.MedSamples);
            } else {
                p.DataMode = P::kDataModeAvg;
                p.AvgSamples = Between(random, 2, 31);
            }
            return QStringLiteral("samples");
        case 8:
            // Leaving channel mode picks mode 1 or 2 and puts the marker on the centre; from any
            // other mode there is one chance in three of entering channel mode with a new range,
            // otherwise modes 1 and 2 swap.
            if (p.MonitorMode == P::kMonitorChannel) {
                p.MonitorMode = Between(random, 1, 2);
                p.Marker = p.Centre;
            } else if (Between(random, 0, 2) == 0) {
                p.MonitorMode = P::kMonitorChannel;
                NewChannelRange(random, p);
            } else {
                p.MonitorMode = p.MonitorMode == 1 ? 2 : 1;
            }
            return QStringLiteral("monitor mode");
        case 9:
            // In channel mode, cases 9 and 10 both draw a new channel range instead of a centre or
            // span and are named after it.
            if (p.MonitorMode == P::kMonitorChannel) {
                NewChannelRange(random, p);
                return QStringLiteral("channel range");
            }
            // The centre moves on the 12.5 kHz grid between 50 and 1000 MHz, and the marker
            // follows it.
            p.Centre = GridMHz(random, 50, 1000);
            p.Marker = p.Centre;
            return QStringLiteral("centre");
        case 10:
            if (p.MonitorMode == P::kMonitorChannel) {
                NewChannelRange(random, p);
                return QStringLiteral("channel range");
            }
            p.Span = PickOther(random,
                               QList<StepHz>{200000, 400000, 800000, 1600000, 3200000, 6400000,
                                             10000000, 20000000},
                               p.Span);
            return QStringLiteral("span");
        default:
            p.RBW = PickOther(random, QList<int>{1, 2, 3, 4}, p.RBW);
            p.Amp = PickOther(random, QList<int>{0, -10, -20, -30}, p.Amp);
            return QStringLiteral("RBW and Amp together");
    }
}

// Checks run in a fixed order and return at the first mismatch, so a second difference stays
// hidden until the first is gone.
QString PanelDifference(frmDisplay& window, const SimulatedUnit::Parameters& p) {
    const ctlFrequency& rx = window.Frequency();
    const ctlDataMode& dm = window.DataMode();
    const ctlMonitorMode& mm = window.MonitorMode();
    auto n = [](auto v) { return QString::number(v); };

    if (rx.RX() != p.RXType)
        return Differs("receiver type", n(p.RXType), n(rx.RX()));
    if (rx.Mode() != p.RXMode)
        return Differs("receiver mode", n(p.RXMode), n(rx.Mode()));
    if (rx.Step() != p.RXStep)
        return Differs("receiver step", n(p.RXStep), n(rx.Step()));
    if (rx.Atten() != p.RXAtten)
        return Differs("attenuator", n(p.RXAtten), n(rx.Atten()));
    if (dm.Amp() != p.Amp)
        return Differs("Amp", n(p.Amp), n(dm.Amp()));
    if (dm.DataMode() != p.DataMode)
        return Differs("data mode", n(p.DataMode), n(dm.DataMode()));
    if (dm.RBW() != p.RBW)
        return Differs("RBW", n(p.RBW), n(dm.RBW()));
    // Samples are compared only in average or median mode, each against the count that mode keeps.
    if (p.DataMode == P::kDataModeAvg && dm.Samples() != p.AvgSamples)
        return Differs("samples", n(p.AvgSamples), n(dm.Samples()));
    if (p.DataMode == P::kDataModeMed && dm.Samples() != p.MedSamples)
        return Differs("samples", n(p.MedSamples), n(dm.Samples()));
    if (mm.MonitorMode() != p.MonitorMode)
        return Differs("monitor mode", n(p.MonitorMode), n(mm.MonitorMode()));
    // In channel mode only the channel range and the receiver frequency are compared, the latter
    // against the marker; span and centre are not checked.
    if (p.MonitorMode == P::kMonitorChannel) {
        if (mm.fStart() != p.Channels.Start)
            return Differs("channel start", Hz(p.Channels.Start), Hz(mm.fStart()));
        if (mm.fCentre() != p.Channels.Step)
            return Differs("channel step", Hz(p.Channels.Step), Hz(mm.fCentre()));
        if (mm.fEnd() != p.Channels.End)
            return Differs("channel end", Hz(p.Channels.End), Hz(mm.fEnd()));
        if (rx.Frequency() != p.Marker)
            return Differs("receiver frequency", Hz(p.Marker), Hz(rx.Frequency()));
        return QString();
    }
    // Span is kept as whole hertz in Parameters and converted before the comparison; outside
    // channel mode the receiver must sit on the centre.
    if (mm.fSpan() != FrequencyHz::FromWholeHz(p.Span))
        return Differs("span", n(p.Span), Hz(mm.fSpan()));
    if (mm.fCentre() != p.Centre)
        return Differs("centre", Hz(p.Centre), Hz(mm.fCentre()));
    if (rx.Frequency() != p.Centre)
        return Differs("receiver frequency", Hz(p.Centre), Hz(rx.Frequency()));
    return QString();
}

}  // namespace FrontPanelChanges
