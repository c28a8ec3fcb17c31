#include "unit_link/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

SerialPort::OpenResult Failure(int error) {
    return {SerialPort::OpenStatus::Failed, error, QString::fromLocal8Bit(std::strerror(error))};
}

bool IsHeldError(int error) {
    return error == EBUSY || error == EWOULDBLOCK || error == EAGAIN;
}

void SetLine(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return;
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag &= ~(CSIZE | PARENB);
    tio.c_cflag |= CS8 | CSTOPB | CRTSCTS | CLOCAL | CREAD;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    // A device without some of these lines (a pseudo-terminal has no
    // handshake) still opens.
    tcsetattr(fd, TCSANOW, &tio);
}

}  // namespace

SerialPort::~SerialPort() {
    Close();
}

SerialPort::OpenResult SerialPort::Open(const QString& devicePath) {
    Close();
    if (devicePath.isEmpty()) {
        return Failure(ENOENT);
    }
    // A lock file is read before the device is even opened: an open alone
    // may raise the modem lines of a device nobody else has open.
    const QByteArray path = QFile::encodeName(devicePath);
    if (::access(path.constData(), F_OK) == 0 && LockFile::HeldByOther(devicePath)) {
        return {OpenStatus::Held, EBUSY, {}};
    }
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return IsHeldError(error) ? OpenResult{OpenStatus::Held, error, {}} : Failure(error);
    }
    // Nothing on the device changes until it is known to be free: a port that
    // turns out to be held, or no terminal, is closed exactly as it was found.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return IsHeldError(error) ? OpenResult{OpenStatus::Held, error, {}} : Failure(error);
    }
    if (!isatty(fd)) {
        const int error = errno;
        ::close(fd);
        return Failure(error ? error : ENOTTY);
    }
    // Root's open passes exclusive mode by, so the driver is asked.
    int exclusive = 0;
    const bool exclusiveByOther = ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
    if (exclusiveByOther || !lock_.Take(devicePath)) {
        ::close(fd);
        return {OpenStatus::Held, EBUSY, {}};
    }
    if (tcgetattr(fd, &foundLine_) != 0) {
        const int error = errno;
        lock_.Release();
        ::close(fd);
        return Failure(error);
    }
    ioctl(fd, TIOCEXCL);
    SetLine(fd);
    fd_ = fd;
    return {OpenStatus::Opened, 0, {}};
}

void SerialPort::Close() {
    if (fd_ < 0) {
        return;
    }
    // The line goes back to what its owner set; a device that has gone
    // refuses, which leaves nothing to restore.
    tcsetattr(fd_, TCSANOW, &foundLine_);
    // Exclusive mode outlives our descriptor while anyone else has the device
    // open, and it was off when we came.
    ioctl(fd_, TIOCNXCL);
    lock_.Release();
    ::close(fd_);
    fd_ = -1;
}

qint64 SerialPort::Write(const char* data, qint64 size) {
    if (fd_ < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n >= 0) {
            return n;
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EAGAIN ? 0 : -1;
    }
}

qint64 SerialPort::BytesWaiting() const {
    int count = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &count) != 0) {
        return -1;
    }
    return count;
}

qint64 SerialPort::Read(char* buffer, qint64 max) {
    if (fd_ < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(max));
        if (n > 0) {
            return n;
        }
        if (n == 0) {
            return -1;  // end of file: the device has hung up
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EAGAIN ? 0 : -1;
    }
}

void SerialPort::DiscardInput() {
    if (fd_ >= 0) {
        tcflush(fd_, TCIFLUSH);
    }
}

SerialPort::WaitResult SerialPort::WaitForInput(int timeoutMs) const {
    return WaitFor(POLLIN, timeoutMs);
}

SerialPort::WaitResult SerialPort::WaitForOutput(int timeoutMs) const {
    return WaitFor(POLLOUT, timeoutMs);
}

SerialPort::WaitResult SerialPort::WaitFor(short events, int timeoutMs) const {
    if (fd_ < 0) {
        return WaitResult::Gone;
    }
    pollfd p{fd_, events, 0};
    const int n = ::poll(&p, 1, timeoutMs);
    if (n < 0) {
        // A signal cut the wait short; the caller measures its own limit.
        return errno == EINTR ? WaitResult::TimedOut : WaitResult::Gone;
    }
    if (n == 0) {
        return WaitResult::TimedOut;
    }
    if (p.revents & events) {
        return WaitResult::Ready;
    }
    return WaitResult::Gone;  // POLLHUP, POLLERR or POLLNVAL alone
}

bool SerialPort::HasGone() const {
    if (fd_ < 0) {
        return true;
    }
    pollfd p{fd_, 0, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
