#pragma once

#include <QWidget>
#include <cstdint>

#include "panels/PanelEditState.h"
#include "utilities/FrequencyHz.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Codes of ctlFrequency::Changed.
namespace FrequencyChange {
constexpr std::int32_t Frequency = 1;
constexpr std::int32_t ReceiverType = 2;
constexpr std::int32_t Step = 4;
constexpr std::int32_t Mode = 8;
constexpr std::int32_t Attenuator = 16;
}  // namespace FrequencyChange

// The receiver panel: receiver type, frequency, tuning step, mode and
// attenuator. Every operator change is reported by Changed; writes from code
// never are. A typed entry goes on through writes of values.
class ctlFrequency : public QWidget {
    Q_OBJECT
  public:
    explicit ctlFrequency(QWidget* parent = nullptr);

    // Whether the panel takes input. Deliberately hides QWidget::setEnabled:
    // only the input controls follow, the panel itself stays enabled.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool value);
    // The attenuator check box's state.
    bool Atten() const;
    void setAtten(bool bData);
    // Enables or disables the attenuator check box alone.
    void setAttenEn(bool bData);
    // Receiver frequency.
    FrequencyHz Frequency() const { return frequency_; }
    void setFrequency(FrequencyHz vData);
    // Receiver type 1 to 11, 0 for none; other values are ignored.
    std::int16_t RX() const { return rx_; }
    void setRX(std::int16_t vData);
    // Tuning step in hertz.
    std::int32_t Step() const { return step_; }
    void setStep(std::int32_t vData);
    // Enables or disables the step list alone.
    void setStepEn(bool bData);
    // Receiver mode code; a code the current type does not offer is ignored.
    std::int16_t Mode() const { return mode_; }
    void setMode(std::int16_t vData);
    // Enables or disables the mode list alone.
    void setModeEn(bool bData);
    // Moves the focus to the panel's empty focus area.
    void SetFocus();

    // The panel's controls.
    QLabel* lblRX;
    QComboBox* cboRX;
    QLabel* lblFreq;
    QLineEdit* txtFreq;
    QLabel* lblStep;
    QComboBox* cboStep;
    QLabel* lblMode;
    QComboBox* cboMode;
    QLabel* lblAtten;
    QCheckBox* chkAtten;
    QWidget* picFocus;

  signals:
    // An operator change; Control is a FrequencyChange code.
    void Changed(std::int32_t Control);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void UpdateRXControls();
    void RaiseChanged(std::int32_t code);
    void ShowHeldValue(const QWidget* field);
    // Ends the entry a leave routine closes; only an operator's leave
    // announces it.
    void Announce(std::int32_t code);
    void ShowFrequency();
    void ShowStep();

    bool FreqKey(std::int16_t key);
    void FreqLeave();
    bool StepKey(std::int16_t key);
    void StepLeave();
    void RXPicked(int row);
    void StepPicked(int row);
    void ModePicked(int row);
    void AttenClicked();

    FrequencyHz frequency_;
    std::int32_t step_ = 0;
    std::int16_t rx_ = 0;
    std::int16_t mode_ = 0;
    bool enabled_ = false;
    PanelEditState editState_{[this](QWidget* f) { ShowHeldValue(f); }};
};
