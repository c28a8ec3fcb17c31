/*
 * Builds the receiver panel and keeps rx_, frequency_, step_ and mode_ behind its lists, typed
 * fields and attenuator check. Keys in the frequency and step fields go through TypedFieldKeys to
 * FreqKey and StepKey, which pass them to editState_.TypedKey. A value handed back there is
 * stored, marked with ChangeToAnnounce and shown again by the field's Leave method, whose Announce
 * emits only what editState_ lets through. List picks and the check box announce through
 * RaiseChanged instead. The receiver code decides which modes are listed and whether mode, step
 * and attenuator show.
 */
#include "panels/frequency/ctlFrequency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "panels/KeyHandler.h"
#include "panels/LabelledField.h"
#include "panels/TypedFieldKeys.h"
#include "panels/WheelOnlyWhenFocused.h"
#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

// Typed steps from 2 GHz up do not fit the receiver's step.
constexpr FrequencyHz kStepLimit = FrequencyHz::FromWholeHz(2'000'000'000);

}  // namespace

ctlFrequency::ctlFrequency(QWidget* parent) : QWidget(parent) {
    BuildControls();
    // Receivers are listed from code 1 up until the name "ERR", so row i is receiver code i + 1,
    // as RXPicked assumes.
    for (std::int16_t n = 1;; ++n) {
        const QString name = RXModeList(n).Name;
        if (name == QLatin1String("ERR")) {
            break;
        }
        cboRX->addItem(name);
    }
    // No row is picked and "None" is shown as text; UpdateRXControls then fits the mode, step and
    // attenuator controls to the current rx_.
    cboRX->setCurrentIndex(-1);
    cboRX->setEditText(QStringLiteral("None"));
    UpdateRXControls();
    enabled_ = true;
}

void ctlFrequency::BuildControls() {
    lblRX = new QLabel(QStringLiteral("Receiver"), this);
    cboRX = new QComboBox(this);
    MakePlainEditable(cboRX);
    lblFreq = new QLabel(QStringLiteral("RX Frequency"), this);
    txtFreq = new QLineEdit(QStringLiteral("0123.45678"), this);
    lblStep = new QLabel(QStringLiteral("RX Step"), this);
    cboStep = new QComboBox(this);
    MakePlainEditable(cboStep);
    lblMode = new QLabel(QStringLiteral("RX Mode"), this);
    cboMode = new QComboBox(this);
    lblAtten = new QLabel(QStringLiteral("RX Atten"), this);
    chkAtten = new QCheckBox(this);
    picFocus = new QWidget(this);

    lblRX->setObjectName("lblRX");
    cboRX->setObjectName("cboRX");
    lblFreq->setObjectName("lblFreq");
    txtFreq->setObjectName("txtFreq");
    lblStep->setObjectName("lblStep");
    cboStep->setObjectName("cboStep");
    lblMode->setObjectName("lblMode");
    cboMode->setObjectName("cboMode");
    lblAtten->setObjectName("lblAtten");
    chkAtten->setObjectName("chkAtten");
    picFocus->setObjectName("picFocus");

    cboStep->addItems(
        {"1.000", "2.500", "5.000", "9.000", "10.000", "25.000", "50.000", "100.000"});
    // As with the receiver, the starting step is shown as text with no row picked.
    cboStep->setCurrentIndex(-1);
    cboStep->setEditText(QStringLiteral("10.000"));

    // The focus area lies below the visible part and shows nothing; it
    // takes the focus only when given it, never as a stop of Tab.
    picFocus->setFocusPolicy(Qt::NoFocus);
    picFocus->installEventFilter(this);
    // Focus given to the panel, as by SetFocus, lands on picFocus, so the filter below drops any
    // entry.
    setFocusProxy(picFocus);

    QGridLayout* grid = CompactGrid(this);
    // The two rows' fields differ in width; spans let each row keep its own.
    AddLabelledField(grid, 0, 0, lblRX, cboRX, 2);
    AddLabelledField(grid, 0, 2, lblFreq, txtFreq, 2);
    AddLabelledField(grid, 1, 0, lblStep, cboStep);
    AddLabelledField(grid, 1, 1, lblMode, cboMode, 2);
    AddLabelledField(grid, 1, 3, lblAtten, chkAtten);
    FitToText(txtFreq, QStringLiteral("1234.56789"));
    FitToText(cboMode, QStringLiteral("WFM1"));
    MakeListsCompact(this);
    WheelOnlyWhenFocused(this);

    new TypedFieldKeys(
        txtFreq, editState_, [this](std::int16_t key) { return FreqKey(key); },
        [this] { FreqLeave(); });
    new TypedFieldKeys(
        cboStep, editState_, [this](std::int16_t key) { return StepKey(key); },
        [this] { StepLeave(); });
    // Typed receiver names mean nothing; only a picked row counts.
    new KeyHandler(
        cboRX, [](std::int16_t key) { return key == KeyCode::Enter; }, nullptr);

    connect(cboRX, &QComboBox::activated, this, &ctlFrequency::RXPicked);
    connect(cboStep, &QComboBox::activated, this, &ctlFrequency::StepPicked);
    connect(cboMode, &QComboBox::activated, this, &ctlFrequency::ModePicked);
    connect(chkAtten, &QCheckBox::clicked, this, &ctlFrequency::AttenClicked);
}

