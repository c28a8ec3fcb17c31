#pragma once

#include <QString>

#include "main_window/files/WindowParts.h"

class QFileDialog;
class QWidget;

// The main window's message boxes and its one file dialog, so that tests can
// answer them without a modal window.
class WindowPrompts : public FileDialog {
  public:
    // A question with OK and Cancel, the exclamation icon and Cancel as the
    // default button; true when OK is chosen.
    virtual bool AskOkCancel(const QString& title, const QString& text) = 0;
};

// Real message boxes and file dialogs, owned by the given window. The file
// dialog never presets a name: it opens in the folder of the file chosen last
// in any of them, with that file's name, and in the folder it is given until
// a file has been chosen.
class QtWindowPrompts final : public WindowPrompts {
  public:
    explicit QtWindowPrompts(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    bool AskOkCancel(const QString& title, const QString& text) override;
    QString GetOpenFileName(const QString& title, const QString& filter,
                            const QString& initialFolder) override;
    QString GetSaveFileName(const QString& title, const QString& filter,
                            const QString& initialFolder) override;

  private:
    QString Run(QFileDialog& dialog);

    QWidget* owner_;
    QString lastPath_;
};
