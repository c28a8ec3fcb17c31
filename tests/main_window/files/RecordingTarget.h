/*
 * Stands in for the settings target in tests, so that a test can compare the whole list of changes
 * or count one entry. Setters go through Add, which writes a bool as T or F, an integer in decimal
 * and a frequency in hertz. Pause, ReadUnitSettings and ApplyChartSettings are recorded by bare
 * name. UnitConnected only answers from a field.
 */
#pragma once

#include <QStringList>

#include "main_window/files/SettingsTarget.h"

// Writes down every change a settings block makes, in order, as
// "owner.Property=value".
class RecordingTarget : public SettingsTarget {
  public:
    // Entries oldest first, such as "unit.Span=100" or "pause".
    QStringList calls;
    // What UnitConnected answers; asking it is not recorded.
    bool connected = true;
    // The last value given to SetChartRXFreq, handed back by ChartRXFreq, so that code which sets
    // and then reads the chart frequency sees its own value.
    FrequencyHz chartRXFreq;

    // Counts only entries equal to the whole text, so "unit.Span" alone matches nothing; pass
    // "unit.Span=100".
    int Count(const QString& call) const { return static_cast<int>(calls.count(call)); }

    void Pause() override { calls << "pause"; }
    bool UnitConnected() override { return connected; }
    void ReadUnitSettings() override { calls << "ReadUnitSettings"; }
    void ApplyChartSettings() override { calls << "ApplyChartSettings"; }

    void SetUnitMonitorMode(std::int16_t v) override { Add("unit.MonitorMode", v); }
    void SetUnitSpan(std::int32_t v) override { Add("unit.Span", v); }
    void SetUnitCentre(FrequencyHz v) override { Add("unit.Centre", v); }
    void SetUnitChannelData(const ScanRangeValues& r) override {
        // The three frequencies are joined by commas as start, step, end: 1, 0.5 and 2 Hz give
        // "unit.ChData=1.0000,0.5000,2.0000".
        calls << QString("unit.ChData=%1,%2,%3").arg(Hz(r.Start), Hz(r.Step), Hz(r.End));
    }
    void SetUnitMarkerFreq(FrequencyHz v) override { Add("unit.MarkerFreq", v); }
    void SetUnitRXType(std::int16_t v) override { Add("unit.RXType", v); }
    void SetUnitRXMode(std::int16_t v) override { Add("unit.RXMode", v); }
    void SetUnitRXStep(std::int32_t v) override { Add("unit.RXStep", v); }
    void SetUnitRXAtten(bool v) override { Add("unit.RXAtten", v); }
    void SetUnitRBW(std::int16_t v) override { Add("unit.RBW", v); }
    void SetUnitAmp(std::int16_t v) override { Add("unit.Amp", v); }
    void SetUnitDataMode(std::int16_t v) override { Add("unit.DataMode", v); }
    void SetUnitSamples(std::int16_t v) override { Add("unit.Samples", v); }

    void SetDialogPersistenceEnable(bool v) override { Add("dialog.PersistenceEnable", v); }
    void SetDialogPersistence(std::int32_t v) override { Add("dialog.Persistence", v); }
    void SetDialogWaterfallEnable(bool v) override { Add("dialog.WaterfallEnable", v); }
    void SetDialogPaletteIndex(std::int16_t v) override { Add("dialog.PaletteIndex", v); }
    void SetDialogUpdate(std::int32_t v) override { Add("dialog.Update", v); }
    void SetDialogMarkerEnable(bool v) override { Add("dialog.MarkerEnable", v); }

    void SetCommPoll(std::int32_t v) override { Add("comm.Poll", v); }
    void SetPollTimerInterval(std::int32_t v) override { Add("timer.Interval", v); }

    void SetChartPeak(bool v) override { Add("chart.Peak", v); }
    void SetChartTimespan(std::int32_t v) override { Add("chart.Timespan", v); }
    void SetChartDisplayType(std::int16_t v) override { Add("chart.DisplayType", v); }
    void SetChartPalette(std::int16_t v) override { Add("chart.Palette", v); }
    void SetChartUpdate(std::int32_t v) override { Add("chart.Update", v); }
    void SetChartMarkerEn(bool v) override { Add("chart.MarkerEn", v); }
    void SetChartPoll(std::int16_t v) override { Add("chart.Poll", v); }
    void SetChartRXFreq(FrequencyHz v) override {
        chartRXFreq = v;
        Add("chart.RXFreq", v);
    }
    FrequencyHz ChartRXFreq() override { return chartRXFreq; }

    void SetMonitorMode(std::int16_t v) override { Add("monitor.MonitorMode", v); }
    // The recorded label is not always the method's name: SetSpan records "monitor.fSpan", and
    // SetReceiverType below records "receiver.RX".
    void SetSpan(FrequencyHz v) override { Add("monitor.fSpan", v); }
    void SetCentre(FrequencyHz v) override { Add("monitor.fCentre", v); }
    void SetStart(FrequencyHz v) override { Add("monitor.fStart", v); }
    void SetEnd(FrequencyHz v) override { Add("monitor.fEnd", v); }
    void SetStep(FrequencyHz v) override { Add("monitor.fStep", v); }

    void SetReceiverFrequency(FrequencyHz v) override { Add("receiver.Frequency", v); }
    void SetReceiverType(std::int16_t v) override { Add("receiver.RX", v); }
    void SetReceiverMode(std::int16_t v) override { Add("receiver.Mode", v); }
    void SetReceiverStep(std::int32_t v) override { Add("receiver.Step", v); }
    void SetReceiverAtten(bool v) override { Add("receiver.Atten", v); }

    void SetRBW(std::int16_t v) override { Add("data.RBW", v); }
    void SetAmp(std::int16_t v) override { Add("data.Amp", v); }
    void SetDataMode(std::int16_t v) override { Add("data.DataMode", v); }
    void SetSamples(std::int16_t v) override { Add("data.Samples", v); }

  private:
    // Fixed notation with four decimals, so a value of 1.5 from Hz() is written "1.5000".
    static QString Hz(FrequencyHz v) { return QString::number(v.Hz(), 'f', 4); }
    // Integer setters of either width land here, since std::int16_t promotes to int rather than
    // converting to bool.
    void Add(const char* name, int v) { calls << QString("%1=%2").arg(name).arg(v); }
    // Bool arguments pick this overload over the int one by exact match, so SetChartPeak(true)
    // records "chart.Peak=T".
    void Add(const char* name, bool v) { calls << QString("%1=%2").arg(name, v ? "T" : "F"); }
    void Add(const char* name, FrequencyHz v) { calls << QString("%1=%2").arg(name, Hz(v)); }
};
