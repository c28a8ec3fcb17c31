/*
 * Carries the operator's changes from the chart and the three panels to the unit through Tavo_,
 * then writes the unit's read-back values into the panels and the chart. Monitor mode 3 is channel
 * mode. There, frequency edits move the marker frequency, and the monitor panel's range comes from
 * the unit's channel data. In every other mode, frequency edits move the scan centre. The
 * frequency and data-mode replies end by showing the link status.
 */
#include "chart/ctlChartSpectrum.h"
#include "main_window/frmDisplay.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/frmTavo.h"
#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

// Each reply writes the operator's value to the unit and writes the unit's
// read-back into the panel, so the panel ends showing what the unit holds.

namespace {
// The replies treat this monitor mode value as channel mode and handle every other mode as a scan
// around a centre.
constexpr std::int16_t kChannelMode = 3;
// Data mode values: Avg and Med are the two modes that carry a sample count.
constexpr std::int16_t kNormal = 1;
constexpr std::int16_t kAvg = 2;
constexpr std::int16_t kMax = 3;
constexpr std::int16_t kMed = 4;
constexpr float kReceiverTypePause = 1.0f;
}  // namespace

// Outside channel mode the marker position is written as the scan centre; in channel mode it is
// written as the marker frequency. The full ReadUnitSettings afterwards refills every panel and
// the chart from the unit.
void frmDisplay::ctlChartSpectrum1_Changed(int /*Control*/) {
    if (ctlMonitorMode1->MonitorMode() != kChannelMode) {
        Tavo_->setTavoCentre(ctlChartSpectrum1->MarkerFreq());
    } else {
        Tavo_->setTavoMarkerFreq(ctlChartSpectrum1->MarkerFreq());
        ctlFrequency1->setFrequency(Tavo_->TavoMarkerFreq());
    }
    ReadUnitSettings();
}

void frmDisplay::ctlFrequency1_Changed(std::int32_t Control) {
    switch (Control) {
        case FrequencyChange::Frequency:
            if (ctlMonitorMode1->MonitorMode() != kChannelMode) {
                // The scan is re-centred on the new receiver frequency.
                Tavo_->setTavoCentre(ctlFrequency1->Frequency());
                // Each later value is read from the monitor panel after the write, so the
                // frequency panel and the chart show the centre as that panel holds it.
                ctlMonitorMode1->setfCentre(Tavo_->TavoCentre());
                ctlFrequency1->setFrequency(ctlMonitorMode1->fCentre());
                ctlChartSpectrum1->setRXFreq(ctlMonitorMode1->fCentre());
                ctlChartSpectrum1->setScanStart(ctlMonitorMode1->fStart());
                ctlChartSpectrum1->setScanStop(ctlMonitorMode1->fEnd());
                ctlChartSpectrum1->DrawAxes();
            } else {
                Tavo_->setTavoMarkerFreq(ctlFrequency1->Frequency());
                ctlFrequency1->setFrequency(Tavo_->TavoMarkerFreq());
                ctlChartSpectrum1->setRXFreq(ctlFrequency1->Frequency());
            }
            break;
        case FrequencyChange::ReceiverType:
            // The unit needs a moment before it reports the new type's values.
            Tavo_->setRXType(ctlFrequency1->RX());
            GeneralUtilities::Wait(services_.Clock, kReceiverTypePause);
            ReadUnitSettings();
            break;
        // Step, mode and attenuator each write the panel's value and put the unit's reply back, so
        // a value the unit stores differently replaces the one typed.
        case FrequencyChange::Step:
            Tavo_->setRXStep(ctlFrequency1->Step());
            ctlFrequency1->setStep(Tavo_->RXStep());
            break;
        case FrequencyChange::Mode:
            Tavo_->setRXMode(ctlFrequency1->Mode());
            ctlFrequency1->setMode(Tavo_->RXMode());
            break;
        case FrequencyChange::Attenuator:
            Tavo_->setRXAtten(ctlFrequency1->Atten());
            ctlFrequency1->setAtten(Tavo_->RXAtten());
            break;
        default:
            break;
    }
    ShowLinkStatus();
}

// Fills the monitor panel from channel data: the span is End minus Start, and Step serves as both
// the centre and the step. For example, Start 100 and End 300 give a span of 200. The frequency
// panel and the chart then take the unit's marker frequency.
void frmDisplay::ApplyChannelRange(const ChannelData& ch) {
    ctlMonitorMode1->setfStart(ch.Start);
    ctlMonitorMode1->setfCentre(ch.Step);
    ctlMonitorMode1->setfEnd(ch.End);
    ctlMonitorMode1->setfSpan(ch.End - ch.Start);
    ctlMonitorMode1->setfStep(ch.Step);
    ctlFrequency1->setFrequency(Tavo_->TavoMarkerFreq());
    ctlChartSpectrum1->setRXFreq(Tavo_->TavoMarkerFreq());
}