void ctlFrequency::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Recomputed on each resize so the one-pixel area stays just past the bottom edge.
    picFocus->setGeometry(0, height(), 1, 1);
}

bool ctlFrequency::eventFilter(QObject* watched, QEvent* event) {
    // Focus reaching the empty area means the panel as a whole took the
    // focus: an unfinished entry is dropped without being announced.
    if (watched == picFocus && event->type() == QEvent::FocusIn) {
        editState_.DropEntry();
    }
    return QWidget::eventFilter(watched, event);
}

void ctlFrequency::setEnabled(bool value) {
    const auto write = editState_.Write(PanelEditState::Entry::Ended);
    enabled_ = value;
    for (QWidget* w : std::initializer_list<QWidget*>{cboRX, cboStep, cboMode, chkAtten, txtFreq}) {
        w->setEnabled(value);
    }
}

bool ctlFrequency::Atten() const {
    return chkAtten->isChecked();
}

void ctlFrequency::setAtten(bool bData) {
    // These writes use Write() with its default argument, where setEnabled passes Entry::Ended.
    // setChecked raises no clicked, so AttenClicked does not run.
    const auto write = editState_.Write();
    chkAtten->setChecked(bData);
}

void ctlFrequency::setAttenEn(bool bData) {
    const auto write = editState_.Write();
    chkAtten->setEnabled(bData);
}

void ctlFrequency::setFrequency(FrequencyHz vData) {
    const auto write = editState_.Write();
    frequency_ = vData;
    // FreqLeave shows the new value and then reaches Announce, which emits only if
    // editState_.TakeAnnouncement() says so.
    FreqLeave();
}

void ctlFrequency::setRX(std::int16_t vData) {
    // Code 0 is accepted and clears the list; codes above the list's count are ignored.
    if (vData < 0 || vData > cboRX->count()) {
        return;
    }
    const auto write = editState_.Write();
    rx_ = vData;
    cboRX->setCurrentIndex(vData - 1);
    // rx_ is already set, so RXPicked sees no change and raises nothing; UpdateRXControls then
    // rebuilds the mode list for the new receiver.
    if (vData > 0) {
        RXPicked(vData - 1);
    }
    UpdateRXControls();
}

void ctlFrequency::setStep(std::int32_t vData) {
    const auto write = editState_.Write();
    step_ = vData;
    ShowStep();
}

void ctlFrequency::setStepEn(bool bData) {
    const auto write = editState_.Write();
    cboStep->setEnabled(bData);
}

void ctlFrequency::setMode(std::int16_t vData) {
    // Only a code in the current receiver's mode list is taken, at its last position; ModePicked
    // sets mode_ from the row's name, and then the written code replaces it.
    const int row = static_cast<int>(RXModeList(rx_).Modes.lastIndexOf(vData));
    if (row < 0) {
        return;
    }
    const auto write = editState_.Write();
    cboMode->setCurrentIndex(row);
    ModePicked(row);
    mode_ = vData;
}

