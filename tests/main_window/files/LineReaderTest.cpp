/*
 * Checks that LineReader ends a line at CR LF, at a lone LF or at a lone CR, keeps each line's
 * bytes as they are, and gives each line's full length even where its text is cut. ReadAll reads
 * an in-memory buffer until ReadLine gives nothing. FailingDevice gives its bytes and then fails,
 * which shows how a read failure ends the lines.
 */
#include <gtest/gtest.h>
#include <QBuffer>
#include <algorithm>

#include "main_window/files/LineReader.h"

namespace {

struct Read {
    QList<QByteArray> lines;
    QList<std::int64_t> lengths;
};

// The bytes are taken by value, so the buffer has its own byte array to point at while it is read.
Read ReadAll(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer);
    Read read;
    while (const auto line = reader.ReadLine()) {
        read.lines << line->Text;
        read.lengths << line->Length;
    }
    EXPECT_TRUE(reader.AtEnd());
    return read;
}

TEST(LineReader, crLfLoneLfAndLoneCrEachEndOneLine) {
    struct Case {
        QByteArray bytes;
        QList<QByteArray> lines;
    };
    // LF then CR is two line ends, so "a\n\rb" has an empty line between them. A final line end
    // opens no further line, and NUL bytes stay in the text.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r", {""}},
        {QByteArray("x\0y\r\n", 5), {QByteArray("x\0y", 3)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.bytes).lines, c.lines) << c.bytes.toStdString();
    }
}

TEST(LineReader, lineEndSplitAcrossReadChunksStaysOneLineEnd) {
    // 64 KiB chunks: put the CR as the last byte of the first chunk.
    QByteArray bytes(64 * 1024 - 1, 'x');
    bytes += "\r\nnext";
    const Read read = ReadAll(bytes);
    // Two lines, not three: the CR at the end of the first chunk waits for the LF that opens the
    // next chunk.
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lengths[0], 64 * 1024 - 1);
    EXPECT_EQ(read.lines[1], "next");
}

TEST(LineReader, overlongLineIsCutButCountedWhole) {
    const qsizetype longest = LineReader::kLongestLineKept;
    QByteArray bytes(longest + 200000, 'z');
    bytes += "\r\nshort";
    const Read read = ReadAll(bytes);
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lines[0].size(), longest);
    // Length still counts every byte before the line end, here 200000 more than the text kept.
    EXPECT_EQ(read.lengths[0], longest + 200000);
    EXPECT_EQ(read.lines[1], "short");
}

// Gives its bytes, then fails every read.
class FailingDevice : public QIODevice {
  public:
    explicit FailingDevice(QByteArray bytes) : bytes_(std::move(bytes)) {
        open(QIODevice::ReadOnly);
    }

  protected:
    qint64 readData(char* data, qint64 max) override {
        if (bytes_.isEmpty()) {
            // Returning -1 rather than 0 makes the device report an error instead of a plain end
            // of data.
            return -1;
        }
        const qint64 n = qMin<qint64>(max, bytes_.size());
        std::copy_n(bytes_.constData(), n, data);
        bytes_.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray bytes_;
};

TEST(LineReader, lineCutShortByAReadFailureIsNotALine) {
    FailingDevice device("a\r\nData abc 10:0");
    LineReader reader(device);
    const auto first = reader.ReadLine();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Text, "a");
    EXPECT_FALSE(reader.ReadLine());
    EXPECT_TRUE(reader.Failed());
    EXPECT_TRUE(reader.AtEnd());

    // A line whose end was read stays a line.
    FailingDevice endedByCr("last\r");
    LineReader afterCr(endedByCr);
    const auto last = afterCr.ReadLine();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Text, "last");
    EXPECT_FALSE(afterCr.ReadLine());
}

}  // namespace
