#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>
#include <functional>

// Opens only regular files. A named pipe or a device in a file's place
// would block the window (an open that waits for a writer) or be read for
// ever, so such a path fails like a file that cannot be opened.
namespace RegularFile {

// Opens an existing file for reading.
bool OpenForReading(QFile& file, const QString& path);
// Creates the file, or empties an existing one, for writing.
bool Create(QFile& file, const QString& path);

// Writes the file whole or not at all: the content that `write` gives goes
// to a new file in the same folder, which takes the old file's place only
// once it is complete, so that a full disk or a file-size limit leaves the
// old file byte for byte. The new file carries the old one's owner, mode,
// ACL and extended attributes. Where it cannot carry them all, where the
// folder takes no new file but the file itself may be written (an ACL can
// grant that), and where the file has further hard links, the file is
// written in place (see WriteInPlace). A symbolic link stays, and the file
// it leads to is written; a loop of links is refused, as cp refuses it.
// False when `write` or anything else fails.
bool WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace RegularFile
