#pragma once

#include <QValidator>
#include <functional>

// Holds what the operator puts into a text box, typed, pasted or dropped, to
// a number of characters. While `exempt` says so the text is taken whole, so
// that what the program writes itself is shown as it is.
class InputLengthLimit : public QValidator {
  public:
    InputLengthLimit(std::function<bool()> exempt, QObject* parent);

    void setMaximum(int characters) { maximum_ = characters; }
    State validate(QString& input, int& pos) const override;

  private:
    std::function<bool()> exempt_;
    int maximum_ = 0;
};
