/*
 * Splits a device's bytes into lines through a buffer of up to 64 KiB. Fill reads a new chunk only
 * once every byte of the last one has been taken. ReadLine and AtEnd both go through Fill, so a CR
 * and the LF after it are joined even when they land in two chunks. A read error is kept in
 * failed_ and stops every later refill.
 */
#include "main_window/files/LineReader.h"

namespace {

constexpr qint64 kChunk = 64 * 1024;

}  // namespace

LineReader::LineReader(QIODevice& device) : device_(device) {}

bool LineReader::Fill() {
    if (position_ < buffer_.size()) {
        return true;
    }
    if (failed_) {
        return false;
    }
    // A read of zero bytes (end) or of -1 (failure) leaves the buffer empty.
    buffer_.resize(kChunk);
    const qint64 got = device_.read(buffer_.data(), kChunk);
    if (got < 0) {
        failed_ = true;
    }
    buffer_.resize(got > 0 ? got : 0);
    position_ = 0;
    return got > 0;
}

bool LineReader::AtEnd() {
    return !Fill();
}

std::optional<LineReader::Line> LineReader::ReadLine() {
    if (!Fill()) {
        return std::nullopt;
    }
    Line line;
    while (Fill()) {
        const char* begin = buffer_.constData() + position_;
        const qsizetype available = buffer_.size() - position_;
        qsizetype n = 0;
        while (n < available && begin[n] != '\r' && begin[n] != '\n') {
            ++n;
        }
        // Text stops growing at kLongestLineKept, but Length counts every byte: a 3 MiB line gives
        // 1048576 bytes of Text and a Length of 3145728.
        const qsizetype room = kLongestLineKept - line.Text.size();
        line.Text.append(begin, qMin(n, room));
        line.Length += n;
        position_ += n;
        if (n == available) {
            continue;
        }
        const char end = buffer_[position_++];
        // A CR with an LF after it, even in the next chunk, is one line end; at the file's end a
        // lone CR ends the line by itself.
        if (end == '\r' && Fill() && buffer_[position_] == '\n') {
            ++position_;
        }
        return line;
    }
    // The file ended before a line end, or a failure cut the line short: a
    // line so cut was never read whole.
    if (failed_) {
        return std::nullopt;
    }
    return line;
}
