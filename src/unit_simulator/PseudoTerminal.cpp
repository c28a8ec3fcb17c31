#include "unit_simulator/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace {

void MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128] = {};
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name, sizeof name) != 0) {
        if (master_ >= 0) {
            close(master_);
        }
        throw std::runtime_error("no pseudo-terminal");
    }
    // A pty that is not raw echoes and rewrites bytes; it is made raw before
    // anyone else can open the slave.
    MakeRaw(master_);
    slave_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave_ < 0) {
        close(master_);
        throw std::runtime_error("no pseudo-terminal device");
    }
    MakeRaw(slave_);
    slavePath_ = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal() {
    close(slave_);
    close(master_);
}

bool PseudoTerminal::IsLinkDescriptor(int fd) const {
    struct stat theirs {};
    struct stat ours {};
    return fd != slave_ && fstat(fd, &theirs) == 0 && S_ISCHR(theirs.st_mode) &&
           fstat(slave_, &ours) == 0 && theirs.st_rdev == ours.st_rdev;
}

int PseudoTerminal::InputWaiting() const {
    int count = 0;
    return ioctl(slave_, FIONREAD, &count) == 0 ? count : 0;
}

void PseudoTerminal::DrainLinkOutput() {
    char buffer[4096];
    while (::read(master_, buffer, sizeof buffer) > 0) {
    }
}

qint64 PseudoTerminal::Send(const char* data, qint64 size) {
    const ssize_t written = ::write(master_, data, static_cast<size_t>(size));
    if (written <= 0) {
        return -1;
    }
    for (int i = 0; i < 1000 && InputWaiting() < written; ++i) {
        pollfd p{slave_, POLLIN, 0};
        ::poll(&p, 1, 1);
    }
    return written;
}
