/*
 * Writes numbers as fixed-point text and reads the leading number from text. Values in Hz are
 * first rounded to whole integers and then written with plain integer arithmetic, so the text
 * shows no floating-point rounding. The string overloads go through LeadingNumber first, so text
 * that does not start with a number gives 0.
 */
#include <QLocale>
#include <cmath>
#include <cstdlib>

#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

namespace GeneralUtilities {

namespace {

// n written with a '.' before its last `decimals` digits ("###0\.000").
QString WithPoint(std::int64_t n, int decimals) {
    const bool negative = n < 0;
    // Negating as unsigned works for the most negative int64 as well.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(n) : n;
    std::uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) {
        divisor *= 10;
    }
    // WithPoint(12500, 3) gives "12.500"; WithPoint(-5, 3) gives "-0.005".
    QString text = QString::number(magnitude / divisor) + '.' +
                   QString::number(magnitude % divisor).rightJustified(decimals, '0');
    return negative ? '-' + text : text;
}

QString FrequencyText(std::int64_t hz) {
    const std::uint64_t magnitude = hz < 0 ? 0 - static_cast<std::uint64_t>(hz) : hz;
    // Below 1 MHz the result is kHz with three decimals; from 1 MHz up the digits are grouped, so
    // 145000000 gives "145.000.000".
    if (magnitude < 1000000) {
        return WithPoint(hz, 3);
    }
    const QString text = QString::number(magnitude / 1000000) + '.' +
                         QString::number(magnitude / 1000 % 1000).rightJustified(3, '0') + '.' +
                         QString::number(magnitude % 1000).rightJustified(3, '0');
    return hz < 0 ? '-' + text : text;
}

bool IsBlank(QChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::optional<double> LeadingNumberThatFits(const QString& text) {
    QString number;
    bool digits = false, point = false, exponent = false;
    for (QChar c : text) {
        // Blanks are skipped anywhere, so "1 2" reads as 12.
        if (IsBlank(c)) {
            continue;
        }
        const QChar last = number.isEmpty() ? QChar() : number.back();
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if ((c == '-' || c == '+') && (number.isEmpty() || last == 'E')) {
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            // Stored as 'E', so the sign check above can look for a single letter.
            c = 'E';
        } else {
            break;
        }
        number += c;
    }
    // A dangling exponent or sign does not make the number invalid.
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != '.') {
        number.chop(1);
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // An overflow gives an infinity; any other failure (an underflow, no
    // digits at all) gives 0.
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return ok ? value : 0.0;
}

double LeadingNumber(const QString& text) {
    return LeadingNumberThatFits(text).value_or(0.0);
}

QString FormatFileSize(double bytes) {
    const double k = bytes / 1024.0;
    const QChar separator = QLocale().decimalPoint().front();
    auto oneDecimal = [separator](double v) {
        // 1536 bytes is 1.5 k, giving "   1.5k"; the tenths digit is taken as its absolute value,
        // so it has no sign of its own.
        const std::int64_t tenths = Rounding::HalfAwayFromZero(v * 10.0);
        return QString::number(tenths / 10) + separator + QString::number(std::llabs(tenths % 10));
    };
    if (k < 1000) {
        return "   " + oneDecimal(k) + 'k';
    }
    // From 1000 k the size is rounded to whole k and padded to at least three digits.
    if (k < 100000) {
        return "   " + QString::number(Rounding::HalfAwayFromZero(k)).rightJustified(3, '0') + 'k';
    }
    // From 100000 k the size is given in M with one decimal.
    return "   " + oneDecimal(bytes / 1048576.0) + 'M';
}

QString FormatFrequency(double hz) {
    return FrequencyText(Rounding::HalfAwayFromZero(hz));
}
QString FormatFrequency(FrequencyHz hz) {
    return FrequencyText(hz.RoundHalfAwayFromZero());
}
QString FormatFrequency(const QString& hz) {
    return FormatFrequency(LeadingNumber(hz));
}

QString FormatMHz5(double hz) {
    // Tens of Hz written with five decimals read as MHz: 145000000 Hz gives "145.00000".
    return WithPoint(Rounding::HalfAwayFromZero(hz / 10.0), 5);
}
QString FormatMHz5(FrequencyHz hz) {
    return FormatMHz5(hz.Hz());
}
QString FormatMHz5(const QString& hz) {
    return FormatMHz5(LeadingNumber(hz));
}

QString FormatKHz3(double hz) {
    // Whole Hz written with three decimals read as kHz, rounded half to even: 12500 gives
    // "12.500".
    return WithPoint(Rounding::HalfEven(hz), 3);
}
QString FormatKHz3(FrequencyHz hz) {
    return WithPoint(hz.RoundHalfEven(), 3);
}
QString FormatKHz3(const QString& hz) {
    return FormatKHz3(LeadingNumber(hz));
}

QString DigitsOnly(const QString& text) {
    QString digits;
    for (QChar c : text) {
        // Only ASCII digits are kept; signs, points and other digits are dropped.
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

}  // namespace GeneralUtilities
