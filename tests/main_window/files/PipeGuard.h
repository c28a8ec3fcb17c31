#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

// A named pipe that a test expects the program to pass over. Should an open
// of it block all the same, the guard opens the other end every ten seconds,
// so that the test fails (a writer so freed dies of a broken pipe) instead of
// hanging.
class PipeGuard {
  public:
    explicit PipeGuard(const QString& path) : path_(QFile::encodeName(path)) {
        ok_ = ::mkfifo(path_.constData(), 0644) == 0;
        watcher_ = std::thread([this, done = done_.get_future()] {
            while (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
                unblocked_ = true;
                ::close(::open(path_.constData(), O_RDWR | O_NONBLOCK));
            }
        });
    }
    ~PipeGuard() {
        done_.set_value();
        watcher_.join();
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

    bool Made() const { return ok_; }
    // An open blocked until the guard gave up waiting.
    bool Blocked() const { return unblocked_; }

  private:
    QByteArray path_;
    bool ok_ = false;
    std::atomic<bool> unblocked_{false};
    std::promise<void> done_;
    std::thread watcher_;
};
