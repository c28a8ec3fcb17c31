/*
 * Opens, probes and closes serial ports, and runs each command-and-reply exchange with the unit.
 * GetCommPorts walks the port table once: it opens each port, asks for a version through Connect,
 * remembers the first port that answers as the default, and closes the port again. setCommPort and
 * Connect move the link between no port, an open port and a connected unit, and status_ tells the
 * caller which state it is in. SendCommand writes one line and reads the reply byte by byte within
 * a time limit on the seconds-of-day clock. It leaves the payload in reply_ for the parameter and
 * scan code.
 */
#include "unit_link/frmTavo.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "unit_link/UnitProtocol.h"
#include "utilities/Clock.h"

namespace {

// Added to a negative elapsed time when the seconds-of-day clock has wrapped past midnight.
constexpr float kSecondsPerDay = 86400.0f;

QString PortName(int port) {
    return QStringLiteral("COM ") + QString::number(port);
}

// The busy pointer is one override deep at most: set or changed, then removed.
void ShowBusyPointer() {
    // Without a GUI application there is no cursor to override, so the probe runs with no pointer
    // change.
    if (qGuiApp == nullptr) {
        return;
    }
    // Changing an existing override instead of stacking a second one means a single
    // restoreOverrideCursor in ShowDefaultPointer removes it.
    if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void ShowDefaultPointer() {
    if (qGuiApp != nullptr && QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace

frmTavo::frmTavo(PortTable ports, Clock& clock, MessageSink& messages)
    : ports_(std::move(ports)), clock_(clock), messages_(messages) {}

frmTavo::~frmTavo() {
    ClosePort();
}

QStringList frmTavo::GetCommPorts() {
    // Later calls return the cached list without opening any port, so a port plugged in after the
    // first call never appears.
    if (portList_) {
        return *portList_;
    }
    ShowBusyPointer();
    QStringList list;
    // comDefault_ is a 1-based position in the list, with 0 for none. For example, if ports 3 and
    // 5 open and only port 5 replies with a version containing "Ver", comDefault_ becomes 2.
    comDefault_ = 0;
    for (int n = PortTable::kFirstPort; n <= PortTable::kLastPort; ++n) {
        SerialPort::OpenResult result;
        const bool opened = OpenPort(n, &result);
        // A port held by another program still goes on the list. Only ports that fail for other
        // reasons are left off, and a permission failure is reported.
        if (opened || result.Status == SerialPort::OpenStatus::Held) {
            list.append(PortName(n));
        } else if (result.ErrorNumber == EACCES) {
            ReportNoPermission(n);
        }
        // Connect is tried only on a port that opened and only until a default is found.
        // list.size(), read after the append, is this port's 1-based position.
        if (opened && comDefault_ == 0 && Connect() && version_.contains(QLatin1String("Ver"))) {
            comDefault_ = static_cast<std::int16_t>(list.size());
        }
        // Every probe closes its port, so after the scan no port is open and openPort_ is 0.
        ClosePort();
    }
    ShowDefaultPointer();
    portList_ = list;
    return list;
}

// An ordinary user opens serial devices only as a member of a group that may
// read and write them; the port stays off the list, but the user learns why.
void frmTavo::ReportNoPermission(int port) const {
    const QString device = ports_.DevicePath(port);
    const QFileInfo info(device);
    const QFileDevice::Permissions groupUse = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    QString advice;
    // When the group may both read and write the device, joining it is enough; otherwise the owner
    // is named. An empty name falls back to the numeric id.
    if ((info.permissions() & groupUse) == groupUse) {
        const QString group =
            info.group().isEmpty() ? QString::number(info.groupId()) : info.group();
        advice = QStringLiteral("join the group %1 to use it").arg(group);
    } else {
        const QString owner =
            info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
        advice = QStringLiteral("only %1 may use it").arg(owner);
    }
    const QString line = QStringLiteral("tavo900: permission denied on %1 (%2): %3\n")
                             .arg(device, PortName(port), advice);
    // Written to standard error rather than through messages_, so probing many ports raises no
    // dialog for each.
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

std::int16_t frmTavo::CommPort() const {
    return static_cast<std::int16_t>(openPort_);
}

void frmTavo::setCommPort(std::int16_t Port) {
    // Saved before ClosePort clears openPort_, so a failed open can return to the previous port.
    const int oldPort = openPort_;
    ClosePort();
    connected_ = false;
    // A number below 1, such as the "None" row, leaves every port closed.
    if (Port < 1) {
        status_ = QStringLiteral("No serial port selected");
        return;
    }
    SerialPort::OpenResult result;
    if (OpenPort(Port, &result)) {
        // Opening is not connecting: connected_ stays false until Connect runs.
        status_ = QStringLiteral("Opening COM ") + QString::number(openPort_);
        return;
    }
    const QString text =
        result.Status == SerialPort::OpenStatus::Held
            ? QStringLiteral("COM  %1 is in use by another application").arg(Port)
            : QStringLiteral("Error %1 %2").arg(result.ErrorNumber).arg(result.ErrorText);
    messages_.ShowMessage(QStringLiteral("Select serial port"), text);
    // The previous port is reopened without checking the result, and connected_ stays false, so
    // commands are refused until Connect runs again.
    if (oldPort != 0) {
        OpenPort(oldPort);
    }
}

bool frmTavo::Connect() {
    if (openPort_ == 0) {
        connected_ = false;
        return false;
    }
    // A device that hung up and came back (an adapter pulled out and put back)
    // never answers on the old handle again: the chosen port is opened afresh,
    // and again at the next attempt while the device is still away.
    if (port_.HasGone()) {
        port_.Close();
        port_.Open(ports_.DevicePath(openPort_));
    }
    // connected_ must be true first, because SendCommand sends nothing while it is false.
    active_ = true;
    connected_ = true;
    if (SendCommand(QLatin1String(UnitProtocol::kVersion))) {
        status_ = QStringLiteral("Tavo900 connected on COM ") + QString::number(openPort_);
        // reply_ already holds the payload with its echo stripped; its first character is dropped
        // as well.
        version_ = reply_.mid(1);
    } else {
        // A port without a unit still counts as up; Status and Version say
        // that nothing answered.
        connected_ = true;
        status_ = QStringLiteral("Tavo900 not found on COM ") + QString::number(openPort_);
        version_.clear();
    }
    active_ = false;
    return connected_;
}

bool frmTavo::SendCommand(const QString& command) {
    if (openPort_ == 0) {
        connected_ = false;
        reply_.clear();
        status_ = QStringLiteral("No serial port open");
        return false;
    }
    // After a missed reply the link stays down, and nothing is sent until Connect sets connected_
    // again.
    if (!connected_) {
        return false;
    }
    active_ = true;
    // Stale input, such as the tail of an earlier scan frame, is dropped so it cannot be taken for
    // this reply.
    port_.DiscardInput();
    // One start time covers both writing and reading, so the whole exchange must fit within
    // kReplyTimeout.
    const float t0 = clock_.SecondsOfDay();
    QByteArray line;
    if (WriteLine(command.toLatin1() + UnitProtocol::kLineEnd, t0)) {
        // One byte at a time, so whatever follows the line (a scan frame)
        // stays in the input.
        while (!line.endsWith(UnitProtocol::kLineEnd) &&
               SecondsSince(t0) < UnitProtocol::kReplyTimeout) {
            const qint64 waiting = port_.BytesWaiting();
            // A negative count means the device has gone; the partial line then fails the check
            // below.
            if (waiting < 0) {
                break;
            }
            if (waiting == 0) {
                // Waits only for what is left of the time limit, then loops to count the waiting
                // bytes again.
                if (WaitForInput(UnitProtocol::kReplyTimeout - SecondsSince(t0)) ==
                    SerialPort::WaitResult::Gone) {
                    break;
                }
                continue;
            }
            char byte = 0;
            const qint64 n = port_.Read(&byte, 1);
            if (n < 0) {
                break;
            }
            if (n == 1) {
                line.append(byte);
            }
        }
    }
    // A failed write, a timeout and a vanished device all end up here alike.
    if (!line.endsWith(UnitProtocol::kLineEnd)) {
        // No reply line: the link is down until the next connection attempt.
        connected_ = false;
        reply_.clear();
        active_ = false;
        return false;
    }
    connected_ = true;
    // chopped(2) removes the two-byte line end that the loop waited for.
    const QString text = QString::fromLatin1(line.chopped(2));
    bool good = false;
    if (command.startsWith('W')) {
        // " \r\n" acknowledges, "?\r\n" refuses.
        good = text.startsWith(' ');
        reply_ = good ? QStringLiteral(" ") : text;
    } else if (command.startsWith(QLatin1String(UnitProtocol::kReadMarker))) {
        // "f145.50000\r\n"
        good = text.startsWith(QLatin1Char(UnitProtocol::kMarkerReplyLead));
        reply_ = good ? text.mid(1) : text;
    } else {
        // "UMD5 \r\n": echo, value, one more character.
        good = text.size() >= 4 && text.left(3) == command.mid(1, 3);
        reply_ = good ? text.mid(3, text.size() - 4) : text;
    }
    active_ = false;
    return good;
}

void frmTavo::CommsFailure(const QString& command) {
    // reply_ is appended so the status shows what came back; it is empty when no line arrived.
    status_ = QStringLiteral("Comms failure with command ") + command + reply_;
}

float frmTavo::SecondsSince(float start) const {
    float passed = clock_.SecondsOfDay() - start;
    // Example: started at 86399.5 and now 0.5 gives -86399, plus 86400, which is 1 second.
    if (passed < 0) {
        passed += kSecondsPerDay;
    }
    return passed;
}

SerialPort::WaitResult frmTavo::WaitForInput(float seconds) {
    // Rounded up to at least 1 ms, so a remainder such as 0.0004 s waits 1 ms instead of polling
    // with zero.
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0f)));
    return port_.WaitForInput(ms);
}

bool frmTavo::WriteLine(const QByteArray& line, float start) {
    qint64 sent = 0;
    while (sent < line.size()) {
        const qint64 n = port_.Write(line.constData() + sent, line.size() - sent);
        if (n < 0) {
            return false;
        }
        sent += n;
        // The wait happens only while bytes remain unsent, and it shares the exchange's deadline
        // with the read.
        if (sent < line.size()) {
            if (SecondsSince(start) >= UnitProtocol::kReplyTimeout) {
                return false;
            }
            const float remaining = UnitProtocol::kReplyTimeout - SecondsSince(start);
            const int ms = std::max(1, static_cast<int>(std::ceil(remaining * 1000.0f)));
            if (port_.WaitForOutput(ms) == SerialPort::WaitResult::Gone) {
                return false;
            }
        }
    }
    return true;
}

bool frmTavo::OpenPort(int port, SerialPort::OpenResult* result) {
    // The old port is closed even when the new open fails, so a failed OpenPort leaves no port
    // open.
    ClosePort();
    const SerialPort::OpenResult r = port_.Open(ports_.DevicePath(port));
    if (result != nullptr) {
        *result = r;
    }
    if (r.Status != SerialPort::OpenStatus::Opened) {
        return false;
    }
    // Set only on success, so openPort_ is nonzero only while a port is open.
    openPort_ = port;
    return true;
}

void frmTavo::ClosePort() {
    port_.Close();
    openPort_ = 0;
}
