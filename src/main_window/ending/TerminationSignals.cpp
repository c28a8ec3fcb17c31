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

// The handler can reach nothing but these: the pipe's write end, the mark,
// and whether an object reads what arrives. The pipe lives as long as the
// process, so that the handler never writes to a number that has since been
// given to another file.
std::atomic<int> writeEnd{-1};
std::atomic<bool> arrived{false};
std::atomic<bool> absorbing{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

int readEnd = -1;
bool objectMade = false;

extern "C" void NoteSignal(int signalNumber) {
    if (absorbing.load()) {
        return;
    }
    const int savedErrno = errno;
    arrived.store(true);
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that will be read.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

void Drain() {
    unsigned char byte = 0;
    while (::read(readEnd, &byte, 1) == 1) {
    }
    arrived.store(false);
}

// A signal blocked in the mask that the process was started with would wait
// for ever: only SIGKILL would end the program, and without its exit write.
void InstallHandlers() {
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : kSignals) {
        sigaddset(&action.sa_mask, number);
    }
    // Blocking calls that the signal interrupts carry on.
    action.sa_flags = SA_RESTART;
    sigset_t handled;
    sigemptyset(&handled);
    for (const int number : kSignals) {
        struct sigaction previous = {};
        ::sigaction(number, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN && ::sigaction(number, &action, nullptr) == 0) {
            sigaddset(&handled, number);
        }
    }
    ::pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
}

}  // namespace

void TerminationSignals::Catch() {
    if (writeEnd.load() >= 0) {
        // A signal that came while no one read them was absorbed.
        if (absorbing.exchange(false)) {
            Drain();
        }
        return;
    }
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "TerminationSignals: pipe");
    }
    readEnd = ends[0];
    writeEnd.store(ends[1]);
    arrived.store(false);
    InstallHandlers();
}

TerminationSignals::TerminationSignals(QCoreApplication& app) : QObject(&app) {
    if (objectMade) {
        throw std::logic_error("TerminationSignals: one is already in place");
    }
    Catch();
    objectMade = true;
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);
}

TerminationSignals::~TerminationSignals() {
    delete notifier_;
    objectMade = false;
    // The process is ending: a further signal is taken and dropped, so that
    // it cannot end the exit by that signal.
    absorbing.store(true);
}

bool TerminationSignals::Arrived() {
    return arrived.load();
}

void TerminationSignals::ReadPipe() {
    unsigned char byte = 0;
    while (::read(readEnd, &byte, 1) == 1) {
        emit Received(byte);
    }
}
