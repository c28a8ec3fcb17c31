#pragma once

#include <termios.h>

#include <QByteArray>
#include <QString>

#include "unit_link/LockFile.h"

// One serial port on a POSIX terminal device: 9600 baud, 8 data bits, no
// parity, 2 stop bits, RTS/CTS, raw. The port is held exclusively while open
// (with a lock file in LockFile's folders),
// and the device's own line settings come back when it is closed: a port may
// belong to another program. Nothing here blocks longer than the wait it is
// asked for.
class SerialPort {
  public:
    enum class OpenStatus { Opened, Held, Failed };
    struct OpenResult {
        OpenStatus Status = OpenStatus::Failed;
        int ErrorNumber = 0;  // errno when Failed
        QString ErrorText;
    };
    enum class WaitResult { Ready, TimedOut, Gone };

    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    OpenResult Open(const QString& devicePath);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The device behind the port has hung up or gone, or no port is open.
    bool HasGone() const;

    // Bytes written now (possibly fewer than asked, 0 when the output is
    // full); -1 when the device is gone.
    qint64 Write(const char* data, qint64 size);
    // Bytes waiting in the input; -1 when the device is gone.
    qint64 BytesWaiting() const;
    // Reads up to `max` waiting bytes without blocking; 0 when none are
    // waiting, -1 when the device is gone.
    qint64 Read(char* buffer, qint64 max);
    void DiscardInput();

    // Blocks until input is waiting (or the output has room), at most
    // `timeoutMs`.
    WaitResult WaitForInput(int timeoutMs) const;
    WaitResult WaitForOutput(int timeoutMs) const;

  private:
    WaitResult WaitFor(short events, int timeoutMs) const;

    int fd_ = -1;
    termios foundLine_{};
    LockFile lock_;
};
