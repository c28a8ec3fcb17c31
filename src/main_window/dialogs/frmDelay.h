#pragma once

#include <QDialog>

class QLineEdit;

// A small dialog holding a delay in milliseconds for loading settings, kept
// between 0 and 1000 while it is typed.
class frmDelay : public QDialog {
    Q_OBJECT

  public:
    explicit frmDelay(QWidget* parent = nullptr);

  private:
    void KeepInRange(const QString& text);

    QLineEdit* Text1_ = nullptr;
};
