#pragma once

#include <QByteArray>
#include <QString>

// Writes new content over an existing file's, for where the file cannot be
// replaced by a new one: it has further hard links, or a new file could not
// be given its owner or attributes. Such a write cannot be atomic, so it
// keeps the old bytes wherever it can: the room for the new content is
// reserved before anything is written (a full disk or a quota then changes
// nothing), and a write that fails midway (a file-size limit, a file system
// that reserves nothing, a failing disk) puts back the old bytes it covered
// and the old length. Where the file may be written but not read, the old
// bytes cannot be kept for that. The set-id bits that the write clears are
// set again where the system lets this user set them (on a file of their
// own). Only a regular file is written.
bool WriteInPlace(const QString& path, const QByteArray& content);
