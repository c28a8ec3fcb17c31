#include "TimedLine.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    if (line == nullptr || fd == line->pty_.Slave() || !line->IsOurDevice(fd)) {
        return false;
    }
    line->PassWait(timeoutMs);
    return true;
}

bool TimedLine::IsOurDevice(int fd) const {
    struct stat theirs {};
    struct stat ours {};
    return fstat(fd, &theirs) == 0 && S_ISCHR(theirs.st_mode) && fstat(pty_.Slave(), &ours) == 0 &&
           theirs.st_rdev == ours.st_rdev;
}

int TimedLine::InputWaiting() const {
    int count = 0;
    return ioctl(pty_.Slave(), FIONREAD, &count) == 0 ? count : 0;
}

void TimedLine::PassWait(int timeoutMs) {
    // The link's commands are not looked at; keep the way back clear.
    char buffer[4096];
    while (::read(pty_.Master(), buffer, sizeof buffer) > 0) {
    }
    if (InputWaiting() > 0) {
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
    if (::write(pty_.Master(), bytes.constData(), static_cast<size_t>(bytes.size())) !=
        bytes.size()) {
        Fail("pseudo-terminal write");
    }
    // The terminal moves the bytes to the device's input on its own time;
    // the link's wait is to find all of them there.
    for (int i = 0; i < 1000 && InputWaiting() < bytes.size(); ++i) {
        pollfd p{pty_.Slave(), POLLIN, 0};
        ::poll(&p, 1, 1);
    }
}
