/*
 * Keeps the monitor panel's five frequency values consistent and reports operator edits through
 * Changed. Every edit ends in the leave routine of its field, which redraws that box and, outside
 * Channel mode, derives the other values from the span and the edited value; the derived writes
 * run under a Quietly guard. Changes arrive by list picks, by typed commits through
 * TypedFieldKeys, or by the set functions, which run under a Write guard from editState_. Picks
 * and commits call ChangeToAnnounce first, and each leave routine finishes with Announce, which
 * emits only when editState_ grants it.
 */
#include "panels/monitor_mode/ctlMonitorMode.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <limits>

#include "panels/LabelledField.h"
#include "panels/TypedFieldKeys.h"
#include "panels/WheelOnlyWhenFocused.h"
#include "utilities/GeneralUtilities.h"

using namespace GeneralUtilities;

namespace {

// Typed spans are kept only below this bound, and typed steps only below kStepLimit; a larger
// entry leaves the held value as it was. List picks and set functions are checked against neither.
constexpr FrequencyHz kSpanLimit = FrequencyHz::FromWholeHz(2'000'000'000);
constexpr FrequencyHz kStepLimit = FrequencyHz::FromWholeHz(100'000);

// Half a frequency to 1/10000 Hz, halves to even.
FrequencyHz HalfOf(FrequencyHz f) {
    const std::int64_t ticks = f.Ticks();
    std::int64_t half = ticks / 2;
    // Truncating division can leave an odd half; moving it one tick away from zero gives the even
    // neighbour: 3 ticks gives 1, moved to 2; 5 ticks gives 2, kept; -3 gives -1, moved to -2.
    if (ticks % 2 != 0 && half % 2 != 0) {
        half += ticks < 0 ? -1 : 1;
    }
    return FrequencyHz::FromTicks(half);
}

// Whole hertz held as a 32-bit step; values beyond its range saturate.
std::int32_t ToStep(std::int64_t hz) {
    // Example: 3 000 000 000 Hz becomes 2 147 483 647, and a negative input stops at the int32
    // minimum.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        hz, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t RowHz(const QComboBox* list, int row) {
    // Reads the row's text through DigitsOnly as a whole number of hertz; text that toLongLong
    // cannot read gives 0.
    return DigitsOnly(list->itemText(row)).toLongLong();
}

}  // namespace

ctlMonitorMode::ctlMonitorMode(QWidget* parent) : QWidget(parent) {
    BuildControls();
    // The guard lasts to the end of the constructor, so the start-up ModePicked and UpdateSpan
    // both run inside it.
    const auto quiet = editState_.Quietly();
    cboMonitorMode->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit activated.
    ModePicked(0);
    UpdateSpan();
    enabled_ = true;
}

void ctlMonitorMode::BuildControls() {
    lblMonitorMode = new QLabel(QStringLiteral("Monitor mode"), this);
    cboMonitorMode = new QComboBox(this);
    lblSpan = new QLabel(QStringLiteral("Span"), this);
    cboSpan = new QComboBox(this);
    MakePlainEditable(cboSpan);
    lblStep = new QLabel(QStringLiteral("Step"), this);
    cboStep = new QComboBox(this);
    MakePlainEditable(cboStep);
    lblStart = new QLabel(QStringLiteral("Start"), this);
    txtStart = new QLineEdit(this);
    lblCentre = new QLabel(QStringLiteral("Centre"), this);
    txtCentre = new QLineEdit(this);
    lblEnd = new QLabel(QStringLiteral("End"), this);
    txtEnd = new QLineEdit(this);

    lblMonitorMode->setObjectName("lblMonitorMode");
    cboMonitorMode->setObjectName("cboMonitorMode");
    lblSpan->setObjectName("lblSpan");
    cboSpan->setObjectName("cboSpan");
    lblStep->setObjectName("lblStep");
    cboStep->setObjectName("cboStep");
    lblStart->setObjectName("lblStart");
    txtStart->setObjectName("txtStart");
    lblCentre->setObjectName("lblCentre");
    txtCentre->setObjectName("txtCentre");
    lblEnd->setObjectName("lblEnd");
    txtEnd->setObjectName("txtEnd");

    // Row order sets the mode code: ModePicked stores row + 1, so Spectrum is 1, Step 2 and
    // Channel 3.
    cboMonitorMode->addItems({"Spectrum", "Step", "Channel"});
    cboSpan->addItems({"10.000.000", "5.000.000", "2.000.000", "1.000.000", "160.000"});
    cboStep->addItems(
        {"0.500", "5.000", "6.250", "9.000", "10.000", "12.500", "20.000", "25.000", "31.250"});

    QGridLayout* grid = CompactGrid(this);
    AddLabelledField(grid, 0, 0, lblMonitorMode, cboMonitorMode);
    AddLabelledField(grid, 0, 1, lblSpan, cboSpan);
    AddLabelledField(grid, 0, 2, lblStep, cboStep);
    AddLabelledField(grid, 1, 0, lblStart, txtStart);
    AddLabelledField(grid, 1, 1, lblCentre, txtCentre);
    AddLabelledField(grid, 1, 2, lblEnd, txtEnd);
    for (QLineEdit* box : {txtStart, txtCentre, txtEnd}) {
        FitToText(box, QStringLiteral("1234.56789"));
    }
    // The list's rows are wider than the spans it shows.
    FitToText(cboSpan, QStringLiteral("10.00000"));
    for (int column = 0; column < grid->columnCount(); ++column) {
        grid->setColumnStretch(column, 1);
    }
    MakeListsCompact(this);
    WheelOnlyWhenFocused(this);

    // Each editable field gets a key handler and a leave handler. The key handler passes TypedKey
    // the field, the key, a unit letter and a commit that stores the value, marks the change with
    // ChangeToAnnounce and runs the field's leave routine.
    new TypedFieldKeys(
        cboSpan, editState_,
        [this](std::int16_t key) {
            return editState_.TypedKey(cboSpan, key, 'M', [this](FrequencyHz value) {
                // An entry of kSpanLimit or more keeps the old span; the change is still marked,
                // and UpdateSpan redraws the box with the held span.
                if (value < kSpanLimit) {
                    span_ = value;
                }
                editState_.ChangeToAnnounce();
                UpdateSpan();
            });
        },
        [this] { UpdateSpan(); });
    new TypedFieldKeys(
        cboStep, editState_,
        [this](std::int16_t key) {
            return editState_.TypedKey(cboStep, key, 'K', [this](FrequencyHz value) {
                if (value < kStepLimit) {
                    // A typed step is rounded half to even into whole hertz before it is held.
                    step_ = ToStep(value.RoundHalfEven());
                }
                editState_.ChangeToAnnounce();
                StepLeave();
            });
        },
        [this] { StepLeave(); });
    new TypedFieldKeys(
        txtStart, editState_,
        [this](std::int16_t key) {
            return editState_.TypedKey(txtStart, key, 'M', [this](FrequencyHz value) {
                start_ = value;
                editState_.ChangeToAnnounce();
                StartLeave();
            });
        },
        [this] { StartLeave(); });
    new TypedFieldKeys(
        txtCentre, editState_,
        [this](std::int16_t key) {
            // In Channel mode this box holds the channel step and ShowCentre shows it with
            // FormatKHz3, so entries take 'K' there and 'M' otherwise.
            return editState_.TypedKey(txtCentre, key, ChannelMode() ? 'K' : 'M',
                                       [this](FrequencyHz value) {
                                           centre_ = value;
                                           editState_.ChangeToAnnounce();
                                           CentreLeave();
                                       });
        },
        [this] { CentreLeave(); });
    new TypedFieldKeys(
        txtEnd, editState_,
        [this](std::int16_t key) {
            return editState_.TypedKey(txtEnd, key, 'M', [this](FrequencyHz value) {
                end_ = value;
                editState_.ChangeToAnnounce();
                EndLeave();
            });
        },
        [this] { EndLeave(); });

    // activated fires only for operator choices, so setCurrentIndex never reaches these slots by
    // signal.
    connect(cboMonitorMode, &QComboBox::activated, this, &ctlMonitorMode::ModePicked);
    connect(cboSpan, &QComboBox::activated, this, &ctlMonitorMode::SpanPicked);
    connect(cboStep, &QComboBox::activated, this, &ctlMonitorMode::StepPicked);
}

void ctlMonitorMode::setEnabled(bool value) {
    const auto write = editState_.Write(PanelEditState::Entry::Ended);
    enabled_ = value;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboMonitorMode, txtStart, txtCentre, txtEnd}) {
        w->setEnabled(value);
    }
    // The span and step lists stay off in Channel mode even when the panel is enabled.
    cboSpan->setEnabled(value && !ChannelMode());
    cboStep->setEnabled(value && !ChannelMode());
}

