/*
 * Builds a settings dialog of three check boxes and three lists, with the palette list paired with
 * a preview strip. A setter called by the owner stores its value and moves the matching control
 * while updating_ is raised, so the control's handler runs but sets no change bit. An operator
 * edit runs the same handler with updating_ lowered, which ORs a bit into change_ and emits
 * Changed at once. Change returns the collected bits and clears them.
 */
#include "main_window/dialogs/frmDisplaySettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <utility>

#include "main_window/dialogs/PalettePreview.h"

namespace {

// One list row: the text shown, and the seconds stored as the row's item data, which findData
// searches and the handlers read back.
struct Row {
    const char* text;
    std::int32_t seconds;
};

constexpr Row kUpdateRows[] = {{"1s", 1},   {"2s", 2},   {"5s", 5},
                               {"10s", 10}, {"30s", 30}, {"1m", 60}};

constexpr Row kPersistenceRows[] = {{"5s", 5},     {"10s", 10},  {"30s", 30},
                                    {"1m", 60},    {"5m", 300},  {"10m", 600},
                                    {"30m", 1800}, {"1h", 3600}, {"life", -1}};

// The row numbers of this list are the palette numbers handed to PalettePreview, so the order
// matters.
constexpr const char* kPaletteRows[] = {"black to white", "white to black", "hot metal",
                                        "rainbow",        "spectrum 5",     "spectrum 6"};

QComboBox* MakeList(QWidget* parent, const char* name, const char* toolTip) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->setToolTip(QString::fromLatin1(toolTip));
    return list;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* text) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The flags ask for a title bar without the usual title-bar buttons, which matches reject doing
// nothing.
frmDisplaySettings::frmDisplaySettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Display Settings"));
    BuildControls();
}

void frmDisplaySettings::BuildControls() {
    chkMarker_ = MakeCheckBox(this, "chkMarker", "Show marker");
    chkMarker_->setToolTip(QStringLiteral("Show the Frequency marker on the spectrum display"));
    chkMarker_->setChecked(true);
    chkWaterfall_ = MakeCheckBox(this, "chkWaterfall", "Show waterfall");
    chkPersistence_ = MakeCheckBox(this, "chkPersistence", "Peak following");

    cboUpdate_ = MakeList(this, "cboUpdate", "How fast the waterfall display moves downwards");
    for (const Row& row : kUpdateRows) {
        cboUpdate_->addItem(QString::fromLatin1(row.text), row.seconds);
    }
    cboPersistence_ = MakeList(this, "cboPersistence",
                               "How long the peak values persist on the spectrum display");
    for (const Row& row : kPersistenceRows) {
        cboPersistence_->addItem(QString::fromLatin1(row.text), row.seconds);
    }
    cboPalette_ = MakeList(this, "cboPalette", "Colour scheme for the waterfall display");
    for (const char* name : kPaletteRows) {
        cboPalette_->addItem(QString::fromLatin1(name));
    }
    // The lists start with no row chosen; the owner gives the start values.
    for (QComboBox* list : {cboUpdate_, cboPersistence_, cboPalette_}) {
        list->setCurrentIndex(-1);
    }

    preview_ = new PalettePreview(this);
    preview_->setObjectName(QStringLiteral("picPalette"));
    auto* low = new QLabel(QStringLiteral("low"), this);
    low->setObjectName(QStringLiteral("lblLow"));
    auto* high = new QLabel(QStringLiteral("high"), this);
    high->setObjectName(QStringLiteral("lblHigh"));
    high->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setDefault(true);

    auto* checks = new QVBoxLayout;
    checks->addWidget(chkMarker_);
    checks->addWidget(chkWaterfall_);
    checks->addWidget(chkPersistence_);
    checks->addStretch();

    auto* ends = new QHBoxLayout;
    ends->setContentsMargins(0, 0, 0, 0);
    ends->addWidget(low);
    ends->addStretch();
    ends->addWidget(high);
    auto* strip = new QVBoxLayout;
    // With no spacing, the low and high labels sit directly under the two ends of the strip.
    strip->setSpacing(0);
    strip->addWidget(preview_);
    strip->addLayout(ends);

    auto* lists = new QGridLayout;
    lists->addWidget(MakeLabel(this, "Waterfall update rate", cboUpdate_), 0, 0);
    lists->addWidget(cboUpdate_, 0, 1);
    lists->addWidget(MakeLabel(this, "Persistence time", cboPersistence_), 1, 0);
    lists->addWidget(cboPersistence_, 1, 1);
    lists->addWidget(MakeLabel(this, "Waterfall colours", cboPalette_), 2, 0);
    lists->addWidget(cboPalette_, 2, 1);
    lists->addLayout(strip, 2, 2, Qt::AlignTop);
    lists->setColumnMinimumWidth(2, 128);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);

    auto* top = new QHBoxLayout;
    top->addLayout(checks);
    top->addLayout(lists);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Signals are connected last, so the check set and the emptied selections made while building
    // reach no handler and set no bit.
    connect(cboPalette_, &QComboBox::currentIndexChanged, this,
            &frmDisplaySettings::OnPaletteSelected);
    connect(cboPersistence_, &QComboBox::currentIndexChanged, this,
            &frmDisplaySettings::OnPersistenceSelected);
    connect(cboUpdate_, &QComboBox::currentIndexChanged, this,
            &frmDisplaySettings::OnUpdateSelected);
    connect(chkMarker_, &QCheckBox::toggled, this, &frmDisplaySettings::OnMarkerToggled);
    connect(chkPersistence_, &QCheckBox::toggled, this,
            &frmDisplaySettings::OnPeakFollowingToggled);
    connect(chkWaterfall_, &QCheckBox::toggled, this, &frmDisplaySettings::OnWaterfallToggled);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmDisplaySettings::reject() {}

