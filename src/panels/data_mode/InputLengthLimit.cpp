#include "panels/data_mode/InputLengthLimit.h"

InputLengthLimit::InputLengthLimit(std::function<bool()> exempt, QObject* parent)
    : QValidator(parent), exempt_(std::move(exempt)) {}

QValidator::State InputLengthLimit::validate(QString& input, int& /*pos*/) const {
    return exempt_() || input.size() <= maximum_ ? Acceptable : Invalid;
}
