/*
 * Writes setting values as text and reads text back into integers and FrequencyHz values.
 * FileNumberLocale ties the two directions together: FrequencyText and LocaleFrequency pick the
 * same decimal separator for a locale, so a frequency written with a locale reads back with it.
 */
#include "main_window/files/SettingsText.h"

#include <algorithm>

namespace SettingsText {

namespace {

// Just inside the range of a FrequencyHz, so that the tick count never
// overflows when it is rounded.
constexpr double kLargestHz = 922337203685477.0;

// The locale whose decimal separator frequency texts carry in a file.
QLocale FileNumberLocale(const QLocale& locale) {
    // A decimal point above 0xFF cannot be one file byte, so the C locale with '.' stands in, for
    // writing and reading alike.
    return FitsFileBytes(locale.decimalPoint()) ? locale : QLocale::c();
}

}  // namespace

QString BooleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString IntegerText(std::int64_t value) {
    return QString::number(value);
}

QString FrequencyText(FrequencyHz value, const QLocale& locale) {
    const std::int64_t ticks = value.Ticks();
    // Negating through an unsigned value keeps the most negative tick count from overflowing.
    const std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : ticks;
    QString text = QString::number(magnitude / FrequencyHz::kTicksPerHz);
    if (const std::uint64_t fraction = magnitude % FrequencyHz::kTicksPerHz; fraction != 0) {
        // A fraction of 500 ticks pads to "0500" and chops to "05", so the digits keep their place
        // value.
        QString digits = QString::number(fraction).rightJustified(4, '0');
        while (digits.endsWith('0')) {
            digits.chop(1);
        }
        text += FileNumberLocale(locale).decimalPoint() + digits;
    }
    // The sign goes on last, so a value between -1 and 0 Hz, whose whole part prints as "0", keeps
    // it.
    return ticks < 0 ? '-' + text : text;
}

QString DateText(QDate date, const QLocale& locale) {
    const QString text = locale.toString(date, QLocale::ShortFormat);
    // The ISO form is plain ASCII, so it always fits.
    return FitsFileBytes(text) ? text : date.toString(Qt::ISODate);
}

bool FitsFileBytes(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

bool Flag(const QString& value) {
    // Case matters: "true" or "TRUE" read as false.
    return value == QLatin1String("True");
}

std::optional<FrequencyHz> ToFrequency(double hz) {
    // NaN, infinities and values past the bound give no value and never reach FromHz.
    if (!std::isfinite(hz) || std::fabs(hz) > kLargestHz) {
        return std::nullopt;
    }
    return FrequencyHz::FromHz(hz);
}

std::optional<FrequencyHz> LeadingFrequency(const QString& value) {
    const auto hz = GeneralUtilities::LeadingNumberThatFits(value);
    return hz ? ToFrequency(*hz) : std::nullopt;
}

std::optional<FrequencyHz> LocaleFrequency(const QString& value, const QLocale& locale) {
    bool ok = false;
    // Blanks around the text are trimmed; the rest must be one number in that locale's format.
    const double hz = FileNumberLocale(locale).toDouble(value.trimmed(), &ok);
    if (!ok) {
        return std::nullopt;
    }
    return ToFrequency(hz);
}

}  // namespace SettingsText
