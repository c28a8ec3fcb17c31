#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A history file read back line by line with the program's own line and
// scan-line readers.
struct HistoryFileContents {
    struct Record {
        QByteArray Levels;
        QString TimeText;
        // The value of the last "StartSettings" line above it.
        QString DateText;
        qsizetype LineNumber = 0;
    };
    QList<Record> Records;
    int SettingsBlocks = 0;
    // "Data" lines that hold no record.
    int BadScanLines = 0;
    qint64 Size = 0;
    bool Readable = false;
};

HistoryFileContents ReadHistoryFile(const QString& path);
