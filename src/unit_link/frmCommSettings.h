#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class frmTavo;

// The modal dialog for the serial port and the poll rate. Choosing a port acts
// at once through the link; the poll rate is only held here. What the operator
// changed is collected in Change().
class frmCommSettings : public QDialog {
    Q_OBJECT

  public:
    static constexpr std::int32_t kPortChanged = 1;
    static constexpr std::int32_t kPollChanged = 32;

    explicit frmCommSettings(frmTavo& tavo, QWidget* parent = nullptr);

    // "None" followed by the ports found at start-up; no row is selected yet.
    void FillPortList(const QStringList& PortList);

    // Milliseconds of the chosen poll row; 0 until one is chosen. Writing a
    // value no row carries changes nothing.
    std::int32_t Poll() const { return poll_; }
    void setPoll(std::int32_t value);

    // The bits collected since the last read; reading clears them.
    std::int32_t Change();

    // Only the OK button closes the dialog.
    void reject() override {}

    QComboBox* cboComPort;
    QComboBox* cboPoll;
    QLabel* lblComPort;
    QLabel* lblPoll;
    QPushButton* OKButton;

  signals:
    void Changed(std::int32_t Setting);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void PortRowSelected(int row);
    void PortRowActivated(int row);
    void PollRowSelected(int row);
    void PollRowActivated(int row);
    void SetPollBit();

    frmTavo& tavo_;
    std::int32_t poll_ = 0;
    std::int32_t change_ = 0;
    bool updating_ = false;
    // A new port row has run its steps, and the operator's choice that made
    // it, announced by `activated` right after, has nothing left to run.
    bool portStepsRan_ = false;
    // The same for the poll row and its bit.
    bool pollBitSet_ = false;
};
