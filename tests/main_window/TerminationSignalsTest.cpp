#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <csignal>
#include <stdexcept>

#include "main_window/ending/TerminationSignals.h"

namespace {

// The arrival is known at once, before the event loop has read the pipe, so
// that a long blocking task can stop; the Received signal follows from the
// event loop.
TEST(TerminationSignals, arrivalIsKnownAtOnceAndReceivedFromTheEventLoop) {
    TerminationSignals endSignals(*QCoreApplication::instance());
    QSignalSpy received(&endSignals, &TerminationSignals::Received);
    EXPECT_FALSE(TerminationSignals::Arrived());

    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(TerminationSignals::Arrived());
    EXPECT_TRUE(received.isEmpty());
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.at(0).at(0).toInt(), SIGTERM);
}

// Caught on the program's first line, a signal that arrives before the
// application can read it waits until the event loop does.
TEST(TerminationSignals, aSignalBeforeTheObjectIsKeptForTheEventLoop) {
    TerminationSignals::Catch();
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(TerminationSignals::Arrived());

    TerminationSignals endSignals(*QCoreApplication::instance());
    QSignalSpy received(&endSignals, &TerminationSignals::Received);
    EXPECT_TRUE(TerminationSignals::Arrived());
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.at(0).at(0).toInt(), SIGTERM);
}

// What the process was started with ignored stays ignored, also once the
// object has gone; the other signals are still caught.
TEST(TerminationSignals, aSignalIgnoredAtTheStartStaysIgnored) {
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &before), 0);
    std::signal(SIGHUP, SIG_IGN);
    {
        TerminationSignals endSignals(*QCoreApplication::instance());
        QSignalSpy received(&endSignals, &TerminationSignals::Received);
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_FALSE(TerminationSignals::Arrived());
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(received.wait(5000));
        EXPECT_EQ(received.size(), 1);
        EXPECT_EQ(received.at(0).at(0).toInt(), SIGTERM);
    }
    struct sigaction after = {};
    ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// Once the object has gone the process is ending: a signal then neither
// ends it nor reaches an object made later, which hears the next one.
TEST(TerminationSignals, aSignalAfterTheObjectHasGoneIsDropped) {
    { TerminationSignals first(*QCoreApplication::instance()); }
    ASSERT_EQ(::raise(SIGTERM), 0);

    TerminationSignals endSignals(*QCoreApplication::instance());
    QSignalSpy received(&endSignals, &TerminationSignals::Received);
    EXPECT_FALSE(TerminationSignals::Arrived());
    ASSERT_EQ(::raise(SIGINT), 0);
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toInt(), SIGINT);
}

TEST(TerminationSignals, aSecondOneCannotBeMade) {
    TerminationSignals endSignals(*QCoreApplication::instance());
    EXPECT_THROW(TerminationSignals(*QCoreApplication::instance()), std::logic_error);
}

}  // namespace
