/*
 * Shows a line edit filled with 500 and an OK button that only hides the dialog. Each edit the
 * operator types is checked by KeepInRange.
 */
#include "main_window/dialogs/frmDelay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "utilities/GeneralUtilities.h"

frmDelay::frmDelay(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("LoadSettings delay"));

    Text1_ = new QLineEdit(QStringLiteral("500"), this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    auto* label = new QLabel(QStringLiteral("Delay in ms (0 - 1000)"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(Text1_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(Text1_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    // textEdited fires only for the operator's typing, not for setText, so the corrections
    // KeepInRange makes do not call it again.
    connect(Text1_, &QLineEdit::textEdited, this, &frmDelay::KeepInRange);
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);
}

void frmDelay::KeepInRange(const QString& text) {
    const double value = GeneralUtilities::LeadingNumber(text);
    // Typing 1500 replaces the whole text with 1000, and -5 with 0; values inside the range are
    // left as typed.
    if (value < 0) {
        Text1_->setText(QStringLiteral("0"));
    } else if (value > 1000) {
        Text1_->setText(QStringLiteral("1000"));
    }
}
