/*
 * Maps port numbers to device paths; every entry, from a map or the standard layout, goes through
 * SetPath, which keeps only ports 1 to 16.
 */
#include "unit_link/PortTable.h"

PortTable::PortTable(const QMap<int, QString>& paths) {
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        SetPath(it.key(), it.value());
    }
}

PortTable PortTable::Standard() {
    PortTable table;
    for (int i = 0; i < 4; ++i) {
        table.SetPath(1 + i, QStringLiteral("/dev/ttyS%1").arg(i));
    }
    for (int i = 0; i < 8; ++i) {
        table.SetPath(5 + i, QStringLiteral("/dev/ttyUSB%1").arg(i));
    }
    for (int i = 0; i < 4; ++i) {
        table.SetPath(13 + i, QStringLiteral("/dev/ttyACM%1").arg(i));
    }
    return table;
}

void PortTable::SetPath(int port, const QString& path) {
    // A port outside the range is dropped without notice, so a map key of 0 or 17 adds nothing.
    if (port >= kFirstPort && port <= kLastPort) {
        paths_.insert(port, path);
    }
}

QString PortTable::DevicePath(int port) const {
    return paths_.value(port);
}