// std::exchange returns the mask and leaves 0 in one step. After the operator changes the update
// rate and the palette, the first call returns 4 | 16 = 20 and the next returns 0.
std::int32_t frmDisplaySettings::Change() {
    return std::exchange(change_, 0);
}

void frmDisplaySettings::OperatorChanged(std::int32_t bit) {
    // Bits accumulate, so changing the same setting twice still sets a single bit, while Changed
    // is emitted for each change.
    change_ |= bit;
    emit Changed(bit);
}

void frmDisplaySettings::setPersistenceEnable(bool value) {
    persistenceEnable_ = value;
    // The member is stored before the guard because the toggled handler does not store while
    // updating_ is set. If the box already shows the value, no signal fires at all. The rollback
    // restores updating_'s earlier value on return, so a call made inside another guarded step
    // leaves the flag raised.
    QScopedValueRollback<bool> guard(updating_, true);
    chkPersistence_->setChecked(value);
}

void frmDisplaySettings::setWaterfallEnable(bool value) {
    waterfallEnable_ = value;
    QScopedValueRollback<bool> guard(updating_, true);
    chkWaterfall_->setChecked(value);
}

void frmDisplaySettings::setMarkerEnable(bool value) {
    markerEnable_ = value;
    QScopedValueRollback<bool> guard(updating_, true);
    chkMarker_->setChecked(value);
}

void frmDisplaySettings::SelectRowWithData(QComboBox* list, std::int32_t value) {
    const int row = list->findData(value);
    // findData gives -1 when no row carries the value, as with setUpdate(3); the list and the
    // stored value then stay as they were. setPersistence(-1) selects the "life" row.
    if (row < 0) {
        return;
    }
    QScopedValueRollback<bool> guard(updating_, true);
    list->setCurrentIndex(row);
}

void frmDisplaySettings::setUpdate(std::int32_t value) {
    SelectRowWithData(cboUpdate_, value);
}

void frmDisplaySettings::setPersistence(std::int32_t value) {
    SelectRowWithData(cboPersistence_, value);
}

void frmDisplaySettings::setPaletteIndex(std::int16_t value) {
    // Only rows 0 to count-1 exist, so a value outside that range is ignored rather than clearing
    // the selection.
    if (value < 0 || value >= cboPalette_->count()) {
        return;
    }
    QScopedValueRollback<bool> guard(updating_, true);
    cboPalette_->setCurrentIndex(value);
}

void frmDisplaySettings::OnPaletteSelected(int row) {
    // Row -1 arrives when a list loses its selection; returning here keeps the last stored value.
    if (row < 0) {
        return;
    }
    paletteIndex_ = static_cast<std::int16_t>(row);
    // The preview follows every selection, whether it comes from code or from the operator; only
    // the change bit depends on updating_.
    preview_->ShowPalette(paletteIndex_);
    if (!updating_) {
        OperatorChanged(kPaletteChanged);
    }
}

void frmDisplaySettings::OnPersistenceSelected(int row) {
    if (row < 0) {
        return;
    }
    // Stores the seconds carried by the row, such as 600 for the 10m row, not the row number.
    persistence_ = cboPersistence_->itemData(row).toInt();
    if (!updating_) {
        // The persistence list and the peak-following box share kPersistenceChanged, just as the
        // update list and the waterfall box share kWaterfallChanged.
        OperatorChanged(kPersistenceChanged);
    }
}

void frmDisplaySettings::OnUpdateSelected(int row) {
    if (row < 0) {
        return;
    }
    update_ = cboUpdate_->itemData(row).toInt();
    if (!updating_) {
        OperatorChanged(kWaterfallChanged);
    }
}

void frmDisplaySettings::OnMarkerToggled(bool checked) {
    // Under updating_ the setter has already stored the value, so only operator clicks are stored
    // here.
    if (!updating_) {
        markerEnable_ = checked;
        OperatorChanged(kMarkerChanged);
    }
}

void frmDisplaySettings::OnPeakFollowingToggled(bool checked) {
    if (!updating_) {
        persistenceEnable_ = checked;
        OperatorChanged(kPersistenceChanged);
    }
}

void frmDisplaySettings::OnWaterfallToggled(bool checked) {
    if (!updating_) {
        waterfallEnable_ = checked;
        OperatorChanged(kWaterfallChanged);
    }
}
