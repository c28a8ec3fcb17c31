#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "utilities/FrequencyHz.h"
#include "utilities/GeneralUtilities.h"

// The value texts of a settings block and the conversions that read them
// back. A conversion gives no value when the text is not a number or the
// number does not fit where it goes.
namespace SettingsText {

QString BooleanText(bool value);
QString IntegerText(std::int64_t value);
// Hertz without group separators; a fraction only when there is one, after
// the locale's decimal separator and without trailing zeros. A separator that
// a file byte cannot carry is written as '.'.
QString FrequencyText(FrequencyHz value, const QLocale& locale);
// The locale's short date, or yyyy-MM-dd when it has characters that a file
// byte cannot carry.
QString DateText(QDate date, const QLocale& locale);

// Every character fits one byte of a file.
bool FitsFileBytes(const QString& text);

// True exactly for "True".
bool Flag(const QString& value);

// A number rounded to the nearest integer (halves to even), if it fits T.
template <typename T>
std::optional<T> ToInteger(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(rounded);
}

// Hertz rounded to four decimals, if it fits a FrequencyHz.
std::optional<FrequencyHz> ToFrequency(double hz);

// The text's leading decimal number ('.' as the point, 0 without one); a
// number too large for a double fits nowhere.
template <typename T>
std::optional<T> LeadingInteger(const QString& value) {
    const auto number = GeneralUtilities::LeadingNumberThatFits(value);
    return number ? ToInteger<T>(*number) : std::nullopt;
}
std::optional<FrequencyHz> LeadingFrequency(const QString& value);

// The whole text as a number in the locale's format; with '.' as the point
// where FrequencyText writes one in place of the locale's separator.
std::optional<FrequencyHz> LocaleFrequency(const QString& value, const QLocale& locale);

}  // namespace SettingsText
