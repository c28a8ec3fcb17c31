#include "main_window/ending/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler can reach nothing but these: the pipe's write end and the mark.
std::atomic<int> writeEnd{-1};
std::atomic<bool> arrived{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

extern "C" void NoteSignal(int signalNumber) {
    const int savedErrno = errno;
    arrived.store(true);
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that will be read.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QCoreApplication& app) : QObject(&app) {
    if (writeEnd.load() >= 0) {
        throw std::logic_error("TerminationSignals: one is already in place");
    }
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "TerminationSignals: pipe");
    }
    writeEnd.store(pipe_[1]);
    arrived.store(false);
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);

    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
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
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    writeEnd.store(-1);
    arrived.store(false);
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

bool TerminationSignals::Arrived() {
    return arrived.load();
}

void TerminationSignals::ReadPipe() {
    unsigned char byte = 0;
    while (::read(pipe_[0], &byte, 1) == 1) {
        emit Received(byte);
    }
}
