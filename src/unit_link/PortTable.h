#pragma once

#include <QMap>
#include <QString>

// Which device file stands behind each serial port number 1 to 16. A port
// without a path does not exist.
class PortTable {
  public:
    static constexpr int kFirstPort = 1;
    static constexpr int kLastPort = 16;

    PortTable() = default;
    explicit PortTable(const QMap<int, QString>& paths);

    // COM 1-4 /dev/ttyS0-3, COM 5-12 /dev/ttyUSB0-7, COM 13-16 /dev/ttyACM0-3.
    static PortTable Standard();

    void SetPath(int port, const QString& path);
    // Empty when the port has no device.
    QString DevicePath(int port) const;

  private:
    QMap<int, QString> paths_;
};
