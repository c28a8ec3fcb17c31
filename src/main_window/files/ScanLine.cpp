/*
 * Builds and splits the Data lines of a history file. Encode moves level bytes off the blank and
 * line-end values before joining them with the time, and Decode takes a value apart at its first
 * blank.
 */
#include "main_window/files/ScanLine.h"

namespace ScanLine {

std::uint8_t FileByte(std::uint8_t level) {
    switch (level) {
        case ' ':
        case '\r':
        case '\n':
            return static_cast<std::uint8_t>(level + 1);
        default:
            return level;
    }
}

QByteArray Encode(const QByteArray& levels, const QString& timeText) {
    QByteArray line("Data ");
    line.reserve(line.size() + levels.size() + 1 + timeText.size());
    for (char level : levels) {
        line += static_cast<char>(FileByte(static_cast<std::uint8_t>(level)));
    }
    line += ' ';
    line += timeText.toLatin1();
    return line;
}

std::optional<Record> Decode(const QString& value) {
    const qsizetype blank = value.indexOf(' ');
    if (blank <= 0) {
        return std::nullopt;
    }
    // Levels past kMaxLevels are dropped, and the time keeps everything after the first blank,
    // further blanks included.
    return Record{value.left(qMin<qsizetype>(blank, kMaxLevels)).toLatin1(), value.mid(blank + 1)};
}

}  // namespace ScanLine
