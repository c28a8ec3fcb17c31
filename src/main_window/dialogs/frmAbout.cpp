/*
 * Builds a modal About dialog in two steps: first the labels and the OK button in their layout,
 * then their texts. The texts are the window title, a heading, a version line with the program
 * file's date, the contact block and, only when connected, the link status and firmware.
 */
#include "main_window/dialogs/frmAbout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "main_window/dialogs/ProgramInfo.h"

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text shows the status and firmware strings passed in exactly as written, even if they
    // contain characters that look like markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// "Version 0.9.0  14 December 2026"; without the date when the file's time
// cannot be read.
QString VersionLine(const QString& executablePath) {
    QString line = QStringLiteral("Version ") + ProgramInfo::VersionText();
    const QDateTime modified = QFileInfo(executablePath).lastModified();
    if (modified.isValid()) {
        // QLocale() is the default locale, so the date's wording and order follow the user's
        // language settings.
        line += QStringLiteral("  ") + QLocale().toString(modified.date(), QLocale::LongFormat);
    }
    return line;
}

}  // namespace

frmAbout::frmAbout(bool connected, const QString& status, const QString& version, QWidget* parent)
    : frmAbout(connected, status, version, QCoreApplication::applicationFilePath(), parent) {}

frmAbout::frmAbout(bool connected, const QString& status, const QString& version,
                   const QString& executablePath, QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    // BuildControls must run first, because FillTexts writes into the labels it creates.
    BuildControls();
    FillTexts(connected, status, version, executablePath);
}

void frmAbout::BuildControls() {
    lblVersion_ = MakeLabel(this, "lblVersion");
    lblTitle_ = MakeLabel(this, "lblTitle");
    lblDescription_ = MakeLabel(this, "lblDescription");
    lblInfo_ = MakeLabel(this, "lblInfo");
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK takes the Enter key anywhere in the dialog.
    cmdOK_->setDefault(true);

    QFont titleFont = lblTitle_->font();
    titleFont.setBold(true);
    lblTitle_->setFont(titleFont);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle_);
    layout->addWidget(lblVersion_);
    layout->addSpacing(8);
    layout->addWidget(lblDescription_);
    layout->addSpacing(8);
    layout->addWidget(lblInfo_);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::FillTexts(bool connected, const QString& status, const QString& version,
                         const QString& executablePath) {
    setWindowTitle(QStringLiteral("About ") + ProgramInfo::Title());
    lblVersion_->setText(VersionLine(executablePath));
    // The bold heading is a fixed description; the program's title goes into the window title
    // instead.
    lblTitle_->setText(QStringLiteral("PC control software for Tavo900"));
    lblDescription_->setText(ProgramInfo::ContactBlock());
    // When not connected, the info label keeps no text and leaves an empty row above the button.
    if (connected) {
        lblInfo_->setText(status + QLatin1Char('\n') + QStringLiteral("Firmware ") + version);
    }
}
