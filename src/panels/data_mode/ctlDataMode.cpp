/*
 * Builds the data-mode panel and keeps rbw_, amp_, dataMode_ and samples_ in step with its three
 * lists and the sample box. Operator picks go through the *Picked handlers to RaiseChanged, which
 * emits Changed only when editState_.MayAnnounce() allows it; public setters hold an editState_
 * write scope while they change the controls. Keys in the sample box reach SamplesKey through
 * CountFieldKeys: digits and Backspace open an entry on a cleared box, and any other key or
 * leaving the box commits it, clamped to the mode's range. ModeLayout shows the box for Avg and
 * Med and Reset for Max.
 */
#include "panels/data_mode/ctlDataMode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "panels/CountFieldKeys.h"
#include "panels/LabelledField.h"
#include "panels/ParseKey.h"
#include "panels/WheelOnlyWhenFocused.h"
#include "panels/data_mode/InputLengthLimit.h"
#include "panels/data_mode/UpDown.h"
#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

namespace {

constexpr int kMinimumSamples = 2;
// Highest count in Avg mode, and kMedMaximum in Med; their digit counts match kAvgLength and
// kMedLength.
constexpr int kAvgMaximum = 31;
constexpr int kMedMaximum = 4;
constexpr int kSpinWidth = 13;
// Characters the operator may put into the sample box in each mode.
constexpr int kAvgLength = 2;
constexpr int kMedLength = 1;
// The longest count a write shows ("-32768").
constexpr int kWrittenLength = 6;

}  // namespace

ctlDataMode::ctlDataMode(QWidget* parent) : QWidget(parent) {
    BuildControls();
    // The initial picks run while the quiet scope is held: row 0 of each list gives rbw_ 1, amp_ 0
    // and dataMode_ 1 (Normal), so ModeLayout hides the sample box and samples_ is read from the
    // box's starting "3"; enabled_ is set last.
    const auto quiet = editState_.Quietly();
    for (QComboBox* list : {cboRBW, cboAmp, cboDataMode}) {
        list->setCurrentIndex(0);
    }
    RBWPicked(0);
    AmpPicked(0);
    DataModePicked(0);
    enabled_ = true;
}