void ctlFrequency::setModeEn(bool bData) {
    const auto write = editState_.Write();
    cboMode->setEnabled(bData);
}

void ctlFrequency::SetFocus() {
    picFocus->setFocus(Qt::OtherFocusReason);
}

void ctlFrequency::UpdateRXControls() {
    cboMode->clear();
    // The mode list is rebuilt for rx_ with no row picked, and receiver codes below 3 hide mode
    // and step.
    for (std::int16_t code : RXModeList(rx_).Modes) {
        cboMode->addItem(ModeName(code));
    }
    cboMode->setCurrentIndex(-1);

    const bool tunable = rx_ >= 3;
    for (QWidget* w : std::initializer_list<QWidget*>{cboMode, cboStep, lblMode, lblStep}) {
        w->setVisible(tunable);
    }
    const bool atten = RXHasAtten(rx_);
    chkAtten->setVisible(atten);
    lblAtten->setVisible(atten);
}

void ctlFrequency::RaiseChanged(std::int32_t code) {
    if (editState_.MayAnnounce()) {
        emit Changed(code);
    }
}

void ctlFrequency::ShowHeldValue(const QWidget* field) {
    if (field == cboStep) {
        ShowStep();
    } else {
        ShowFrequency();
    }
}

void ctlFrequency::Announce(std::int32_t code) {
    // The typed-value callbacks call ChangeToAnnounce just before their Leave method reaches here.
    if (editState_.TakeAnnouncement()) {
        emit Changed(code);
    }
}

void ctlFrequency::ShowFrequency() {
    txtFreq->setText(FormatMHz5(frequency_));
}

void ctlFrequency::ShowStep() {
    cboStep->setEditText(FormatKHz3(static_cast<double>(step_)));
}

bool ctlFrequency::FreqKey(std::int16_t key) {
    // The callback stores the value TypedKey hands it, marks it for announcement, then shows and
    // announces it through FreqLeave.
    return editState_.TypedKey(txtFreq, key, 'M', [this](FrequencyHz value) {
        frequency_ = value;
        editState_.ChangeToAnnounce();
        FreqLeave();
    });
}

void ctlFrequency::FreqLeave() {
    ShowFrequency();
    Announce(FrequencyChange::Frequency);
}

bool ctlFrequency::StepKey(std::int16_t key) {
    return editState_.TypedKey(cboStep, key, 'K', [this](FrequencyHz value) {
        // step_ is an int32_t, whose top is 2,147,483,647, so staying below 2 GHz keeps the
        // rounded value in range. A larger typed step leaves step_ as it was, yet the field still
        // shows the old step again and announces.
        if (value < kStepLimit) {
            step_ = static_cast<std::int32_t>(value.RoundHalfEven());
        }
        editState_.ChangeToAnnounce();
        StepLeave();
    });
}

void ctlFrequency::StepLeave() {
    ShowStep();
    Announce(FrequencyChange::Step);
}

void ctlFrequency::RXPicked(int row) {
    const auto picked = static_cast<std::int16_t>(row + 1);
    if (picked != rx_) {
        rx_ = picked;
        RaiseChanged(FrequencyChange::ReceiverType);
    }
}

void ctlFrequency::StepPicked(int row) {
    // A picked row replaces whatever was being typed; only a new step is news.
    editState_.DropEntry();
    // The step is read from the row's text through DigitsOnly and announced only if it differs
    // from step_.
    const auto value = static_cast<std::int32_t>(DigitsOnly(cboStep->itemText(row)).toLong());
    if (value != step_) {
        step_ = value;
        RaiseChanged(FrequencyChange::Step);
    }
}

void ctlFrequency::ModePicked(int row) {
    // mode_ comes from the row's name through ModeCode; unlike the receiver and step, a repeated
    // pick is announced too.
    mode_ = ModeCode(cboMode->itemText(row));
    RaiseChanged(FrequencyChange::Mode);
}

void ctlFrequency::AttenClicked() {
    // clicked comes only from the operator, never from setChecked in setAtten.
    RaiseChanged(FrequencyChange::Attenuator);
}
