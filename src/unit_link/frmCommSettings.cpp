#include "unit_link/frmCommSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <utility>

#include "unit_link/frmTavo.h"
#include "utilities/GeneralUtilities.h"

namespace {

struct PollRow {
    const char* text;
    std::int32_t ms;
};
constexpr PollRow kPollRows[] = {{"0.25s", 250}, {"0.5s", 500}, {"1s", 1000},
                                 {"2s", 2000},   {"5s", 5000},  {"10s", 10000}};

const QString kNoPort = QStringLiteral("None");

}  // namespace

frmCommSettings::frmCommSettings(frmTavo& tavo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cboComPort(new QComboBox(this)),
      cboPoll(new QComboBox(this)),
      lblComPort(new QLabel(QStringLiteral("Serial Port"), this)),
      lblPoll(new QLabel(QStringLiteral("Tavo poll rate"), this)),
      OKButton(new QPushButton(QStringLiteral("OK"), this)),
      tavo_(tavo) {
    setWindowTitle(QStringLiteral("Communication Settings"));
    setModal(true);

    {
        // Filling the list is no choice of a row.
        const QSignalBlocker blocker(cboPoll);
        for (const PollRow& row : kPollRows) {
            cboPoll->addItem(QLatin1String(row.text), row.ms);
        }
        cboPoll->setCurrentIndex(-1);
    }
    cboPoll->setToolTip(QStringLiteral("How often the Tavo900 is asked for fresh frequency scans"));
    OKButton->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblComPort, 0, 0);
    layout->addWidget(cboComPort, 0, 1);
    layout->addWidget(lblPoll, 1, 0);
    layout->addWidget(cboPoll, 1, 1);
    layout->addWidget(OKButton, 2, 1, Qt::AlignRight);

    // A new row, chosen or set by code, changes the current row; every choice
    // of the operator (by mouse, key or wheel), the row already selected
    // included, is then announced by `activated`, and a row set by code is
    // not.
    connect(cboComPort, &QComboBox::currentIndexChanged, this, &frmCommSettings::PortRowSelected);
    connect(cboComPort, &QComboBox::activated, this, &frmCommSettings::PortRowActivated);
    connect(cboPoll, &QComboBox::currentIndexChanged, this, &frmCommSettings::PollRowSelected);
    connect(cboPoll, &QComboBox::activated, this, &frmCommSettings::PollRowActivated);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void frmCommSettings::FillPortList(const QStringList& PortList) {
    const QSignalBlocker blocker(cboComPort);
    cboComPort->clear();
    cboComPort->addItem(kNoPort);
    cboComPort->addItems(PortList);
    cboComPort->setCurrentIndex(-1);
}

void frmCommSettings::setPoll(std::int32_t value) {
    updating_ = true;
    const int row = cboPoll->findData(value);
    if (row >= 0) {
        cboPoll->setCurrentIndex(row);
    }
    updating_ = false;
}

std::int32_t frmCommSettings::Change() {
    const std::int32_t bits = change_;
    change_ = 0;
    return bits;
}

// A row chosen by the operator or set by code opens its port and connects; a
// port that cannot be opened puts the row of the port open again back.
void frmCommSettings::PortRowSelected(int row) {
    if (row < 0) {
        return;
    }
    // "COM 12" -> 12; "None" -> 0.
    const int port = row == 0 ? 0
                              : static_cast<int>(std::nearbyint(GeneralUtilities::LeadingNumber(
                                    cboComPort->itemText(row).mid(4))));
    tavo_.setCommPort(static_cast<std::int16_t>(port));
    const int open = tavo_.CommPort();
    if (open == port) {
        tavo_.Connect();
    } else {
        cboComPort->setCurrentIndex(
            open == 0 ? 0 : cboComPort->findText(QStringLiteral("COM ") + QString::number(open)));
    }
    change_ |= kPortChanged;
    portStepsRan_ = true;
    emit Changed(kPortChanged);
}

// The operator's choice of a new row ran its steps when the row changed; a
// choice of the row already selected changed nothing and runs them now.
void frmCommSettings::PortRowActivated(int row) {
    if (!std::exchange(portStepsRan_, false)) {
        PortRowSelected(row);
        portStepsRan_ = false;
    }
}

// Rows set by code before the dialog is shown leave no choice to announce.
void frmCommSettings::showEvent(QShowEvent* event) {
    portStepsRan_ = false;
    pollBitSet_ = false;
    QDialog::showEvent(event);
}

void frmCommSettings::PollRowSelected(int row) {
    if (row < 0) {
        return;
    }
    poll_ = cboPoll->itemData(row).toInt();
    if (!updating_) {
        SetPollBit();
    }
}

// A choice of the row already selected changed nothing and counts now.
void frmCommSettings::PollRowActivated(int /*row*/) {
    if (!std::exchange(pollBitSet_, false)) {
        SetPollBit();
        pollBitSet_ = false;
    }
}

void frmCommSettings::SetPollBit() {
    change_ |= kPollChanged;
    pollBitSet_ = true;
    emit Changed(kPollChanged);
}
