#include "main_window/ending/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};

// The handler can reach nothing but these: the pipe's write end and the mark.
std::atomic<int> writeEnd{-1};
std::atomic<bool> arrived{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// What the process had before Catch(), to put back on release.
struct Caught {
    int readEnd = -1;
    std::array<struct sigaction, kSignals.size()> previous = {};
    std::array<bool, kSignals.size()> handled = {};
    bool objectMade = false;
};
Caught caught;

extern "C" void NoteSignal(int signalNumber) {
    const int savedErrno = errno;
    arrived.store(true);
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that will be read.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

void Release() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (caught.handled[i]) {
            ::sigaction(kSignals[i], &caught.previous[i], nullptr);
        }
    }
    const int end = writeEnd.exchange(-1);
    arrived.store(false);
    ::close(caught.readEnd);
    ::close(end);
    caught = Caught{};
}

}  // namespace

void TerminationSignals::Catch() {
    if (writeEnd.load() >= 0) {
        return;
    }
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "TerminationSignals: pipe");
    }
    caught.readEnd = ends[0];
    writeEnd.store(ends[1]);
    arrived.store(false);

    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : kSignals) {
        sigaddset(&action.sa_mask, number);
    }
    // Blocking calls that the signal interrupts carry on.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &caught.previous[i]);
        if (caught.previous[i].sa_handler != SIG_IGN) {
            caught.handled[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
        }
    }
}

TerminationSignals::TerminationSignals(QCoreApplication& app) : QObject(&app) {
    if (caught.objectMade) {
        throw std::logic_error("TerminationSignals: one is already in place");
    }
    Catch();
    caught.objectMade = true;
    notifier_ = new QSocketNotifier(caught.readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);
}

TerminationSignals::~TerminationSignals() {
    delete notifier_;
    Release();
}

bool TerminationSignals::Arrived() {
    return arrived.load();
}

void TerminationSignals::ReadPipe() {
    unsigned char byte = 0;
    while (::read(caught.readEnd, &byte, 1) == 1) {
        emit Received(byte);
    }
}
