#pragma once

#include <QWidget>
#include <cstdint>

#include "panels/PanelEditState.h"

class InputLengthLimit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

// Codes of ctlDataMode::Changed.
namespace DataModeChange {
constexpr std::int32_t RBW = 1;
constexpr std::int32_t Amp = 2;
constexpr std::int32_t DataMode = 4;
constexpr std::int32_t Samples = 8;
constexpr std::int32_t Reset = 16;
}  // namespace DataModeChange

// The data-mode panel: resolution bandwidth, amplitude setting, data mode and
// the sample count of the Avg and Med modes, with a Reset button in Max mode.
// Every operator change is reported by Changed; writes from code never are,
// and they drop a count being typed.
class ctlDataMode : public QWidget {
    Q_OBJECT
  public:
    explicit ctlDataMode(QWidget* parent = nullptr);

    // Whether the lists and the sample box take input. Deliberately hides
    // QWidget::setEnabled: the panel and its Reset button stay enabled.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Resolution-bandwidth code 1 to 4, 0 for none; other values are ignored.
    std::int16_t RBW() const { return rbw_; }
    void setRBW(std::int16_t value);
    // Amplitude setting in dB, -30 to 0; other values are ignored.
    std::int16_t Amp() const { return amp_; }
    void setAmp(std::int16_t value);
    // 1 Normal, 2 Avg, 3 Max, 4 Med; other values are taken as Normal.
    std::int16_t DataMode() const { return dataMode_; }
    void setDataMode(std::int16_t value);
    // Sample count; written values are shown as they are.
    std::int16_t Samples() const { return samples_; }
    void setSamples(std::int16_t value);

    // The panel's controls.
    QLabel* lblRBW;
    QComboBox* cboRBW;
    QLabel* lblAmp;
    QComboBox* cboAmp;
    QLabel* lblDataMode;
    QComboBox* cboDataMode;
    QLabel* lblSamples;
    QLineEdit* txtSamples;
    UpDown* udSamples;
    QPushButton* cmdReset;

  signals:
    // An operator change; Control is a DataModeChange code.
    void Changed(std::int32_t Control);

  private:
    void BuildControls();
    void RaiseChanged(std::int32_t code);

    void RBWPicked(int row);
    void AmpPicked(int row);
    void DataModePicked(int row);
    void ModeLayout();
    bool SamplesKey(std::int16_t key);
    void BeginEntry();
    void ShowSamples();
    void SamplesChanged();
    void SamplesLeave();
    void CommitSamples();
    void ClampBox();
    std::int16_t BoxNumber() const;

    std::int16_t rbw_ = 0;
    std::int16_t amp_ = 0;
    std::int16_t dataMode_ = 0;
    std::int16_t samples_ = 0;
    InputLengthLimit* samplesLimit_ = nullptr;
    bool enabled_ = false;
    // The box's own text is the count being typed: every write ends it.
    PanelEditState editState_{[this](QWidget*) { ShowSamples(); }};
};
