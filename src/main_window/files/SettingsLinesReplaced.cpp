/*
 * Edits a settings file's bytes by line: Records splits them into texts and their ends,
 * WithLinesReplaced drops, overwrites and inserts records, then joins them back, so untouched
 * lines come out byte for byte, ends included. FirstLineOf uses the same split and
 * SettingsLineKey's key rule.
 */
#include "main_window/files/SettingsLinesReplaced.h"

namespace {

struct Record {
    QByteArray Text;
    // CR LF, a lone CR or LF as the readers take them, or nothing at the end.
    QByteArray End;
};

QList<Record> Records(const QByteArray& file) {
    QList<Record> records;
    qsizetype start = 0;
    while (start < file.size()) {
        qsizetype n = start;
        // A CR followed at once by LF makes one end, and any other CR or LF ends a line alone:
        // "A\r\nB" gives {"A","\r\n"} and {"B",""}, while "A\n\rB" gives an empty record between
        // them.
        while (n < file.size() && file[n] != '\r' && file[n] != '\n') {
            ++n;
        }
        qsizetype after = n;
        if (after < file.size()) {
            ++after;
            if (file[n] == '\r' && after < file.size() && file[after] == '\n') {
                ++after;
            }
        }
        records.append({file.mid(start, n - start), file.mid(n, after - n)});
        start = after;
    }
    return records;
}

qsizetype FirstOf(const QList<Record>& records, const QByteArray& key) {
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (SettingsLineKey(records[i].Text) == key) {
            return i;
        }
    }
    return -1;
}

// Where a line of `key` goes in when the file has none.
qsizetype InsertionPoint(const QList<Record>& records, const QByteArray& key,
                         const QList<QByteArray>& order) {
    // A key missing from order makes indexOf give -1, so k starts at -2, the loop never runs and
    // the line goes after the first record.
    for (qsizetype k = order.indexOf(key) - 1; k >= 0; --k) {
        const qsizetype found = FirstOf(records, order[k]);
        if (found >= 0) {
            return found + 1;
        }
    }
    return records.isEmpty() ? 0 : 1;
}

}  // namespace

QByteArray WithLinesReplaced(const QByteArray& file, const QList<QByteArray>& lines,
                             const QList<QByteArray>& order, const QList<QByteArray>& removed) {
    QList<Record> records = Records(file);
    // The first line is no setting: readers drop it whatever it holds.
    for (qsizetype i = records.size() - 1; i > 0; --i) {
        if (removed.contains(SettingsLineKey(records[i].Text))) {
            records.remove(i);
        }
    }
    for (const QByteArray& line : lines) {
        const QByteArray key = SettingsLineKey(line);
        bool replaced = false;
        // There is no break, so every record of the key gets the new text, the first record
        // included, and each keeps its own End.
        for (Record& record : records) {
            if (SettingsLineKey(record.Text) == key) {
                record.Text = line;
                replaced = true;
            }
        }
        if (replaced) {
            continue;
        }
        // A line inserted by an earlier pass is found here by FirstOf, so the missing keys go in
        // following order.
        const qsizetype at = InsertionPoint(records, key, order);
        // The file's last line may have no end; it gets CR LF so that the new line does not run
        // into it.
        if (at > 0 && records[at - 1].End.isEmpty()) {
            records[at - 1].End = "\r\n";
        }
        records.insert(at, {line, "\r\n"});
    }
    QByteArray result;
    for (const Record& record : records) {
        result += record.Text + record.End;
    }
    return result;
}

std::optional<QByteArray> FirstLineOf(const QByteArray& file, const QByteArray& key) {
    const QList<Record> records = Records(file);
    const qsizetype at = FirstOf(records, key);
    if (at < 0) {
        return std::nullopt;
    }
    return records[at].Text;
}

QByteArray SettingsLineKey(const QByteArray& line) {
    const qsizetype blank = line.indexOf(' ');
    return blank < 0 ? line : line.left(blank);
}
