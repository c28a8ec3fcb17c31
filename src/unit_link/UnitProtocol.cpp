/*
 * Turns numbers into the unit's plain decimal text and back: FormatNumber rounds through a
 * scientific rendering to learn how many decimals to print, and ParseWholeNumber accepts only text
 * that is one finite number.
 */
#include "unit_link/UnitProtocol.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace UnitProtocol {

QString FormatNumber(double value, int significantDigits) {
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    // Round to the significant digits first; the exponent of the rounded
    // value says how many decimals remain.
    char buffer[64];
    auto sci = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                             significantDigits - 1);
    const std::string scientific(buffer, sci.ptr);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    // E.g. 145.53 at 4 digits: "1.455e+02" gives exponent 2, so 1 decimal and "145.5"; an exponent
    // at or above the digit count gives 0 decimals, leaving integer digits unrounded.
    const int decimals = std::max(0, significantDigits - 1 - exponent);
    char fixed[400];
    auto end =
        std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed, decimals);
    std::string text(fixed, end.ptr);
    if (text.find('.') != std::string::npos) {
        // Trailing zeros are cut only after a point, so "100" keeps its zeros.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return QString::fromStdString(text);
}

bool ParseWholeNumber(const QString& text, double& value) {
    std::string s = text.trimmed().toStdString();
    // from_chars rejects a leading '+', so one is dropped first.
    if (!s.empty() && s.front() == '+') {
        s.erase(0, 1);
    }
    if (s.empty()) {
        return false;
    }
    double parsed = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (result.ec != std::errc() || result.ptr != s.data() + s.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace UnitProtocol
