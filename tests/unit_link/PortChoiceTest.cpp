/*
 * Checks the port list, the default choice and what choosing a port does. GetCommPorts scans the
 * PortTable, ComDefault gives the 1-based position in that list of the port where a unit answered,
 * and setCommPort opens, refuses or closes a port, reporting through the RecordingSink and Status.
 * Ports held by others are made with PortHolder, which takes flock on its own open descriptor.
 */
#include <QGuiApplication>

#include "LinkFixture.h"
#include "TestClock.h"

namespace {

// The missing device is left out, the held one is listed, and the list is in port order. noVersion
// answers RIVE with a firmware string the scan does not take, so the default is 2, the position of
// COM 4. CommPort stays 0, and COM 16 is never asked.
TEST(PortScan, listsOpenableAndHeldPortsAndDefaultsToFirstUnit) {
    SimulatedUnit noVersion, first, second, held;
    noVersion.UpdateParameters([](SimulatedUnit::Parameters& p) { p.Firmware = "Tavo900 1.07"; });
    PortHolder holder(held.DevicePath());
    TestClock clock;
    RecordingSink messages;
    frmTavo link(PortTable({{1, noVersion.DevicePath()},
                            {2, "/dev/tavo-no-such-device"},
                            {4, first.DevicePath()},
                            {9, held.DevicePath()},
                            {16, second.DevicePath()}}),
                 clock, messages);

    const QStringList ports = link.GetCommPorts();

    EXPECT_EQ(ports, (QStringList{"COM 1", "COM 4", "COM 9", "COM 16"}));
    EXPECT_EQ(link.ComDefault(), 2);
    EXPECT_EQ(link.CommPort(), 0);
    EXPECT_EQ(noVersion.ReceivedCommands(), QStringList{"RIVE"});
    EXPECT_EQ(first.ReceivedCommands(), QStringList{"RIVE"});
    EXPECT_TRUE(second.ReceivedCommands().isEmpty());  // a unit was already found
    EXPECT_TRUE(messages.texts.isEmpty());
    // The scan must leave no override cursor behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(holder.Exclusive());  // the scan left the held port as it found it

    // The list is kept: no port is touched again, even one free now.
    first.ClearReceivedCommands();
    link.setCommPort(0);
    EXPECT_EQ(link.GetCommPorts(), ports);
    EXPECT_TRUE(first.ReceivedCommands().isEmpty());
    EXPECT_EQ(link.ComDefault(), 2);
}

TEST(PortScan, withUnitsOnTwoPortsLowerOneIsDefault) {
    SimulatedUnit lower, higher;
    TestClock clock;
    RecordingSink messages;
    // The table is given out of order, yet the list comes back sorted and the unit on COM 5 is the
    // one connected.
    frmTavo link(PortTable({{6, higher.DevicePath()}, {5, lower.DevicePath()}}), clock, messages);

    EXPECT_EQ(link.GetCommPorts(), (QStringList{"COM 5", "COM 6"}));
    EXPECT_EQ(link.ComDefault(), 1);
    EXPECT_EQ(link.Status(), "Tavo900 connected on COM 5");
    EXPECT_TRUE(higher.ReceivedCommands().isEmpty());
}

TEST_F(LinkTest, choosingNoPortClosesAndTakesLinkDown) {
    ConnectToUnit();
    link->setCommPort(0);

    EXPECT_EQ(link->CommPort(), 0);
    EXPECT_FALSE(link->Connected());
    EXPECT_EQ(link->Status(), "No serial port selected");
    // The port is free again for anyone.
    PortHolder other(unit.DevicePath());
}

// The held port is refused with a message and the previous port is reopened but not connected;
// Connect brings it back up.
TEST_F(LinkTest, heldPortShowsMessageAndReopensPreviousPort) {
    SimulatedUnit busy;
    PortHolder holder(busy.DevicePath());
    link = std::make_unique<frmTavo>(
        PortTable({{kUnitPort, unit.DevicePath()}, {7, busy.DevicePath()}}), clock, messages);
    ConnectToUnit();
    const QString before = link->Status();

    link->setCommPort(7);

    EXPECT_EQ(messages.titles, QStringList{"Select serial port"});
    EXPECT_EQ(messages.texts, QStringList{"COM  7 is in use by another application"});
    EXPECT_EQ(link->CommPort(), kUnitPort);
    EXPECT_FALSE(link->Connected());
    EXPECT_EQ(link->Status(), before);
    EXPECT_TRUE(link->Connect());
    EXPECT_EQ(link->Status(), "Tavo900 connected on COM 3");
    EXPECT_FALSE(holder.Exclusive());
}

// errno 2 and its strerror text make the message. CommPort falls to 0 and Status stays empty.
TEST_F(LinkTest, missingPortShowsErrorNumberAndDescription) {
    link->setCommPort(12);

    EXPECT_EQ(messages.texts, QStringList{"Error 2 No such file or directory"});
    EXPECT_EQ(link->CommPort(), 0);
    EXPECT_EQ(link->Status(), "");
}

// The link's open port is in exclusive mode, so a second link is refused; choosing no port clears
// the mode again.
TEST_F(LinkTest, ownOpenPortIsHeldAgainstOthers) {
    link->setCommPort(kUnitPort);
    RecordingSink otherMessages;
    frmTavo other(PortTable({{1, unit.DevicePath()}}), clock, otherMessages);

    other.setCommPort(1);

    EXPECT_EQ(otherMessages.texts, QStringList{"COM  1 is in use by another application"});
    EXPECT_EQ(other.CommPort(), 0);
    EXPECT_TRUE(IsExclusive(unit.DevicePath()));

    link->setCommPort(0);
    EXPECT_FALSE(IsExclusive(unit.DevicePath()));
}

}  // namespace
