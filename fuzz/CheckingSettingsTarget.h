/*
 * A SettingsTarget for fuzzing that fails, through FUZZ_CHECK, if any call reaches the unit, a
 * dialog, the comm poll or the poll timer, or makes a pause, while playback is set. Each such call
 * goes through Live, which checks playback_. The chart and panel setters are accepted and
 * discarded, except the chart receive frequency, which is stored so that ChartRXFreq returns the
 * last value set. setPlayback and setConnected should be called before any settings are applied,
 * since both flags start out false.
 */
#pragma once

#include "FuzzCheck.h"
#include "main_window/files/SettingsTarget.h"

// Takes every setting a settings block applies and checks the one rule that
// holds whatever the file says: during playback nothing goes to the unit or
// to the dialogs, and no pause is made.
class CheckingSettingsTarget final : public SettingsTarget {
  public:
    void setPlayback(bool value) { playback_ = value; }
    void setConnected(bool value) { connected_ = value; }

    void Pause() override { Live(); }
    // Returns the flag set by setConnected, so readers take their connected branch whenever the
    // fuzzer sets it.
    bool UnitConnected() override { return connected_; }
    void ReadUnitSettings() override { Live(); }
    void ApplyChartSettings() override {}

    void SetUnitMonitorMode(std::int16_t) override { Live(); }
    void SetUnitSpan(std::int32_t) override { Live(); }
    void SetUnitCentre(FrequencyHz) override { Live(); }
    void SetUnitChannelData(const ScanRangeValues&) override { Live(); }
    void SetUnitMarkerFreq(FrequencyHz) override { Live(); }
    void SetUnitRXType(std::int16_t) override { Live(); }
    void SetUnitRXMode(std::int16_t) override { Live(); }
    void SetUnitRXStep(std::int32_t) override { Live(); }
    void SetUnitRXAtten(bool) override { Live(); }
    void SetUnitRBW(std::int16_t) override { Live(); }
    void SetUnitAmp(std::int16_t) override { Live(); }
    void SetUnitDataMode(std::int16_t) override { Live(); }
    void SetUnitSamples(std::int16_t) override { Live(); }

    void SetDialogPersistenceEnable(bool) override { Live(); }
    void SetDialogPersistence(std::int32_t) override { Live(); }
    void SetDialogWaterfallEnable(bool) override { Live(); }
    void SetDialogPaletteIndex(std::int16_t) override { Live(); }
    void SetDialogUpdate(std::int32_t) override { Live(); }
    void SetDialogMarkerEnable(bool) override { Live(); }

    void SetCommPoll(std::int32_t) override { Live(); }
    void SetPollTimerInterval(std::int32_t ms) override {
        Live();
        // Also checks that the interval lies between 0 and 65535 inclusive, whether or not
        // playback is set.
        FUZZ_CHECK(ms >= 0 && ms <= 65535);  // what a window timer takes
    }

    void SetChartPeak(bool) override {}
    void SetChartTimespan(std::int32_t) override {}
    void SetChartDisplayType(std::int16_t) override {}
    void SetChartPalette(std::int16_t) override {}
    void SetChartUpdate(std::int32_t) override {}
    void SetChartMarkerEn(bool) override {}
    void SetChartPoll(std::int16_t) override {}
    void SetChartRXFreq(FrequencyHz value) override { chartRXFreq_ = value; }
    // Returns the default FrequencyHz until SetChartRXFreq has been called.
    FrequencyHz ChartRXFreq() override { return chartRXFreq_; }

    void SetMonitorMode(std::int16_t) override {}
    void SetSpan(FrequencyHz) override {}
    void SetCentre(FrequencyHz) override {}
    void SetStart(FrequencyHz) override {}
    void SetEnd(FrequencyHz) override {}
    void SetStep(FrequencyHz) override {}

    void SetReceiverFrequency(FrequencyHz) override {}
    void SetReceiverType(std::int16_t) override {}
    void SetReceiverMode(std::int16_t) override {}
    void SetReceiverStep(std::int32_t) override {}
    void SetReceiverAtten(bool) override {}

    void SetRBW(std::int16_t) override {}
    void SetAmp(std::int16_t) override {}
    void SetDataMode(std::int16_t) override {}
    void SetSamples(std::int16_t) override {}

  private:
    // Fails the run when any unit, dialog or timer call arrives during playback.
    void Live() const { FUZZ_CHECK(!playback_); }

    bool playback_ = false;
    bool connected_ = false;
    FrequencyHz chartRXFreq_;
};
