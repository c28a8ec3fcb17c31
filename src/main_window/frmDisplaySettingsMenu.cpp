/*
 * Runs the comms, display and about dialogs from the settings menu and applies what they changed.
 * Each settings dialog reports a Change bit mask, and only the parts whose bits are set are passed
 * on.
 */
#include <QDialog>

#include "chart/ctlChartSpectrum.h"
#include "main_window/dialogs/frmAbout.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "main_window/frmDisplay.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace {
// Bits of the comms dialog's Change mask.
constexpr std::int32_t kPortChosen = 1;
constexpr std::int32_t kPollRateChosen = 32;
}  // namespace

void frmDisplay::RunModal(QDialog& dialog) {
    // runModal_ must be set first, because calling an empty std::function throws
    // std::bad_function_call.
    runModal_(dialog);
}

// No poll cycle runs while a settings dialog is open.
void frmDisplay::mnuSettingsComms_Click() {
    bool timerWasOn = Timer1.Enabled();
    Timer1.setEnabled(false);
    RunModal(*CommSettings_);
    ShowLinkStatus();

    const std::int32_t change = CommSettings_->Change();
    const bool connected = Tavo_->Connected();
    if ((change & kPortChosen) != 0 && connected) {
        ReadUnitSettings();
        // ReadUnitSettings switches the timer on, so after a new port with a live link the timer
        // is left running whether or not it ran before.
        timerWasOn = Timer1.Enabled();
    }
    if ((change & kPollRateChosen) != 0) {
        // The poll value is narrowed to 16 bits and passed to the chart and to the timer interval.
        PollPeriod_ = static_cast<std::int16_t>(CommSettings_->Poll());
        ctlChartSpectrum1->setPoll(PollPeriod_);
        Timer1.setInterval(PollTimerInterval(PollPeriod_));
    }
    Timer1.setEnabled(timerWasOn);
}

void frmDisplay::mnuSettingsDisplay_Click() {
    const bool timerWasOn = Timer1.Enabled();
    Timer1.setEnabled(false);
    RunModal(*DisplaySettings_);

    frmDisplaySettings& d = *DisplaySettings_;
    const std::int32_t change = d.Change();
    if ((change & frmDisplaySettings::kPaletteChanged) != 0) {
        ctlChartSpectrum1->setPalette(d.PaletteIndex());
    }
    // One bit stands for two controls and passes both of their values.
    if ((change & frmDisplaySettings::kPersistenceChanged) != 0) {
        ctlChartSpectrum1->setPeak(d.PersistenceEnable());
        ctlChartSpectrum1->setTimespan(d.Persistence());
    }
    if ((change & frmDisplaySettings::kWaterfallChanged) != 0) {
        ctlChartSpectrum1->setDisplayType(d.WaterfallEnable() ? 1 : 0);
        ctlChartSpectrum1->setUpdate(d.Update());
    }
    if ((change & frmDisplaySettings::kMarkerChanged) != 0) {
        ctlChartSpectrum1->setMarkerEn(d.MarkerEnable());
    }
    Timer1.setEnabled(timerWasOn);
}

void frmDisplay::mnuAbout_Click() {
    frmAbout about(Tavo_->Connected(), Tavo_->Status(), Tavo_->Version(), this);
    RunModal(about);
}
