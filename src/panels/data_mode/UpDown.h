#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A spin control attached to a text box: each click on an arrow steps the
// box's number by the increment within minimum and maximum and writes the new
// number into the box. The box's owner learns of it only through the box's
// own change notification; the box itself takes any text.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(QLineEdit* buddy, QWidget* parent = nullptr);

    int Minimum() const { return minimum_; }
    void setMinimum(int value) { minimum_ = value; }
    int Maximum() const { return maximum_; }
    void setMaximum(int value) { maximum_ = value; }
    int Increment() const { return increment_; }
    void setIncrement(int value) { increment_ = value; }

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

  private:
    void StepBy(int direction);

    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
    int increment_ = 1;
};
