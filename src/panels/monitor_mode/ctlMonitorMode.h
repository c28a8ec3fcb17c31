#pragma once

#include <QWidget>
#include <cstdint>

#include "panels/PanelEditState.h"
#include "utilities/FrequencyHz.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Codes of ctlMonitorMode::Changed.
namespace MonitorChange {
constexpr std::int32_t MonitorMode = 0;
constexpr std::int32_t Range = 1;  // start, centre or end edited (Spectrum, Step)
constexpr std::int32_t Step = 2;
constexpr std::int32_t Span = 3;
constexpr std::int32_t Channel = 4;  // channel start, step or end edited
}  // namespace MonitorChange

// The monitor panel: monitor mode and the swept range. In Spectrum and Step
// modes span, step, start, centre and end are kept consistent (320 points);
// in Channel mode the three boxes hold channel start, step and end as they
// are. Every operator change is reported by Changed; writes from code never
// are. A typed entry goes on through writes of values.
class ctlMonitorMode : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::int64_t kPoints = 320;

    explicit ctlMonitorMode(QWidget* parent = nullptr);

    // Whether the panel takes input. Deliberately hides QWidget::setEnabled:
    // only the input controls follow (span and step stay off in Channel mode).
    bool Enabled() const { return enabled_; }
    void setEnabled(bool value);
    // 1 Spectrum, 2 Step, 3 Channel, 0 none; other values are ignored.
    std::int16_t MonitorMode() const { return monitorMode_; }
    void setMonitorMode(std::int16_t value);
    // Sweep width (Spectrum, Step).
    FrequencyHz fSpan() const { return span_; }
    void setfSpan(FrequencyHz value);
    // Point spacing, whole hertz.
    FrequencyHz fStep() const { return FrequencyHz::FromWholeHz(step_); }
    void setfStep(FrequencyHz value);
    // First frequency; in Channel mode the channel start.
    FrequencyHz fStart() const { return start_; }
    void setfStart(FrequencyHz value);
    // Centre frequency; in Channel mode the channel step.
    FrequencyHz fCentre() const { return centre_; }
    void setfCentre(FrequencyHz value);
    // Last frequency; in Channel mode the channel end.
    FrequencyHz fEnd() const { return end_; }
    void setfEnd(FrequencyHz value);

    // The panel's controls.
    QLabel* lblMonitorMode;
    QComboBox* cboMonitorMode;
    QLabel* lblSpan;
    QComboBox* cboSpan;
    QLabel* lblStep;
    QComboBox* cboStep;
    QLabel* lblStart;
    QLineEdit* txtStart;
    QLabel* lblCentre;
    QLineEdit* txtCentre;
    QLabel* lblEnd;
    QLineEdit* txtEnd;

  signals:
    // An operator change; Control is a MonitorChange code.
    void Changed(std::int32_t Control);

  private:
    void BuildControls();
    bool ChannelMode() const { return monitorMode_ == 3; }
    void RaiseChanged(std::int32_t code);
    // Ends a committed or abandoned entry; announced unless a write from
    // code runs.
    void Announce(std::int32_t code);
    std::int32_t BoxCode() const;

    void ModePicked(int row);
    void SpanPicked(int row);
    void StepPicked(int row);
    void UpdateSpan();
    void StepLeave();
    void StartLeave();
    void CentreLeave();
    void EndLeave();

    void ShowField(const QWidget* field);
    void ShowSpan();
    void ShowStep();
    void ShowStart();
    void ShowCentre();
    void ShowEnd();
    void SetStepFromSpan();
    void SetSpanFromStep();

    std::int16_t monitorMode_ = 0;
    FrequencyHz span_;
    std::int32_t step_ = 0;
    FrequencyHz start_;
    FrequencyHz centre_;
    FrequencyHz end_;
    bool enabled_ = false;
    PanelEditState editState_{[this](QWidget* f) { ShowField(f); }};
};
