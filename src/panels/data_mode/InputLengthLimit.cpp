#include "panels/data_mode/InputLengthLimit.h"

#include <QLineEdit>
#include <algorithm>

InputLengthLimit::InputLengthLimit(std::function<bool()> exempt, QLineEdit* box)
    : QValidator(box), exempt_(std::move(exempt)), before_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

// What went in is the part of the new text that differs from the text
// before; the rest stays, however long.
QValidator::State InputLengthLimit::validate(QString& input, int& pos) const {
    if (exempt_()) {
        return Acceptable;
    }
    const qsizetype common = std::min(input.size(), before_.size());
    qsizetype head = 0;
    while (head < common && input.at(head) == before_.at(head)) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < common - head &&
           input.at(input.size() - 1 - tail) == before_.at(before_.size() - 1 - tail)) {
        ++tail;
    }
    QString added = input.mid(head, input.size() - head - tail);
    added.remove(QLatin1Char('\n'));
    added.remove(QLatin1Char('\r'));
    added.truncate(std::max<qsizetype>(0, maximum_ - head - tail));
    input = input.left(head) + added + input.right(tail);
    pos = static_cast<int>(head + added.size());
    return Acceptable;
}
