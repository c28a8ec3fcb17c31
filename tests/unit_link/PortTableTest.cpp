/*
 * Checks the standard port table's device paths: COM 1 to 4 are ttyS0 to ttyS3, 5 to 12 ttyUSB0 to
 * ttyUSB7, 13 to 16 ttyACM0 to ttyACM3.
 */
#include <gtest/gtest.h>

#include "unit_link/PortTable.h"

namespace {

TEST(PortTable, standardTableGivesEachComPortItsDevice) {
    const char* const devices[] = {
        "",  // 0: no port
        "/dev/ttyS0",
        "/dev/ttyS1",
        "/dev/ttyS2",
        "/dev/ttyS3",
        "/dev/ttyUSB0",
        "/dev/ttyUSB1",
        "/dev/ttyUSB2",
        "/dev/ttyUSB3",
        "/dev/ttyUSB4",
        "/dev/ttyUSB5",
        "/dev/ttyUSB6",
        "/dev/ttyUSB7",
        "/dev/ttyACM0",
        "/dev/ttyACM1",
        "/dev/ttyACM2",
        "/dev/ttyACM3",
        "",  // 17: no port
    };
    const PortTable table = PortTable::Standard();
    // Ports 0 and 17, just outside that range, must give an empty path.
    for (int port = 0; port <= 17; ++port) {
        EXPECT_EQ(table.DevicePath(port), QString(devices[port])) << "COM " << port;
    }
}

}  // namespace
