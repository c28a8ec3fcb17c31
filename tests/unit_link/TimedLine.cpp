#include "TimedLine.h"
#include "TestClock.h"

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DeviceInput.h"
#include "utilities/Clock.h"

// The link waits for its input with poll; this test program puts itself in
// front of the C library's poll to pass those waits on the test clock.
extern "C" int poll(struct pollfd* fds, nfds_t nfds, int timeout) {
    using Poll = int (*)(struct pollfd*, nfds_t, int);
    static const auto real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
    if (nfds == 1 && (fds[0].events & POLLIN) != 0 && TimedLine::OnWait(fds[0].fd, timeout)) {
        // The wait is over by the test clock: report what is there now.
        return real(fds, nfds, 0);
    }
    return real(fds, nfds, timeout);
}

namespace {

[[noreturn]] void Fail(const char* what) {
    std::perror(what);
    std::abort();
}

}  // namespace

TimedLine* TimedLine::current_ = nullptr;

TimedLine::TimedLine(TestClock& clock) : clock_(clock) {
    current_ = this;
}

TimedLine::~TimedLine() {
    current_ = nullptr;
}

void TimedLine::Answer(const QList<Piece>& pieces) {
    pieces_ = pieces;
    started_ = false;
}

bool TimedLine::OnWait(int fd, int timeoutMs) {
    TimedLine* line = current_;
    if (line == nullptr || !IsLinkDescriptor(line->pty_, fd)) {
        return false;
    }
    line->PassWait(timeoutMs);
    return true;
}

void TimedLine::PassWait(int timeoutMs) {
    // The link's commands are not looked at; keep the way back clear.
    DrainLinkOutput(pty_);
    if (InputWaiting(pty_) > 0) {
        return;
    }
    const QDateTime now = clock_.Now();
    if (!started_) {
        // The link has written its command and waits for the first time.
        started_ = true;
        lastPiece_ = now;
    }
    const qint64 waitMs = std::max(timeoutMs, 0);
    if (!pieces_.isEmpty()) {
        const QDateTime due = lastPiece_.addMSecs(std::llround(pieces_.front().after * 1000.0));
        if (now.msecsTo(due) <= waitMs) {
            clock_.Advance(std::max<qint64>(now.msecsTo(due), 0) / 1000.0);
            lastPiece_ = clock_.Now();
            Send(pieces_.takeFirst().bytes);
            return;
        }
    }
    clock_.Advance(waitMs / 1000.0);
}

void TimedLine::Send(const QByteArray& bytes) {
    // The link's wait is to find all of the piece there.
    if (SendToLink(pty_, bytes.constData(), bytes.size()) != bytes.size()) {
        Fail("pseudo-terminal write");
    }
}
