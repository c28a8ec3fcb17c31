#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The window shown while the program starts: product name, version, the
// maker's contact block and the program's picture. Any key or a click on its
// frame closes it; the owner keeps it and may close it again harmlessly.
class frmSplash : public QWidget {
    Q_OBJECT

  public:
    explicit frmSplash(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QFrame* Frame1_ = nullptr;
};
