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

TEST(TerminationSignals, aSecondOneCannotBeMade) {
    TerminationSignals endSignals(*QCoreApplication::instance());
    EXPECT_THROW(TerminationSignals(*QCoreApplication::instance()), std::logic_error);
}

}  // namespace
