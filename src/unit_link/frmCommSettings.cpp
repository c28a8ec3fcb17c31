#include "unit_link/frmCommSettings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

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

    // A new row, chosen or set by code, runs the row's steps at once; the
    // operator choosing the row already selected changes no row, and only
    // `activated` tells of it.
    connect(cboComPort, &QComboBox::currentIndexChanged, this, &frmCommSettings::PortRowSelected);
    connect(cboComPort, &QComboBox::activated, this, &frmCommSettings::PortRowActivated);
    cboComPort->view()->window()->installEventFilter(this);
    connect(cboPoll, &QComboBox::currentIndexChanged, this, &frmCommSettings::PollRowSelected);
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
    ++portSelections_;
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
    emit Changed(kPortChanged);
}

// Every choice of a new row has already run its steps through the change of
// row by the time `activated` arrives; only a choice from the dropped-down
// list that changed nothing is left to run.
void frmCommSettings::PortRowActivated(int row) {
    if (portSelections_ == portSelectionsAtDropDown_) {
        PortRowSelected(row);
    }
}

bool frmCommSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboComPort->view()->window() && event->type() == QEvent::Show) {
        portSelectionsAtDropDown_ = portSelections_;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCommSettings::PollRowSelected(int row) {
    if (row < 0) {
        return;
    }
    poll_ = cboPoll->itemData(row).toInt();
    if (!updating_) {
        change_ |= kPollChanged;
        emit Changed(kPollChanged);
    }
}
