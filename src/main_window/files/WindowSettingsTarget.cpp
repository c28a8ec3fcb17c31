/*
 * Connects the settings-file target interface to the real window. CurrentValues gathers a block's
 * values from the clock, the display and communications dialogs, the monitor-mode, receiver and
 * data-mode panels, and the chart. Each setter passes one value straight on. SetUnit calls go to
 * the unit link, SetDialog calls to the display dialog, SetCommPoll to the communications dialog,
 * SetChart calls to the chart, and the plain setters to the panels. Pause waits on the window's
 * Clock. The unit read-back, the chart refresh and the poll timer interval go through the window's
 * callbacks.
 */
#include "main_window/files/WindowSettingsTarget.h"

#include "chart/ctlChartSpectrum.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"
#include "utilities/Clock.h"
#include "utilities/GeneralUtilities.h"

SettingsValues WindowSettingsTarget::CurrentValues() const {
    SettingsValues v;
    // Only the date part of the clock's current time is kept, so a block written now carries
    // today's date.
    v.Date = p_.Clock.Now().date();
    v.PersistenceEnable = p_.DisplaySettings.PersistenceEnable();
    v.Persistence = p_.DisplaySettings.Persistence();
    v.WaterfallEnable = p_.DisplaySettings.WaterfallEnable();
    v.PaletteIndex = p_.DisplaySettings.PaletteIndex();
    v.Update = p_.DisplaySettings.Update();
    v.MarkerEnable = p_.DisplaySettings.MarkerEnable();
    v.Poll = p_.CommSettings.Poll();
    v.MonitorMode = p_.MonitorMode.MonitorMode();
    v.Span = p_.MonitorMode.fSpan();
    v.Centre = p_.MonitorMode.fCentre();
    v.Start = p_.MonitorMode.fStart();
    v.Step = p_.MonitorMode.fStep();
    v.End = p_.MonitorMode.fEnd();
    // The marker frequency is read from the chart's receiver frequency, not from a panel; it is
    // the same value that ChartRXFreq returns.
    v.MarkerFrequency = p_.Chart.RXFreq();
    v.Receiver = p_.Frequency.RX();
    v.RXMode = p_.Frequency.Mode();
    v.RXStep = p_.Frequency.Step();
    v.RXAtten = p_.Frequency.Atten();
    v.RBW = p_.DataMode.RBW();
    v.Amp = p_.DataMode.Amp();
    v.DataMode = p_.DataMode.DataMode();
    v.Samples = p_.DataMode.Samples();
    return v;
}

void WindowSettingsTarget::Pause() {
    // The wait runs on the window's shared Clock, the same one the chart and the status bar were
    // built with.
    GeneralUtilities::Wait(p_.Clock, 1.0f);
}
bool WindowSettingsTarget::UnitConnected() {
    return p_.Tavo.Connected();
}
void WindowSettingsTarget::ReadUnitSettings() {
    p_.Callbacks.ReadUnitSettings();
}
void WindowSettingsTarget::ApplyChartSettings() {
    p_.Callbacks.ApplyChartSettings();
}

void WindowSettingsTarget::SetUnitMonitorMode(std::int16_t v) {
    p_.Tavo.setTavoMonitorMode(v);
}
// The unit takes its span as whole hertz in 32 bits, while the panel's SetSpan takes a
// FrequencyHz.
void WindowSettingsTarget::SetUnitSpan(std::int32_t hz) {
    p_.Tavo.setTavoSpan(hz);
}
void WindowSettingsTarget::SetUnitCentre(FrequencyHz v) {
    p_.Tavo.setTavoCentre(v);
}
// The unit takes start, step and end as one ChannelData, so a range goes out in a single call. The
// panels take the same three values through SetStart, SetStep and SetEnd.
void WindowSettingsTarget::SetUnitChannelData(const ScanRangeValues& r) {
    p_.Tavo.setTavoChData(ChannelData{r.Start, r.Step, r.End});
}
void WindowSettingsTarget::SetUnitMarkerFreq(FrequencyHz v) {
    p_.Tavo.setTavoMarkerFreq(v);
}
void WindowSettingsTarget::SetUnitRXType(std::int16_t v) {
    p_.Tavo.setRXType(v);
}
void WindowSettingsTarget::SetUnitRXMode(std::int16_t v) {
    p_.Tavo.setRXMode(v);
}
void WindowSettingsTarget::SetUnitRXStep(std::int32_t hz) {
    p_.Tavo.setRXStep(hz);
}
void WindowSettingsTarget::SetUnitRXAtten(bool v) {
    p_.Tavo.setRXAtten(v);
}
void WindowSettingsTarget::SetUnitRBW(std::int16_t v) {
    p_.Tavo.setTavoRBW(v);
}
void WindowSettingsTarget::SetUnitAmp(std::int16_t v) {
    p_.Tavo.setTavoAmp(v);
}
void WindowSettingsTarget::SetUnitDataMode(std::int16_t v) {
    p_.Tavo.setTavoDataMode(v);
}
void WindowSettingsTarget::SetUnitSamples(std::int16_t v) {
    p_.Tavo.setTavoSamples(v);
}

