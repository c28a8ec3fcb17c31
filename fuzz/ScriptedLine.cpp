#include "ScriptedLine.h"

#include <dlfcn.h>
#include <termios.h>

#include <algorithm>

#include "DeviceInput.h"

// The link throws away stale input with tcflush at the start of every
// exchange; this fuzzing program puts itself in front of the C library's
// tcflush to learn of it.
extern "C" int tcflush(int fd, int queueSelector) {
    using Flush = int (*)(int, int);
    static const auto real = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "tcflush"));
    if (queueSelector == TCIFLUSH || queueSelector == TCIOFLUSH) {
        ScriptedLine::OnInputDiscard(fd);
    }
    return real(fd, queueSelector);
}

ScriptedLine* ScriptedLine::current_ = nullptr;

ScriptedLine::ScriptedLine() {
    current_ = this;
}

ScriptedLine::~ScriptedLine() {
    current_ = nullptr;
}

void ScriptedLine::Start(const QByteArray& script, int pieceSize) {
    tcflush(pty_.Slave(), TCIFLUSH);
    DrainLinkOutput(pty_);
    script_ = script;
    sent_ = 0;
    pieceSize_ = pieceSize <= 0 ? kLargestPiece : std::min(pieceSize, kLargestPiece);
}

bool ScriptedLine::OnClockRead() {
    if (InputWaiting(pty_) > 0) {
        return false;
    }
    // The link has written its command by now; keep the way back clear.
    DrainLinkOutput(pty_);
    if (sent_ >= script_.size()) {
        return true;
    }
    SendPiece();
    return false;
}

void ScriptedLine::OnInputDiscard(int fd) {
    ScriptedLine* line = current_;
    if (line == nullptr || !IsLinkDescriptor(line->pty_, fd)) {
        return;
    }
    // What is still waiting is the tail of what went out: send it again.
    line->sent_ -= std::min<qsizetype>(InputWaiting(line->pty_), line->sent_);
}

void ScriptedLine::SendPiece() {
    qsizetype size = std::min<qsizetype>(pieceSize_, script_.size() - sent_);
    // A line end closes the piece: the unit answers one command at a time.
    const qsizetype lineEnd = script_.indexOf('\n', sent_);
    if (lineEnd >= 0 && lineEnd < sent_ + size) {
        size = lineEnd - sent_ + 1;
    }
    const qint64 written = SendToLink(pty_, script_.constData() + sent_, size);
    if (written < 0) {
        sent_ = script_.size();  // the line takes nothing more: end the script
        return;
    }
    sent_ += written;
}
