#pragma once

#include <QFile>
#include <QString>

// Opens only regular files. A named pipe or a device in a file's place
// would block the window (an open that waits for a writer) or be read for
// ever, so such a path fails like a file that cannot be opened.
namespace RegularFile {

// Opens an existing file for reading.
bool OpenForReading(QFile& file, const QString& path);
// Creates the file, or empties an existing one, for writing.
bool Create(QFile& file, const QString& path);

}  // namespace RegularFile
