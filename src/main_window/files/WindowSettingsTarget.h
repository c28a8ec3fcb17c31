/*
 * Declares the SettingsTarget that works on the main window's real parts. It keeps its own copy of
 * the WindowParts. That struct's members are references to the window's link, panels, chart,
 * dialogs and clock, plus a folder string and the callbacks. The window's parts must therefore
 * outlive the target. Besides the interface's overrides, it adds CurrentValues, which reads the
 * same parts in the other direction.
 */
#pragma once

#include "main_window/files/SettingsTarget.h"
#include "main_window/files/SettingsValues.h"
#include "main_window/files/WindowParts.h"

// A settings block applied to the window's real parts.
class WindowSettingsTarget final : public SettingsTarget {
  public:
    // Copies the struct. The copied references still point at the window's own parts, and the
    // callbacks are copies of the std::function objects.
    explicit WindowSettingsTarget(const WindowParts& parts) : p_(parts) {}

    // The values a settings block written now would hold.
    SettingsValues CurrentValues() const;

    void Pause() override;
    bool UnitConnected() override;
    void ReadUnitSettings() override;
    void ApplyChartSettings() override;

    void SetUnitMonitorMode(std::int16_t value) override;
    void SetUnitSpan(std::int32_t hz) override;
    void SetUnitCentre(FrequencyHz value) override;
    // Takes the whole scan range in one call, to match the unit's single channel-data setting.
    void SetUnitChannelData(const ScanRangeValues& range) override;
    void SetUnitMarkerFreq(FrequencyHz value) override;
    void SetUnitRXType(std::int16_t value) override;
    void SetUnitRXMode(std::int16_t value) override;
    void SetUnitRXStep(std::int32_t hz) override;
    void SetUnitRXAtten(bool value) override;
    void SetUnitRBW(std::int16_t value) override;
    void SetUnitAmp(std::int16_t value) override;
    void SetUnitDataMode(std::int16_t value) override;
    void SetUnitSamples(std::int16_t value) override;

    void SetDialogPersistenceEnable(bool value) override;
    void SetDialogPersistence(std::int32_t seconds) override;
    void SetDialogWaterfallEnable(bool value) override;
    void SetDialogPaletteIndex(std::int16_t value) override;
    void SetDialogUpdate(std::int32_t seconds) override;
    void SetDialogMarkerEnable(bool value) override;

    void SetCommPoll(std::int32_t ms) override;
    void SetPollTimerInterval(std::int32_t ms) override;

    void SetChartPeak(bool value) override;
    void SetChartTimespan(std::int32_t seconds) override;
    void SetChartDisplayType(std::int16_t value) override;
    void SetChartPalette(std::int16_t value) override;
    void SetChartUpdate(std::int32_t seconds) override;
    void SetChartMarkerEn(bool value) override;
    void SetChartPoll(std::int16_t ms) override;
    void SetChartRXFreq(FrequencyHz value) override;
    FrequencyHz ChartRXFreq() override;

    void SetMonitorMode(std::int16_t value) override;
    void SetSpan(FrequencyHz value) override;
    void SetCentre(FrequencyHz value) override;
    void SetStart(FrequencyHz value) override;
    void SetEnd(FrequencyHz value) override;
    void SetStep(FrequencyHz value) override;

    void SetReceiverFrequency(FrequencyHz value) override;
    void SetReceiverType(std::int16_t value) override;
    void SetReceiverMode(std::int16_t value) override;
    void SetReceiverStep(std::int32_t hz) override;
    void SetReceiverAtten(bool value) override;

    void SetRBW(std::int16_t value) override;
    void SetAmp(std::int16_t value) override;
    void SetDataMode(std::int16_t value) override;
    void SetSamples(std::int16_t value) override;

  private:
    // Held by value. The references inside tie the target to the window's parts, which is why the
    // window destroys its file commands before the link and dialogs.
    WindowParts p_;
};