void ctlDataMode::BuildControls() {
    lblRBW = new QLabel(QStringLiteral("RBW"), this);
    cboRBW = new QComboBox(this);
    lblAmp = new QLabel(QStringLiteral("Amp"), this);
    cboAmp = new QComboBox(this);
    lblDataMode = new QLabel(QStringLiteral("Data mode"), this);
    cboDataMode = new QComboBox(this);
    lblSamples = new QLabel(QStringLiteral("Samples"), this);
    txtSamples = new QLineEdit(QStringLiteral("3"), this);
    // Typed, pasted or dropped, a count is held to the mode's length; what
    // the panel's writes show is not.
    samplesLimit_ = new InputLengthLimit([this] { return editState_.Updating(); }, txtSamples);
    samplesLimit_->setMaximum(kAvgLength);
    txtSamples->setValidator(samplesLimit_);
    // Text beyond this, of which the length limit takes no more than two
    // characters anyway, is cut off before the box takes it in, so a paste
    // of any size is quick.
    txtSamples->setMaxLength(kWrittenLength);
    // The spin control writes the box with setText, so its steps reach samples_ and Changed
    // through SamplesChanged like any other text change outside an entry.
    udSamples = new UpDown(txtSamples, this);
    cmdReset = new QPushButton(QStringLiteral("Reset"), this);

    lblRBW->setObjectName("lblRBW");
    cboRBW->setObjectName("cboRBW");
    lblAmp->setObjectName("lblAmp");
    cboAmp->setObjectName("cboAmp");
    lblDataMode->setObjectName("lblDataMode");
    cboDataMode->setObjectName("cboDataMode");
    lblSamples->setObjectName("lblSamples");
    txtSamples->setObjectName("txtSamples");
    udSamples->setObjectName("udSamples");
    cmdReset->setObjectName("cmdReset");

    // The item data here is the bandwidth in Hz, but RBWPicked reports the row plus one, 1 to 4.
    cboRBW->addItem(QStringLiteral("4 kHz"), 4000);
    cboRBW->addItem(QStringLiteral("32 kHz"), 32000);
    cboRBW->addItem(QStringLiteral("64 kHz"), 64000);
    cboRBW->addItem(QStringLiteral("128 kHz"), 128000);
    // Each row carries its dB value as item data, which AmpPicked reads: row 2 gives -20.
    for (int dB : {0, -10, -20, -30}) {
        cboAmp->addItem(QStringLiteral("%1 dB").arg(dB), dB);
    }
    cboDataMode->addItems({"Normal", "Avg", "Max", "Med"});

    udSamples->setMinimum(kMinimumSamples);
    udSamples->setMaximum(kAvgMaximum);
    udSamples->setIncrement(1);
    cmdReset->setToolTip(QStringLiteral("Reset levels to zero"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblSamples, txtSamples, udSamples, cmdReset}) {
        w->hide();
    }

    // The sample box with its spin control and the Reset button share one place.
    auto* samplesPlace = new QWidget(this);
    auto* place = new QHBoxLayout(samplesPlace);
    place->setContentsMargins(0, 0, 0, 0);
    place->setSpacing(0);
    place->addWidget(txtSamples);
    place->addWidget(udSamples);
    place->addWidget(cmdReset);
    // The spin arrows take the box's height and a narrow width.
    udSamples->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    udSamples->setMinimumHeight(1);
    udSamples->setFixedWidth(kSpinWidth);

    QGridLayout* grid = CompactGrid(this);
    AddLabelledField(grid, 0, 0, lblRBW, cboRBW);
    AddLabelledField(grid, 0, 1, lblAmp, cboAmp);
    AddLabelledField(grid, 1, 0, lblDataMode, cboDataMode);
    AddLabelledField(grid, 1, 1, lblSamples, samplesPlace);
    FitToText(txtSamples, QStringLiteral("31"));
    MakeListsCompact(this);
    WheelOnlyWhenFocused(this);

    // Every edit of the count by the operator is committed as typed digits
    // are.
    new CountFieldKeys(
        txtSamples, [this](std::int16_t key) { return SamplesKey(key); },
        [this] { SamplesLeave(); }, [this] { BeginEntry(); });
    connect(txtSamples, &QLineEdit::textChanged, this, &ctlDataMode::SamplesChanged);
    connect(cboRBW, &QComboBox::activated, this, &ctlDataMode::RBWPicked);
    connect(cboAmp, &QComboBox::activated, this, &ctlDataMode::AmpPicked);
    connect(cboDataMode, &QComboBox::activated, this, &ctlDataMode::DataModePicked);
    connect(cmdReset, &QPushButton::clicked, this, [this] { RaiseChanged(DataModeChange::Reset); });
}

void ctlDataMode::setEnabled(bool value) {
    const auto write = editState_.Write(PanelEditState::Entry::Ended);
    enabled_ = value;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboRBW, cboAmp, cboDataMode, txtSamples, udSamples}) {
        w->setEnabled(value);
    }
}

void ctlDataMode::setRBW(std::int16_t value) {
    // Accepts 0 up to the list's count of 4: 0 gives index -1, an empty list, and rbw_ 0.
    // setCurrentIndex raises no activated, so RBWPicked does not run.
    if (value < 0 || value > cboRBW->count()) {
        return;
    }
    const auto write = editState_.Write(PanelEditState::Entry::Ended);
    cboRBW->setCurrentIndex(value - 1);
    rbw_ = value;
}

void ctlDataMode::setAmp(std::int16_t value) {
    if (value < -30 || value > 0) {
        return;
    }
    const auto write = editState_.Write(PanelEditState::Entry::Ended);
    // The row is the value in tens of dB: -14 gives 1.4, row 1, "-10 dB"; AmpPicked then sets amp_
    // to -10, and the next line keeps the written -14 instead.
    const int row = static_cast<int>(Rounding::HalfEven(-value / 10.0));
    cboAmp->setCurrentIndex(row);
    AmpPicked(row);
    amp_ = value;
}

void ctlDataMode::setDataMode(std::int16_t value) {
    // Out-of-range codes fall back to 1, Normal; DataModePicked then goes through RaiseChanged
    // under the write scope and lays the panel out for the mode.
    if (value < 1 || value > cboDataMode->count()) {
        value = 1;
    }
    const auto write = editState_.Write(PanelEditState::Entry::Ended);
    cboDataMode->setCurrentIndex(value - 1);
    DataModePicked(value - 1);
}