void ctlMonitorMode::setMonitorMode(std::int16_t value) {
    // Accepts 0 up to the list's count of 3. Value 3 selects row 2 (Channel); 0 selects row -1,
    // which clears the list, so ModePicked stores 0.
    if (value < 0 || value > cboMonitorMode->count()) {
        return;
    }
    const auto write = editState_.Write();
    cboMonitorMode->setCurrentIndex(value - 1);
    ModePicked(value - 1);
}

void ctlMonitorMode::setfSpan(FrequencyHz value) {
    // An equal span returns before the Write guard, so nothing is redrawn or derived.
    if (value == span_) {
        return;
    }
    const auto write = editState_.Write();
    span_ = value;
    // In Channel mode the span list is out of use, so the value is only shown; otherwise
    // UpdateSpan derives step, start and end from it.
    if (ChannelMode()) {
        ShowSpan();
    } else {
        UpdateSpan();
    }
}

void ctlMonitorMode::setfStep(FrequencyHz value) {
    const auto write = editState_.Write();
    // Held rounded half to even and saturated to 32 bits, while in Channel mode the box shows the
    // value as passed, before rounding.
    step_ = ToStep(value.RoundHalfEven());
    if (ChannelMode()) {
        cboStep->setEditText(FormatKHz3(value));
    } else {
        StepLeave();
    }
}

