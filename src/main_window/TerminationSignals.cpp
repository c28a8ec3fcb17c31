/*
 * Installs handlers for SIGTERM, SIGHUP and SIGINT that write the signal number into a
 * non-blocking pipe; a notifier on the read end wakes the event loop, which drains the pipe and
 * emits Received. The destructor restores the earlier handlers before closing the pipe.
 */
#include "main_window/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <iterator>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler can reach nothing but this: the pipe's write end.
std::atomic<int> writeEnd{-1};

extern "C" void WriteSignalToPipe(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that will be read.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // A second instance while one is installed, or a failed pipe, leaves notifier_ null, so its
    // destructor does nothing and the signals keep their handlers.
    if (writeEnd.load() >= 0 || ::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    writeEnd.store(pipe_[1]);
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);

    struct sigaction action = {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    // Masking all three while a handler runs keeps one handler from interrupting another.
    for (const int number : kSignals) {
        sigaddset(&action.sa_mask, number);
    }
    // Blocking calls that the signal interrupts carry on.
    action.sa_flags = SA_RESTART;
    static_assert(std::size(kSignals) == std::size(decltype(previous_){}));
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &action, &previous_[i]);
    }
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    writeEnd.store(-1);
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::ReadPipe() {
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop ends once the pipe is empty instead of waiting.
    while (::read(pipe_[0], &byte, 1) == 1) {
        emit Received(byte);
    }
}
