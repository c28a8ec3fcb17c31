#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Which device file stands behind each serial port number 1 to 16, and where
// serial programs keep their lock files. A port without a path does not
// exist.
class PortTable {
  public:
    static constexpr int kFirstPort = 1;
    static constexpr int kLastPort = 16;

    PortTable() = default;
    explicit PortTable(const QMap<int, QString>& paths);

    // COM 1-4 /dev/ttyS0-3, COM 5-12 /dev/ttyUSB0-7, COM 13-16 /dev/ttyACM0-3;
    // lock files in /run/lock, and in /var/lock where that is another folder.
    static PortTable Standard();

    void SetPath(int port, const QString& path);
    // Empty when the port has no device.
    QString DevicePath(int port) const;

    // Folders read for other programs' lock files; the first that can be
    // written gets the program's own. None: no lock files at all.
    void SetLockFolders(const QStringList& folders) { lockFolders_ = folders; }
    QStringList LockFolders() const { return lockFolders_; }

  private:
    QMap<int, QString> paths_;
    QStringList lockFolders_;
};
