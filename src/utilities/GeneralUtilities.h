#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "utilities/FrequencyHz.h"

class Clock;

// Shared procedures of the program: text formats, the receiver tables, time of
// day arithmetic and the waterfall palettes. They keep no state.
namespace GeneralUtilities {

// A text's leading decimal number: blanks skipped, '.' as the point, reading
// stops at the first character that cannot continue the number; 0 when the
// text does not begin with a number.
double LeadingNumber(const QString& text);
// The same, or nothing when the number is too large for a double.
std::optional<double> LeadingNumberThatFits(const QString& text);

// "   50.0k", "   1953k", "   200.0M", with the system's decimal separator.
QString FormatFileSize(double bytes);

// Hertz as "145.500.000" or "25.000"; the point is always '.'.
QString FormatFrequency(double hz);
QString FormatFrequency(FrequencyHz hz);
QString FormatFrequency(const QString& hz);
// Megahertz with five decimals: "145.50000".
QString FormatMHz5(double hz);
QString FormatMHz5(FrequencyHz hz);
QString FormatMHz5(const QString& hz);
// Kilohertz with three decimals: "6.250".
QString FormatKHz3(double hz);
QString FormatKHz3(FrequencyHz hz);
QString FormatKHz3(const QString& hz);

// The digits of a text in their order ("2.500" -> "2500").
QString DigitsOnly(const QString& text);

// Receiver modes 1 to 17 and receiver types 1 to 11.
QString ModeName(std::int16_t code);         // "ERR" for an unknown code
std::int16_t ModeCode(const QString& name);  // 0 for an unknown name
QString RXName(std::int16_t code);           // "ERR" for an unknown code
std::int16_t RXCode(const QString& name);    // 0 for an unknown name

// A receiver type's name and the modes it offers, in list order. An unknown
// type gives the name "ERR" and no modes.
struct ReceiverModeList {
    QString Name;
    QList<std::int16_t> Modes;
};
ReceiverModeList RXModeList(std::int16_t code);
bool RXHasAtten(std::int16_t code);

constexpr int kReceiverTypeCount = 11;
constexpr int kReceiverModeCount = 17;

// Blocks until the given seconds have passed on the clock, across midnight too.
void Wait(Clock& clock, float seconds);
// b - a folded into [-43200, 43200).
float TimeDiff(float a, float b);
// "hh:mm" or "hh:mm:ss"; 86400 is written "24:00".
QString FormatTime(float t, bool withSeconds);

// Colours are red + 256 * green + 65536 * blue.
std::uint32_t PaletteColour(std::uint8_t level, std::int16_t palette);
std::uint32_t HLSToRGB(float h, float l, float s);
float HueToRGB(float m1, float m2, float h);

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16);
}
constexpr int Red(std::uint32_t c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int Green(std::uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int Blue(std::uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace GeneralUtilities