void WindowSettingsTarget::SetDialogPersistenceEnable(bool v) {
    p_.DisplaySettings.setPersistenceEnable(v);
}
void WindowSettingsTarget::SetDialogPersistence(std::int32_t s) {
    p_.DisplaySettings.setPersistence(s);
}
void WindowSettingsTarget::SetDialogWaterfallEnable(bool v) {
    p_.DisplaySettings.setWaterfallEnable(v);
}
void WindowSettingsTarget::SetDialogPaletteIndex(std::int16_t v) {
    p_.DisplaySettings.setPaletteIndex(v);
}
void WindowSettingsTarget::SetDialogUpdate(std::int32_t s) {
    p_.DisplaySettings.setUpdate(s);
}
void WindowSettingsTarget::SetDialogMarkerEnable(bool v) {
    p_.DisplaySettings.setMarkerEnable(v);
}

// Changes only the communications dialog's value. The running timer's interval is set separately
// by SetPollTimerInterval.
void WindowSettingsTarget::SetCommPoll(std::int32_t ms) {
    p_.CommSettings.setPoll(ms);
}
void WindowSettingsTarget::SetPollTimerInterval(std::int32_t ms) {
    p_.Callbacks.SetPollTimerInterval(ms);
}

void WindowSettingsTarget::SetChartPeak(bool v) {
    p_.Chart.setPeak(v);
}
void WindowSettingsTarget::SetChartTimespan(std::int32_t s) {
    p_.Chart.setTimespan(s);
}
void WindowSettingsTarget::SetChartDisplayType(std::int16_t v) {
    p_.Chart.setDisplayType(v);
}
void WindowSettingsTarget::SetChartPalette(std::int16_t v) {
    p_.Chart.setPalette(v);
}
void WindowSettingsTarget::SetChartUpdate(std::int32_t s) {
    p_.Chart.setUpdate(s);
}
void WindowSettingsTarget::SetChartMarkerEn(bool v) {
    p_.Chart.setMarkerEn(v);
}
// The chart takes its poll period in 16 bits, while the dialog and the timer take 32.
void WindowSettingsTarget::SetChartPoll(std::int16_t ms) {
    p_.Chart.setPoll(ms);
}
void WindowSettingsTarget::SetChartRXFreq(FrequencyHz v) {
    p_.Chart.setRXFreq(v);
}
// The only getter among the setters: the chart's receiver (marker) frequency as it stands now.
FrequencyHz WindowSettingsTarget::ChartRXFreq() {
    return p_.Chart.RXFreq();
}

void WindowSettingsTarget::SetMonitorMode(std::int16_t v) {
    p_.MonitorMode.setMonitorMode(v);
}
void WindowSettingsTarget::SetSpan(FrequencyHz v) {
    p_.MonitorMode.setfSpan(v);
}
void WindowSettingsTarget::SetCentre(FrequencyHz v) {
    p_.MonitorMode.setfCentre(v);
}
void WindowSettingsTarget::SetStart(FrequencyHz v) {
    p_.MonitorMode.setfStart(v);
}
void WindowSettingsTarget::SetEnd(FrequencyHz v) {
    p_.MonitorMode.setfEnd(v);
}
void WindowSettingsTarget::SetStep(FrequencyHz v) {
    p_.MonitorMode.setfStep(v);
}

void WindowSettingsTarget::SetReceiverFrequency(FrequencyHz v) {
    p_.Frequency.setFrequency(v);
}
void WindowSettingsTarget::SetReceiverType(std::int16_t v) {
    p_.Frequency.setRX(v);
}
void WindowSettingsTarget::SetReceiverMode(std::int16_t v) {
    p_.Frequency.setMode(v);
}
void WindowSettingsTarget::SetReceiverStep(std::int32_t hz) {
    p_.Frequency.setStep(hz);
}
void WindowSettingsTarget::SetReceiverAtten(bool v) {
    p_.Frequency.setAtten(v);
}

void WindowSettingsTarget::SetRBW(std::int16_t v) {
    p_.DataMode.setRBW(v);
}
void WindowSettingsTarget::SetAmp(std::int16_t v) {
    p_.DataMode.setAmp(v);
}
void WindowSettingsTarget::SetDataMode(std::int16_t v) {
    p_.DataMode.setDataMode(v);
}
void WindowSettingsTarget::SetSamples(std::int16_t v) {
    p_.DataMode.setSamples(v);
}
