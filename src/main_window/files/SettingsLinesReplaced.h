#pragma once

#include <QByteArray>
#include <QList>

// A settings file's bytes with `lines` put in. Each line takes the place of
// every line of its key (the text before its first blank), keeping that
// line's own end. A line whose key the file lacks goes in after the file's
// first line of the nearest key before it in `order` and, where the file has
// none of those, after its first line, which readers drop. Every other byte
// stays as it was.
QByteArray WithLinesReplaced(const QByteArray& file, const QList<QByteArray>& lines,
                             const QList<QByteArray>& order);
