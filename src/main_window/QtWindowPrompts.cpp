#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

#include "main_window/WindowPrompts.h"
#include "main_window/files/WriteAccess.h"

namespace {

// The extension of the filter's first pattern: "set" for "Settings (*.set)".
QString FilterExtension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;)*?]+))"));
    return pattern.match(filter).captured(1);
}

// Qt's save dialog, which already asks before replacing a file, made to
// refuse what cannot be written and to ask before creating a file. Each
// refusal or No keeps the dialog open for another name.
class SaveFileDialog final : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        const QFileInfo info(files.isEmpty() ? QString() : files.constFirst());
        if (files.isEmpty() || info.isDir() || MayWrite(info)) {
            QFileDialog::accept();
        } else {
            ReturnToName();
        }
    }

  private:
    bool MayWrite(const QFileInfo& info) {
        const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
        if (IsLinkLoop(info)) {
            return Refuse(path + QStringLiteral("\nThis name is a loop of symbolic links.\nPlease "
                                                "choose another file name."));
        }
        if (info.exists()) {
            return PermitsWriting(info) ||
                   Refuse(path +
                          QStringLiteral(
                              "\nThis file is read-only.\nPlease choose another file name."));
        }
        const QFileInfo folder(info.absolutePath());
        const QString folderPath = QDir::toNativeSeparators(folder.absoluteFilePath());
        if (!folder.isDir()) {
            return Refuse(
                folderPath +
                QStringLiteral("\nThis folder does not exist.\nPlease choose another folder."));
        }
        if (!PermitsWriting(folder)) {
            return Refuse(
                folderPath +
                QStringLiteral("\nThis folder is write-protected.\nPlease choose another folder."));
        }
        return QMessageBox::question(
                   this, windowTitle(),
                   path + QStringLiteral("\nThis file does not exist.\n\nCreate the file?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    }

    bool Refuse(const QString& text) {
        QMessageBox::warning(this, windowTitle(), text);
        return false;
    }

    // The name typed last, selected, ready to be typed over.
    void ReturnToName() {
        activateWindow();
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setFocus();
            name->selectAll();
        }
    }
};

}  // namespace

bool QtWindowPrompts::AskOkCancel(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    owner_);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

QString QtWindowPrompts::GetOpenFileName(const QString& title, const QString& filter,
                                         const QString& initialFolder) {
    QFileDialog dialog(owner_, title, initialFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

QString QtWindowPrompts::GetSaveFileName(const QString& title, const QString& filter,
                                         const QString& initialFolder) {
    SaveFileDialog dialog(owner_, title, initialFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the filter's, so that the open
    // dialog with the same filter lists the file.
    dialog.setDefaultSuffix(FilterExtension(filter));
    return Run(dialog);
}

QString QtWindowPrompts::Run(QFileDialog& dialog) {
    // The refusals and questions live in Qt's own dialog; a platform dialog
    // would bypass them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The name chosen last carries its folder, so the dialog opens there; a
    // folder removed since then leaves the dialog in the one it was given.
    const QFileInfo last(lastPath_);
    if (!lastPath_.isEmpty() && last.dir().exists()) {
        dialog.setDirectory(last.dir());
        dialog.selectFile(last.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    lastPath_ = dialog.selectedFiles().constFirst();
    return lastPath_;
}