void frmDisplay::ctlMonitorMode1_Changed(std::int32_t Control) {
    switch (Control) {
        case MonitorChange::MonitorMode:
            Tavo_->setTavoMonitorMode(ctlMonitorMode1->MonitorMode());
            ctlMonitorMode1->setMonitorMode(Tavo_->TavoMonitorMode());
            if (ctlMonitorMode1->MonitorMode() != kChannelMode) {
                ctlMonitorMode1->setfSpan(FrequencyHz::FromWholeHz(Tavo_->TavoSpan()));
                ctlMonitorMode1->setfCentre(Tavo_->TavoCentre());
                ctlFrequency1->setFrequency(ctlMonitorMode1->fCentre());
                ctlChartSpectrum1->setRXFreq(ctlMonitorMode1->fCentre());
            } else {
                ApplyChannelRange(Tavo_->TavoChData());
            }
            break;
        case MonitorChange::Range:
            Tavo_->setTavoCentre(ctlMonitorMode1->fCentre());
            ctlMonitorMode1->setfCentre(Tavo_->TavoCentre());
            ctlFrequency1->setFrequency(ctlMonitorMode1->fCentre());
            ctlChartSpectrum1->setRXFreq(ctlMonitorMode1->fCentre());
            break;
        // A Step change is handled like a Span change. The panel's span is rounded half to even to
        // whole hertz, so 2.5 Hz becomes 2 and 3.5 Hz becomes 4, and it is then read back.
        case MonitorChange::Step:
        case MonitorChange::Span:
            Tavo_->setTavoSpan(static_cast<StepHz>(ctlMonitorMode1->fSpan().RoundHalfEven()));
            ctlMonitorMode1->setfSpan(FrequencyHz::FromWholeHz(Tavo_->TavoSpan()));
            break;
        case MonitorChange::Channel: {
            // The panel's centre goes into the Step field of ChannelData, the slot that
            // ApplyChannelRange reads back as both the centre and the step.
            const ChannelData typed{ctlMonitorMode1->fStart(), ctlMonitorMode1->fCentre(),
                                    ctlMonitorMode1->fEnd()};
            Tavo_->setTavoChData(typed);
            ApplyChannelRange(Tavo_->TavoChData());
            break;
        }
        default:
            break;
    }
    // Whatever the change, the chart takes the panel's range.
    ctlChartSpectrum1->setDataResolution(ctlMonitorMode1->fStep());
    ctlChartSpectrum1->setScanStart(ctlMonitorMode1->fStart());
    ctlChartSpectrum1->setScanStop(ctlMonitorMode1->fEnd());
    ctlChartSpectrum1->DrawAxes();
}

void frmDisplay::ctlDataMode1_Changed(std::int32_t Control) {
    // Only the Avg and Med modes have a sample count, so only then is the unit's count read into
    // the panel.
    const auto readSamplesWhenCounted = [this] {
        const std::int16_t mode = ctlDataMode1->DataMode();
        if (mode == kAvg || mode == kMed) {
            ctlDataMode1->setSamples(Tavo_->TavoSamples());
        }
    };
    switch (Control) {
        case DataModeChange::RBW:
            Tavo_->setTavoRBW(ctlDataMode1->RBW());
            ctlDataMode1->setRBW(Tavo_->TavoRBW());
            break;
        case DataModeChange::Amp:
            Tavo_->setTavoAmp(ctlDataMode1->Amp());
            ctlDataMode1->setAmp(Tavo_->TavoAmp());
            // The top of the dB axis becomes the Amp value, its span unchanged.
            ctlChartSpectrum1->setdBStart(
                static_cast<std::int16_t>(ctlDataMode1->Amp() - ctlChartSpectrum1->dBSpan()));
            // For example, Amp -10 with a dB span of 80 gives a dB start of -90, so the axis runs
            // from -90 to -10.
            ctlChartSpectrum1->DrawAxes();
            break;
        case DataModeChange::DataMode:
            Tavo_->setTavoDataMode(ctlDataMode1->DataMode());
            ctlDataMode1->setDataMode(Tavo_->TavoDataMode());
            readSamplesWhenCounted();
            break;
        case DataModeChange::Samples:
            Tavo_->setTavoSamples(ctlDataMode1->Samples());
            ctlDataMode1->setSamples(Tavo_->TavoSamples());
            break;
        case DataModeChange::Reset:
            // Reset writes Normal and then Max to the unit, and the panel then shows the mode the
            // unit reports.
            Tavo_->setTavoDataMode(kNormal);
            Tavo_->setTavoDataMode(kMax);
            ctlDataMode1->setDataMode(Tavo_->TavoDataMode());
            readSamplesWhenCounted();
            break;
        default:
            break;
    }
    ShowLinkStatus();
}

void frmDisplay::EnableControls(bool value) {
    // Only these five menu entries and the four controls follow value; Record, Display settings
    // and About are left as they are. Every listed action is dereferenced, so the menus must
    // already be built.
    for (QAction* entry : {mnuFileLoadSettings, mnuFileSaveSettings, mnuFilePlayback, mnuFileExit,
                           mnuSettingsComms}) {
        entry->setEnabled(value);
    }
    ctlChartSpectrum1->setEnabled(value);
    ctlDataMode1->setEnabled(value);
    ctlFrequency1->setEnabled(value);
    ctlMonitorMode1->setEnabled(value);
}