void ctlDataMode::setSamples(std::int16_t value) {
    const auto write = editState_.Write(PanelEditState::Entry::Ended);
    // Not clamped: 99 written in Med mode shows as "99", and the resulting text change still
    // reaches SamplesChanged.
    samples_ = value;
    ShowSamples();
}

void ctlDataMode::RaiseChanged(std::int32_t code) {
    if (editState_.MayAnnounce()) {
        emit Changed(code);
    }
}

void ctlDataMode::ShowSamples() {
    txtSamples->setText(QString::number(samples_));
}

void ctlDataMode::RBWPicked(int row) {
    rbw_ = static_cast<std::int16_t>(row + 1);
    RaiseChanged(DataModeChange::RBW);
}

void ctlDataMode::AmpPicked(int row) {
    amp_ = static_cast<std::int16_t>(cboAmp->itemData(row).toInt());
    RaiseChanged(DataModeChange::Amp);
}

void ctlDataMode::DataModePicked(int row) {
    dataMode_ = static_cast<std::int16_t>(row + 1);
    // The new mode is announced before the sample box follows it.
    RaiseChanged(DataModeChange::DataMode);
    ModeLayout();
}

void ctlDataMode::ModeLayout() {
    // Counted modes are every code but 1 (Normal) and 3 (Max); the list's rows leave 2 (Avg) and 4
    // (Med).
    const bool counted = dataMode_ != 1 && dataMode_ != 3;
    if (counted) {
        const bool avg = dataMode_ == 2;
        udSamples->setMaximum(avg ? kAvgMaximum : kMedMaximum);
        samplesLimit_->setMaximum(avg ? kAvgLength : kMedLength);
        cmdReset->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{txtSamples, udSamples, lblSamples}) {
            w->show();
        }
        // Going from Avg to Med pulls a box showing 20 down to 4; the clamp's text change goes
        // through SamplesChanged.
        ClampBox();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{txtSamples, udSamples, lblSamples}) {
            w->hide();
        }
        cmdReset->setVisible(dataMode_ == 3);
    }
    // samples_ follows the box even while the box is hidden.
    samples_ = BoxNumber();
}

void ctlDataMode::ClampBox() {
    // Checked in order, with the box read again between the checks; since the minimum 2 is below
    // both maxima, at most one setText runs: "1" becomes "2", and "40" in Avg becomes "31".
    if (BoxNumber() < kMinimumSamples) {
        txtSamples->setText(QString::number(kMinimumSamples));
    }
    if (BoxNumber() > udSamples->Maximum()) {
        txtSamples->setText(QString::number(udSamples->Maximum()));
    }
}

bool ctlDataMode::SamplesKey(std::int16_t key) {
    if ((key >= '0' && key <= '9') || key == KeyCode::Backspace) {
        // BeginEntry comes before clear so that the clear's textChanged reaches SamplesChanged
        // with the entry already begun; the first digit then replaces the old count instead of
        // adding to it.
        if (!editState_.Editing()) {
            BeginEntry();
            txtSamples->clear();
        }
    } else {
        // Any other key, Enter among them, commits the count typed so far.
        CommitSamples();
    }
    // The box's length limit decides whether it takes the key.
    return false;
}

void ctlDataMode::BeginEntry() {
    if (!editState_.Editing()) {
        editState_.BeginEntry(txtSamples);
    }
}

void ctlDataMode::SamplesChanged() {
    // During an entry the typed text stays out of samples_; only CommitSamples takes it.
    if (!editState_.Editing()) {
        samples_ = BoxNumber();
        RaiseChanged(DataModeChange::Samples);
    }
}

void ctlDataMode::SamplesLeave() {
    if (editState_.Editing()) {
        CommitSamples();
    }
}

void ctlDataMode::CommitSamples() {
    // The clamp is part of the commit, not a change of its own.
    BeginEntry();
    ClampBox();
    // E.g. "1" typed, then Enter: the clamp writes "2", samples_ becomes 2, and RaiseChanged
    // reports Samples.
    samples_ = BoxNumber();
    editState_.EntryCommitted();
    RaiseChanged(DataModeChange::Samples);
}

std::int16_t ctlDataMode::BoxNumber() const {
    const double shown = GeneralUtilities::LeadingNumber(txtSamples->text());
    // Clamped to the int16_t range before rounding so the cast fits: a number of 99999 read from
    // the box gives 32767.
    return static_cast<std::int16_t>(Rounding::HalfEven(std::clamp(shown, -32768.0, 32767.0)));
}
