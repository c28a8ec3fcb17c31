#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// A settings file's bytes with `lines` put in. Each line takes the place of
// every line of its key (the text before its first blank), keeping that
// line's own end. A line whose key the file lacks goes in after the file's
// first line of the nearest key before it in `order` and, where the file has
// none of those, after its first line, which readers drop. Every other byte
// stays as it was, but for the lines of `removed` keys, which go with their
// line ends.
QByteArray WithLinesReplaced(const QByteArray& file, const QList<QByteArray>& lines,
                             const QList<QByteArray>& order, const QList<QByteArray>& removed = {});

// The key of a settings line: the text before its first blank.
QByteArray SettingsLineKey(const QByteArray& line);

// The text of the file's first line of `key`, without its line end; nothing
// when the file has none.
std::optional<QByteArray> FirstLineOf(const QByteArray& file, const QByteArray& key);
