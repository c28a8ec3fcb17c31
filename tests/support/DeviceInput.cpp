/*
 * Works the master end of a pseudo-terminal for tests. It writes bytes for the link to read from
 * the slave, waits until they have arrived, and throws away what the link wrote. It also
 * recognises the link's own descriptor by its character device number.
 */
#include "DeviceInput.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "unit_simulator/PseudoTerminal.h"

bool IsLinkDescriptor(const PseudoTerminal& pty, int fd) {
    struct stat theirs {};
    struct stat ours {};
    return fd != pty.Slave() && fstat(fd, &theirs) == 0 && S_ISCHR(theirs.st_mode) &&
           fstat(pty.Slave(), &ours) == 0 && theirs.st_rdev == ours.st_rdev;
}

int InputWaiting(const PseudoTerminal& pty) {
    int count = 0;
    return ioctl(pty.Slave(), FIONREAD, &count) == 0 ? count : 0;
}

void DrainLinkOutput(const PseudoTerminal& pty) {
    char buffer[4096];
    while (::read(pty.Master(), buffer, sizeof buffer) > 0) {
    }
}

qint64 SendToLink(const PseudoTerminal& pty, const char* data, qint64 size) {
    const ssize_t written = ::write(pty.Master(), data, static_cast<size_t>(size));
    if (written <= 0) {
        return -1;
    }
    // Polls the slave in 1 ms steps, at most 1000 times, until FIONREAD counts as many bytes as
    // were written. A failed ioctl counts as zero, so the loop then runs its full length.
    for (int i = 0; i < 1000 && InputWaiting(pty) < written; ++i) {
        pollfd p{pty.Slave(), POLLIN, 0};
        ::poll(&p, 1, 1);
    }
    return written;
}
