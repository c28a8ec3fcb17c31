#include "panels/data_mode/InputLengthLimit.h"

#include <QLineEdit>
#include <algorithm>

InputLengthLimit::InputLengthLimit(std::function<bool()> exempt, QLineEdit* box)
    : QValidator(box), exempt_(std::move(exempt)), before_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

// What went in ends at the caret, and what follows the caret was there
// before; whatever is left of the text before stays, however long.
QValidator::State InputLengthLimit::validate(QString& input, int& pos) const {
    if (exempt_() || input == before_) {
        return Acceptable;
    }
    const qsizetype tail = input.size() - pos;
    const qsizetype common = std::min<qsizetype>(pos, before_.size() - tail);
    qsizetype head = 0;
    while (head < common && input.at(head) == before_.at(head)) {
        ++head;
    }
    QString added = input.mid(head, pos - head);
    added.remove(QLatin1Char('\n'));
    added.remove(QLatin1Char('\r'));
    added.truncate(std::max<qsizetype>(0, maximum_ - head - tail));
    const QString taken = input.left(head) + added + input.right(tail);
    // Nothing fits: the box keeps its text, unchanged.
    if (taken == before_) {
        return Invalid;
    }
    input = taken;
    pos = static_cast<int>(head + added.size());
    return Acceptable;
}
