/*
 * Copies the unit's current settings into the three panels and from them into the chart, restarts
 * the poll timer, and logs a settings block while recording. ReadUnitSettings must call
 * ApplyChartSettings after the panels are refilled, because the chart takes its range and
 * frequency from them.
 */
#include "chart/ctlChartSpectrum.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "main_window/files/WindowFiles.h"
#include "main_window/frmDisplay.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

// Every value goes into its panel as the unit gave it, failure values
// included; each panel decides what it accepts.
void frmDisplay::ReadUnitSettings() {
    ctlFrequency1->setRX(Tavo_->RXType());
    ctlFrequency1->setStep(Tavo_->RXStep());
    ctlFrequency1->setAtten(Tavo_->RXAtten());
    ctlFrequency1->setMode(Tavo_->RXMode());
    ctlDataMode1->setAmp(Tavo_->TavoAmp());
    ctlDataMode1->setDataMode(Tavo_->TavoDataMode());
    ctlDataMode1->setRBW(Tavo_->TavoRBW());
    ctlDataMode1->setSamples(Tavo_->TavoSamples());
    // The monitor mode is set first because the branch below tests the panel's mode as it now
    // stands, not the raw value the unit sent.
    ctlMonitorMode1->setMonitorMode(Tavo_->TavoMonitorMode());
    if (ctlMonitorMode1->MonitorMode() != 3) {
        ctlMonitorMode1->setfSpan(FrequencyHz::FromWholeHz(Tavo_->TavoSpan()));
        ctlMonitorMode1->setfCentre(Tavo_->TavoCentre());
        ctlFrequency1->setFrequency(ctlMonitorMode1->fCentre());
    } else {
        const ChannelData ch = Tavo_->TavoChData();
        ctlMonitorMode1->setfStart(ch.Start);
        ctlMonitorMode1->setfCentre(ch.Step);
        ctlMonitorMode1->setfEnd(ch.End);
        ctlMonitorMode1->setfSpan(ch.End - ch.Start);
        ctlMonitorMode1->setfStep(ch.Step);
        ctlFrequency1->setFrequency(Tavo_->TavoMarkerFreq());
    }
    ApplyChartSettings();
    // Every read-back switches the timer on, even if it was off before.
    Timer1.setEnabled(true);
    Timer1.setInterval(CommSettings_->Poll());
    if (Files_->Recording()) {
        Files_->AppendSettingsBlock();
    }
}

void frmDisplay::ApplyChartSettings() {
    ctlChartSpectrum1->setDataResolution(ctlMonitorMode1->fStep());
    ctlChartSpectrum1->setScanStart(ctlMonitorMode1->fStart());
    ctlChartSpectrum1->setScanStop(ctlMonitorMode1->fEnd());
    // Outside channel mode the chart's receiver frequency is the scan centre; in channel mode it
    // is the frequency panel's value, which holds the marker frequency.
    ctlChartSpectrum1->setRXFreq(ctlMonitorMode1->MonitorMode() != 3 ? ctlMonitorMode1->fCentre()
                                                                     : ctlFrequency1->Frequency());
    ctlChartSpectrum1->setPalette(DisplaySettings_->PaletteIndex());
    ctlChartSpectrum1->setTimespan(DisplaySettings_->Persistence());
    ctlChartSpectrum1->setUpdate(DisplaySettings_->Update());
    ctlChartSpectrum1->setMarkerEn(DisplaySettings_->MarkerEnable());
    ctlChartSpectrum1->setPeak(DisplaySettings_->PersistenceEnable());
    // The waterfall display is type 1 and the other display is type 0.
    ctlChartSpectrum1->setDisplayType(DisplaySettings_->WaterfallEnable() ? 1 : 0);
    ctlChartSpectrum1->DrawAxes();
}
