#pragma once

#include <cstdint>

#include "utilities/FrequencyHz.h"

// The Channel-mode range read from a block: start, channel step, end.
struct ScanRangeValues {
    FrequencyHz Start;
    FrequencyHz Step;
    FrequencyHz End;
};

// Everything a settings block read back can change, one operation per
// property. The window implements it on its real parts; tests and fuzzing
// record the calls.
class SettingsTarget {
  public:
    virtual ~SettingsTarget() = default;

    // A pause of 1 s before some unit writes.
    virtual void Pause() = 0;
    virtual bool UnitConnected() = 0;
    virtual void ReadUnitSettings() = 0;
    virtual void ApplyChartSettings() = 0;

    // The unit, through the unit link.
    virtual void SetUnitMonitorMode(std::int16_t value) = 0;
    virtual void SetUnitSpan(std::int32_t hz) = 0;
    virtual void SetUnitCentre(FrequencyHz value) = 0;
    virtual void SetUnitChannelData(const ScanRangeValues& range) = 0;
    virtual void SetUnitMarkerFreq(FrequencyHz value) = 0;
    virtual void SetUnitRXType(std::int16_t value) = 0;
    virtual void SetUnitRXMode(std::int16_t value) = 0;
    virtual void SetUnitRXStep(std::int32_t hz) = 0;
    virtual void SetUnitRXAtten(bool value) = 0;
    virtual void SetUnitRBW(std::int16_t value) = 0;
    virtual void SetUnitAmp(std::int16_t value) = 0;
    virtual void SetUnitDataMode(std::int16_t value) = 0;
    virtual void SetUnitSamples(std::int16_t value) = 0;

    // The display settings dialog.
    virtual void SetDialogPersistenceEnable(bool value) = 0;
    virtual void SetDialogPersistence(std::int32_t seconds) = 0;
    virtual void SetDialogWaterfallEnable(bool value) = 0;
    virtual void SetDialogPaletteIndex(std::int16_t value) = 0;
    virtual void SetDialogUpdate(std::int32_t seconds) = 0;
    virtual void SetDialogMarkerEnable(bool value) = 0;

    // The communication settings dialog and the poll timer.
    virtual void SetCommPoll(std::int32_t ms) = 0;
    virtual void SetPollTimerInterval(std::int32_t ms) = 0;

    // The chart.
    virtual void SetChartPeak(bool value) = 0;
    virtual void SetChartTimespan(std::int32_t seconds) = 0;
    virtual void SetChartDisplayType(std::int16_t value) = 0;
    virtual void SetChartPalette(std::int16_t value) = 0;
    virtual void SetChartUpdate(std::int32_t seconds) = 0;
    virtual void SetChartMarkerEn(bool value) = 0;
    virtual void SetChartPoll(std::int16_t ms) = 0;
    virtual void SetChartRXFreq(FrequencyHz value) = 0;
    virtual FrequencyHz ChartRXFreq() = 0;

    // The monitor panel.
    virtual void SetMonitorMode(std::int16_t value) = 0;
    virtual void SetSpan(FrequencyHz value) = 0;
    virtual void SetCentre(FrequencyHz value) = 0;
    virtual void SetStart(FrequencyHz value) = 0;
    virtual void SetEnd(FrequencyHz value) = 0;
    virtual void SetStep(FrequencyHz value) = 0;

    // The receiver panel.
    virtual void SetReceiverFrequency(FrequencyHz value) = 0;
    virtual void SetReceiverType(std::int16_t value) = 0;
    virtual void SetReceiverMode(std::int16_t value) = 0;
    virtual void SetReceiverStep(std::int32_t hz) = 0;
    virtual void SetReceiverAtten(bool value) = 0;

    // The data-mode panel.
    virtual void SetRBW(std::int16_t value) = 0;
    virtual void SetAmp(std::int16_t value) = 0;
    virtual void SetDataMode(std::int16_t value) = 0;
    virtual void SetSamples(std::int16_t value) = 0;
};
