#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cerrno>

#include <gtest/gtest.h>
#include <QStringList>
#include <memory>

#include "TestClock.h"
#include "unit_link/MessageSink.h"
#include "unit_link/PortTable.h"
#include "unit_link/frmTavo.h"
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/Clock.h"

class RecordingSink : public MessageSink {
  public:
    void ShowMessage(const QString& title, const QString& text) override {
        titles.append(title);
        texts.append(text);
    }
    QStringList titles;
    QStringList texts;
};

// Another program holding a port: its own open file with the lock taken.
class PortHolder {
  public:
    explicit PortHolder(const QString& path)
        : fd_(open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~PortHolder() { close(fd_); }
    // The kernel's own report: root passes exclusive mode by, so a test run
    // as root cannot learn it from a failing open.
    bool Exclusive() const {
        int exclusive = 0;
        EXPECT_EQ(ioctl(fd_, TIOCGEXCL, &exclusive), 0);
        return exclusive != 0;
    }
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;

  private:
    int fd_;
};

// Whether the terminal behind `path` is in exclusive mode, as the kernel
// reports it (an ordinary user's open is refused in that mode).
inline bool IsExclusive(const QString& path) {
    const int fd = open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return errno == EBUSY;
    }
    int exclusive = 0;
    EXPECT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
    close(fd);
    return exclusive != 0;
}

// A link with the simulated unit on COM 3.
class LinkTest : public ::testing::Test {
  protected:
    static constexpr int kUnitPort = 3;

    LinkTest()
        : link(std::make_unique<frmTavo>(PortTable({{kUnitPort, unit.DevicePath()}}), clock,
                                         messages)) {}

    void ConnectToUnit() {
        link->setCommPort(kUnitPort);
        ASSERT_TRUE(link->Connect());
        ASSERT_FALSE(link->Version().isEmpty());
        unit.ClearReceivedCommands();
    }

    SimulatedUnit unit;
    TestClock clock;
    RecordingSink messages;
    std::unique_ptr<frmTavo> link;
};