void ctlMonitorMode::setfStart(FrequencyHz value) {
    const auto write = editState_.Write();
    start_ = value;
    // Redraws the box and, outside Channel mode, moves centre and end so that the span is kept.
    StartLeave();
}

void ctlMonitorMode::setfCentre(FrequencyHz value) {
    const auto write = editState_.Write();
    centre_ = value;
    CentreLeave();
}

void ctlMonitorMode::setfEnd(FrequencyHz value) {
    const auto write = editState_.Write();
    end_ = value;
    EndLeave();
}

void ctlMonitorMode::RaiseChanged(std::int32_t code) {
    // Used for mode picks, which take effect at once without an entry to end.
    if (editState_.MayAnnounce()) {
        emit Changed(code);
    }
}

void ctlMonitorMode::Announce(std::int32_t code) {
    // The pick and commit paths mark the change with ChangeToAnnounce before their leave routine
    // reaches this call.
    if (editState_.TakeAnnouncement()) {
        emit Changed(code);
    }
}

std::int32_t ctlMonitorMode::BoxCode() const {
    return ChannelMode() ? MonitorChange::Channel : MonitorChange::Range;
}

void ctlMonitorMode::ModePicked(int row) {
    // Row -1 gives mode 0. Labels and list states follow the mode, but held values and box texts
    // are left as they are.
    monitorMode_ = static_cast<std::int16_t>(row + 1);
    const bool channel = ChannelMode();
    cboSpan->setEnabled(!channel && enabled_);
    cboStep->setEnabled(!channel && enabled_);
    lblStart->setText(channel ? QStringLiteral("Ch. Start") : QStringLiteral("Start"));
    lblCentre->setText(channel ? QStringLiteral("Ch. Step") : QStringLiteral("Centre"));
    lblEnd->setText(channel ? QStringLiteral("Ch. End") : QStringLiteral("End"));
    RaiseChanged(MonitorChange::MonitorMode);
}

void ctlMonitorMode::SpanPicked(int row) {
    span_ = FrequencyHz::FromWholeHz(RowHz(cboSpan, row));
    // Marked before UpdateSpan so that its closing Announce can report Span.
    editState_.ChangeToAnnounce();
    UpdateSpan();
}

void ctlMonitorMode::StepPicked(int row) {
    // ToStep saturates a row too large for 32 bits, and the change is marked so that StepLeave's
    // Announce reports Step.
    step_ = ToStep(RowHz(cboStep, row));
    editState_.ChangeToAnnounce();
    StepLeave();
}

