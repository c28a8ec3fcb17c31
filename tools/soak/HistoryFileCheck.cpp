/*
 * Reads a history file back through the program's own line reader and scan-line decoder,
 * collecting each decodable "Data " line with its time, its line number and the date from the
 * nearest settings block above it. A file that will not open returns default contents, Readable
 * false.
 */
#include "HistoryFileCheck.h"

#include <QFile>

#include "main_window/files/LineReader.h"
#include "main_window/files/ScanLine.h"

HistoryFileContents ReadHistoryFile(const QString& path) {
    HistoryFileContents contents;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return contents;
    }
    contents.Size = file.size();
    LineReader reader(file);
    QString date;
    qsizetype number = 0;
    while (const auto line = reader.ReadLine()) {
        ++number;
        const QByteArray& text = line->Text;
        if (text.startsWith("StartSettings")) {
            ++contents.SettingsBlocks;
            // Skips "StartSettings" and the blank after it, 14 bytes in all.
            date = QString::fromLatin1(text.mid(14));
        } else if (text.startsWith("Data ")) {
            if (const auto record = ScanLine::Decode(QString::fromLatin1(text.mid(5)))) {
                contents.Records.append({record->Levels, record->TimeText, date, number});
            } else {
                ++contents.BadScanLines;
            }
        }
    }
    contents.Readable = !reader.Failed();
    return contents;
}
