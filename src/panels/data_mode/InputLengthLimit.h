#pragma once

#include <QValidator>

// Holds what the operator puts into a text box, typed, pasted or dropped, to
// a number of characters. While `exempt` is set the text is taken whole, so
// that what the program writes itself is shown as it is.
class InputLengthLimit : public QValidator {
  public:
    InputLengthLimit(const bool& exempt, QObject* parent);

    void setMaximum(int characters) { maximum_ = characters; }
    State validate(QString& input, int& pos) const override;

  private:
    const bool& exempt_;
    int maximum_ = 0;
};
