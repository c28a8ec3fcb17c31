#include "ScriptedLine.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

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
    DrainCommands();
    script_ = script;
    sent_ = 0;
    pieceSize_ = pieceSize <= 0 ? kLargestPiece : std::min(pieceSize, kLargestPiece);
}

bool ScriptedLine::OnClockRead() {
    if (InputWaiting() > 0) {
        return false;
    }
    // The link has written its command by now; keep the way back clear.
    DrainCommands();
    if (sent_ >= script_.size()) {
        return true;
    }
    SendPiece();
    return false;
}

void ScriptedLine::OnInputDiscard(int fd) {
    ScriptedLine* line = current_;
    if (line == nullptr || fd == line->pty_.Slave() || !line->IsOurDevice(fd)) {
        return;
    }
    // What is still waiting is the tail of what went out: send it again.
    line->sent_ -= std::min<qsizetype>(line->InputWaiting(), line->sent_);
}

bool ScriptedLine::IsOurDevice(int fd) const {
    struct stat theirs {};
    struct stat ours {};
    return fstat(fd, &theirs) == 0 && fstat(pty_.Slave(), &ours) == 0 &&
           theirs.st_rdev == ours.st_rdev;
}

int ScriptedLine::InputWaiting() const {
    int count = 0;
    return ioctl(pty_.Slave(), FIONREAD, &count) == 0 ? count : 0;
}

void ScriptedLine::DrainCommands() {
    char buffer[4096];
    while (::read(pty_.Master(), buffer, sizeof buffer) > 0) {
    }
}

void ScriptedLine::SendPiece() {
    qsizetype size = std::min<qsizetype>(pieceSize_, script_.size() - sent_);
    // A line end closes the piece: the unit answers one command at a time.
    const qsizetype lineEnd = script_.indexOf('\n', sent_);
    if (lineEnd >= 0 && lineEnd < sent_ + size) {
        size = lineEnd - sent_ + 1;
    }
    const ssize_t written = ::write(pty_.Master(), script_.constData() + sent_, size);
    if (written <= 0) {
        sent_ = script_.size();  // the line takes nothing more: end the script
        return;
    }
    sent_ += written;
    // The terminal moves the bytes to the device's input on its own time;
    // wait until all of them are there (a second at most, never in practice).
    for (int i = 0; i < 1000 && InputWaiting() < written; ++i) {
        pollfd p{pty_.Slave(), POLLIN, 0};
        ::poll(&p, 1, 1);
    }
}
