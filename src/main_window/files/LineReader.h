#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <optional>

// Reads a file's lines as bytes. CR LF, a lone LF and a lone CR each end a
// line; the last line may have no line end. A line longer than the reader
// keeps is cut there and the rest of it skipped, so that no file can take
// more memory than one such line; its Length tells the caller it was cut.
class LineReader {
  public:
    static constexpr qsizetype kLongestLineKept = 1 << 20;

    struct Line {
        QByteArray Text;
        // Its length in the file, line end not included, cut part included.
        std::int64_t Length = 0;
    };

    explicit LineReader(QIODevice& device);

    // The next line, or nothing at the end of the file or when reading fails,
    // also when the failure comes before the line's end.
    std::optional<Line> ReadLine();
    // No bytes are left to read (also after a read failure).
    bool AtEnd();
    bool Failed() const { return failed_; }

  private:
    bool Fill();

    QIODevice& device_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    bool failed_ = false;
};
