#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "main_window/WindowPrompts.h"

bool QtWindowPrompts::AskOkCancel(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    owner_);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

QString QtWindowPrompts::GetOpenFileName(const QString& title, const QString& filter,
                                         const QString& initialFolder) {
    return Run(false, title, filter, initialFolder);
}

QString QtWindowPrompts::GetSaveFileName(const QString& title, const QString& filter,
                                         const QString& initialFolder) {
    return Run(true, title, filter, initialFolder);
}

QString QtWindowPrompts::Run(bool save, const QString& title, const QString& filter,
                             const QString& initialFolder) {
    QFileDialog dialog(owner_, title, initialFolder, filter);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!lastName_.isEmpty()) {
        dialog.selectFile(lastName_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    const QString path = dialog.selectedFiles().constFirst();
    lastName_ = QFileInfo(path).fileName();
    // Qt's save dialog asks before overwriting but not before creating.
    if (save && !QFileInfo::exists(path) &&
        QMessageBox::question(
            owner_, title, path + QStringLiteral("\nThis file does not exist.\n\nCreate the file?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes) {
        return QString();
    }
    return path;
}
