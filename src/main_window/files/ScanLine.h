#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// The scan line of a history file: "Data ", one character per level byte, a
// blank and the time of writing.
namespace ScanLine {

// A reader keeps no more level bytes than this.
constexpr int kMaxLevels = 323;

// A blank would end the levels and CR or LF the line, so such a level is
// written one dB higher: 32, 13 and 10 become 33, 14 and 11.
std::uint8_t FileByte(std::uint8_t level);

// The whole line without its line end.
QByteArray Encode(const QByteArray& levels, const QString& timeText);

struct Record {
    QByteArray Levels;
    QString TimeText;
};

// The record in a Data line's value: the characters before its first blank
// (at most kMaxLevels of them) and the text after it. A value without a
// blank, or one that begins with its blank, holds no record.
std::optional<Record> Decode(const QString& value);

}  // namespace ScanLine