void ctlMonitorMode::UpdateSpan() {
    ShowSpan();
    // The span list is out of use in Channel mode; leaving it then derives
    // nothing, so the channel values stay as they are.
    if (!ChannelMode()) {
        // The guard ends at the closing brace, before Announce, so a single Span report covers the
        // whole update.
        const auto quiet = editState_.Quietly();
        // Example: a span of 10 000 000 Hz over kPoints 320 gives a step of 31 250 Hz; with the
        // centre at 100 MHz, start becomes 95 MHz and end 105 MHz.
        SetStepFromSpan();
        ShowStep();
        const FrequencyHz half = HalfOf(span_);
        start_ = centre_ - half;
        ShowStart();
        end_ = centre_ + half;
        ShowEnd();
        ShowCentre();
    }
    Announce(MonitorChange::Span);
}

void ctlMonitorMode::StepLeave() {
    ShowStep();
    if (!ChannelMode()) {
        const auto quiet = editState_.Quietly();
        // Example: a step of 12 500 Hz gives a span of 4 000 000 Hz, and start and end move to 2
        // 000 000 Hz below and above the centre; the centre is unchanged, so it is not redrawn.
        SetSpanFromStep();
        ShowSpan();
        const FrequencyHz half = HalfOf(span_);
        start_ = centre_ - half;
        ShowStart();
        end_ = centre_ + half;
        ShowEnd();
    }
    Announce(MonitorChange::Step);
}

void ctlMonitorMode::StartLeave() {
    ShowStart();
    if (!ChannelMode()) {
        const auto quiet = editState_.Quietly();
        // Example: start 100 MHz with span 5 MHz gives centre 102.5 MHz and end 105 MHz. With an
        // odd tick count the centre uses the rounded half, so it need not lie exactly midway.
        centre_ = start_ + HalfOf(span_);
        ShowCentre();
        end_ = start_ + span_;
        ShowEnd();
    }
    Announce(BoxCode());
}

void ctlMonitorMode::CentreLeave() {
    ShowCentre();
    if (!ChannelMode()) {
        const auto quiet = editState_.Quietly();
        const FrequencyHz half = HalfOf(span_);
        start_ = centre_ - half;
        ShowStart();
        end_ = centre_ + half;
        ShowEnd();
    }
    Announce(BoxCode());
}

void ctlMonitorMode::EndLeave() {
    ShowEnd();
    if (!ChannelMode()) {
        const auto quiet = editState_.Quietly();
        // Mirrors StartLeave: the centre lies half a span below end, and start a full span below.
        centre_ = end_ - HalfOf(span_);
        ShowCentre();
        start_ = end_ - span_;
        ShowStart();
    }
    Announce(BoxCode());
}

// Redraws one box from its held value; editState_ calls it with the field to restore, and any
// other widget is ignored.
void ctlMonitorMode::ShowField(const QWidget* field) {
    if (field == cboSpan) {
        ShowSpan();
    } else if (field == cboStep) {
        ShowStep();
    } else if (field == txtStart) {
        ShowStart();
    } else if (field == txtCentre) {
        ShowCentre();
    } else if (field == txtEnd) {
        ShowEnd();
    }
}

void ctlMonitorMode::ShowSpan() {
    cboSpan->setEditText(FormatMHz5(span_));
}

void ctlMonitorMode::ShowStep() {
    cboStep->setEditText(FormatKHz3(static_cast<double>(step_)));
}

void ctlMonitorMode::ShowStart() {
    txtStart->setText(FormatMHz5(start_));
}

void ctlMonitorMode::ShowCentre() {
    // The format follows the mode, because in Channel mode this box holds the channel step.
    txtCentre->setText(ChannelMode() ? FormatKHz3(centre_) : FormatMHz5(centre_));
}

void ctlMonitorMode::ShowEnd() {
    txtEnd->setText(FormatMHz5(end_));
}

void ctlMonitorMode::SetStepFromSpan() {
    // Divides to whole hertz, rounds half to even and saturates; a span of 4 000 000 Hz gives 12
    // 500 Hz.
    step_ = ToStep(span_.DividedToWholeHz(kPoints).RoundHalfEven());
}

// Formed in 64 bits, so steps above 6 710 886 Hz give their true span.
void ctlMonitorMode::SetSpanFromStep() {
    // Example: a step of 31 250 Hz gives 10 000 000 Hz.
    span_ = FrequencyHz::FromWholeHz(step_) * kPoints;
}
