#pragma once

#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

// Holds what the operator puts into a text box, typed, pasted or dropped, to
// a number of characters, as a line edit with that length limit does: of the
// characters that go in, line ends are dropped and those that fit are taken.
// While `exempt` says so the text is taken whole, so that what the program
// writes itself is shown as it is.
class InputLengthLimit : public QValidator {
  public:
    InputLengthLimit(std::function<bool()> exempt, QLineEdit* box);

    void setMaximum(int characters) { maximum_ = characters; }
    State validate(QString& input, int& pos) const override;

  private:
    std::function<bool()> exempt_;
    int maximum_ = 0;
    QString before_;  // the box's text before the change being checked
};
