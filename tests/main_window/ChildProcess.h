#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <functional>

// A program that a test runs in a process of its own. The child starts with
// the termination signals at their defaults and unblocked, whatever the test
// runner was started with (a script's background job ignores SIGINT), unless
// BeforeStart says otherwise.
class ChildProcess {
  public:
    ChildProcess() { program.setProcessChannelMode(QProcess::ForwardedErrorChannel); }

    // Runs in the child just before the program starts.
    std::function<void()> BeforeStart;

    void Start(const QString& path, const QStringList& arguments) {
        program.setChildProcessModifier([before = BeforeStart] {
            sigset_t set;
            sigemptyset(&set);
            for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
                std::signal(number, SIG_DFL);
                sigaddset(&set, number);
            }
            ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
            if (before) {
                before();
            }
        });
        program.start(path, arguments);
        ASSERT_TRUE(program.waitForStarted());
    }
    // Waits for the given line on standard output, passing over others.
    void WaitForLine(const QByteArray& expected) {
        for (;;) {
            while (!program.canReadLine()) {
                ASSERT_TRUE(program.waitForReadyRead(60000)) << "no line " << expected.constData();
            }
            if (program.readLine().trimmed() == expected) {
                return;
            }
        }
    }
    void Signal(int number) {
        // Never 0, which would signal the test's own process group.
        const auto pid = static_cast<pid_t>(program.processId());
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, number), 0);
    }
    // The wait is bounded only so that a program that never ends fails the
    // test instead of hanging it.
    void ExpectNormalExit(int withinMs) {
        ASSERT_TRUE(program.waitForFinished(withinMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    QProcess program;
};
