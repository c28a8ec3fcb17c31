/*
 * Runs a simulated unit on a thread of its own behind a pseudo-terminal. The constructor makes a
 * non-blocking wake pipe, opens the device and starts Run, which polls the pipe and the master
 * end, cuts incoming bytes into lines and answers each one through HandleLine, Answer and Send.
 * Settings, fault switches, queued scripts and the log of received commands sit under mutex_, so
 * test threads can change them while the worker reads them. Device changes are queued with
 * RunOnThread and run on the worker, while the caller waits for them to finish. Destruction sets
 * stop_, wakes the poll and joins before anything is closed.
 */
#include "unit_simulator/SimulatedUnit.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// 9600 baud with a start bit, 8 data bits and 2 stop bits.
constexpr std::chrono::microseconds kByteTime(11 * 1000000 / 9600);

}  // namespace

// Delegates with an empty path, so no symbolic link is ever made or removed.
SimulatedUnit::SimulatedUnit() : SimulatedUnit(QString()) {}

SimulatedUnit::SimulatedUnit(const QString& linkPath) : linkPath_(linkPath) {
    // Both pipe ends are non-blocking: a wake write never blocks even if bytes pile up, and the
    // drain loop in Run ends at EAGAIN instead of waiting.
    if (pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error("SimulatedUnit: no pipe");
    }
    // The device must exist before the thread starts, because Run reads master_ without taking the
    // lock.
    OpenDevice();
    thread_ = std::thread([this] { Run(); });
}

SimulatedUnit::~SimulatedUnit() {
    // stop_ is set before the wake byte goes out, so the woken loop sees it and ends; without the
    // byte, poll with timeout -1 could wait forever.
    stop_ = true;
    const char byte = 0;
    // The result is ignored: a full pipe already holds a pending wake.
    [[maybe_unused]] auto written = write(wake_[1], &byte, 1);
    // Joined before the device is closed, so the thread never polls or writes a closed descriptor.
    thread_.join();
    CloseDevice();
    close(wake_[0]);
    close(wake_[1]);
}

void SimulatedUnit::OpenDevice() {
    // Throws std::runtime_error when no pseudo-terminal can be had.
    device_ = std::make_unique<PseudoTerminal>();
    master_ = device_->Master();
    // Of the fields set here, DevicePath reads only slavePath_ from other threads, so only that
    // one needs the lock.
    std::lock_guard lock(mutex_);
    slavePath_ = device_->SlavePath();
    if (!linkPath_.isEmpty()) {
        // Any old file at the link path is removed first, because QFile::link will not replace an
        // existing file.
        QFile::remove(linkPath_);
        QFile::link(slavePath_, linkPath_);
    }
}

void SimulatedUnit::CloseDevice() {
    // While unplugged the link path does not exist, like a missing device, but it is the same path
    // again after ComeBack.
    if (!linkPath_.isEmpty()) {
        QFile::remove(linkPath_);
    }
    // Destroying the PseudoTerminal closes both of its ends; master_ = -1 makes Run poll only the
    // wake pipe.
    device_.reset();
    master_ = -1;
}

QString SimulatedUnit::DevicePath() const {
    std::lock_guard lock(mutex_);
    // With a link path "/tmp/unit" this gives "/tmp/unit" even while hung up; without one it gives
    // the current slave device.
    return linkPath_.isEmpty() ? slavePath_ : linkPath_;
}

SimulatedUnit::Parameters SimulatedUnit::GetParameters() const {
    std::lock_guard lock(mutex_);
    return parameters_;
}

void SimulatedUnit::SetParameters(const Parameters& parameters) {
    std::lock_guard lock(mutex_);
    parameters_ = parameters;
}

void SimulatedUnit::UpdateParameters(const std::function<void(Parameters&)>& change) {
    std::lock_guard lock(mutex_);
    // The change runs with the mutex held, so it must not call any locking method of this object.
    change(parameters_);
}

void SimulatedUnit::SetPaced(bool paced) {
    std::lock_guard lock(mutex_);
    paced_ = paced;
}

void SimulatedUnit::SetSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void SimulatedUnit::SetSplitReplies(int gapMs) {
    std::lock_guard lock(mutex_);
    splitGapMs_ = gapMs;
}

void SimulatedUnit::SetFrameFault(FrameFault fault) {
    std::lock_guard lock(mutex_);
    frameFault_ = fault;
}

void SimulatedUnit::SetRefuseReads(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseReads_ = refuse;
}

void SimulatedUnit::SetNulInValues(bool nul) {
    std::lock_guard lock(mutex_);
    nulInValues_ = nul;
}

void SimulatedUnit::FailNextRead(const QString& command, ReadFault fault) {
    std::lock_guard lock(mutex_);
    // Replaces any fault still pending, so only one command name can be armed at a time.
    nextReadFault_.emplace(command, fault);
}

void SimulatedUnit::AnswerNext(const QList<QByteArray>& pieces, int gapMs, bool hangUpAfter) {
    std::lock_guard lock(mutex_);
    // Scripts are used in order, one per received line, and take priority over Answer.
    scripts_.push_back({pieces, gapMs, hangUpAfter});
}

void SimulatedUnit::RefuseNext() {
    AnswerNext({QByteArrayLiteral("?\r\n")});
}

void SimulatedUnit::HangUp() {
    // Runs on the worker, so device_ and master_ never change while Run is polling or writing
    // them.
    RunOnThread([this] { CloseDevice(); });
}

void SimulatedUnit::ComeBack() {
    RunOnThread([this] {
        // Does nothing when the device is already there, so calling ComeBack twice keeps the same
        // device.
        if (master_ < 0) {
            OpenDevice();
        }
    });
}

QStringList SimulatedUnit::ReceivedCommands() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void SimulatedUnit::ClearReceivedCommands() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

std::chrono::steady_clock::time_point SimulatedUnit::LastByteSent() const {
    std::lock_guard lock(mutex_);
    return lastByteSent_;
}

void SimulatedUnit::RunOnThread(const std::function<void()>& task) {
    // The flag is set under mutex_, and this thread holds the lock from queueing until wait
    // releases it, so the notification cannot come between them and be missed. Calling this from
    // the worker thread would wait forever, since tasks only run there.
    auto done = std::make_shared<bool>(false);
    std::unique_lock lock(mutex_);
    tasks_.push_back([this, task, done] {
        task();
        std::lock_guard inner(mutex_);
        *done = true;
        taskDone_.notify_all();
    });
    const char byte = 0;
    [[maybe_unused]] auto written = write(wake_[1], &byte, 1);
    taskDone_.wait(lock, [&] { return *done; });
}

void SimulatedUnit::Run() {
    QByteArray pending;
    while (!stop_) {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        // Tasks run before count is worked out, so a HangUp or ComeBack already affects this
        // pass's poll.
        for (auto& task : tasks) {
            task();
        }
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {master_, POLLIN, 0}};
        // The master entry stays in fds but is left out of the count while the device is gone.
        const nfds_t count = master_ >= 0 ? 2 : 1;
        if (poll(fds, count, -1) < 0) {
            // A failed poll, for instance one cut short by a signal, just starts the loop again,
            // checking stop_ and the tasks.
            continue;
        }
        if (fds[0].revents & POLLIN) {
            char drain[64];
            // Reads every wake byte, so several wakes are handled in one pass.
            while (read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        if (count == 2 && (fds[1].revents & POLLIN)) {
            char buffer[512];
            // One read per pass; any bytes beyond 512 are picked up on the next poll.
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                pending.append(buffer, n);
            }
            qsizetype end;
            // A partial line waits in pending for more bytes; "RXYZ\r\n" becomes "RXYZ", and a
            // bare "\n" gives an empty line that is still handled.
            while ((end = pending.indexOf('\n')) >= 0) {
                QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line.endsWith('\r')) {
                    line.chop(1);
                }
                HandleLine(line);
            }
        } else if (count == 2 && fds[1].revents != 0) {
            // Cannot happen while we hold the slave; never spin if it does.
            poll(nullptr, 0, 10);
        }
    }
}

void SimulatedUnit::HandleLine(const QByteArray& line) {
    // Latin-1 turns each byte into exactly one character.
    const QString command = QString::fromLatin1(line);
    std::optional<Script> script;
    {
        std::lock_guard lock(mutex_);
        received_.append(command);
        // A queued script is used even in silent mode; silent only stops the computed answers.
        if (!scripts_.empty()) {
            script = scripts_.front();
            scripts_.pop_front();
        } else if (silent_) {
            return;
        }
    }
    // Sending happens outside the lock, because gaps and pacing sleep.
    Send(script ? *script : Answer(command));
}

void SimulatedUnit::Send(const Script& script) {
    // Gaps come only between pieces; an empty script sends nothing and so gives no reply.
    for (qsizetype i = 0; i < script.Pieces.size() && !stop_; ++i) {
        if (i > 0 && script.GapMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(script.GapMs));
        }
        // A failed write or stop drops the remaining pieces and the hang-up as well.
        if (!SendBytes(script.Pieces[i])) {
            return;
        }
    }
    if (script.HangUpAfter) {
        // Already on the worker thread, so the device is closed directly.
        CloseDevice();
    }
}

bool SimulatedUnit::SendBytes(const QByteArray& bytes) {
    bool paced = false;
    {
        std::lock_guard lock(mutex_);
        paced = paced_;
    }
    // Paced output goes one byte per write; due moves on by kByteTime, 11000000 / 9600 = 1145 µs
    // in whole microseconds, from a fixed start, so late wake-ups do not add up as drift.
    const qsizetype chunk = paced ? 1 : bytes.size();
    auto due = std::chrono::steady_clock::now();
    for (qsizetype sent = 0; sent < bytes.size() && !stop_;) {
        if (paced) {
            std::this_thread::sleep_until(due);
            due += kByteTime;
        }
        const ssize_t n = write(master_, bytes.constData() + sent,
                                static_cast<size_t>(std::min(chunk, bytes.size() - sent)));
        if (n > 0) {
            sent += n;
            std::lock_guard lock(mutex_);
            lastByteSent_ = std::chrono::steady_clock::now();
            continue;
        }
        // EAGAIN means the pty buffer is full; a zero or interrupted write is retried too, after
        // up to 50 ms of waiting for room.
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        pollfd p{master_, POLLOUT, 0};
        poll(&p, 1, 50);
    }
    // False when stopped, so Send neither goes on nor hangs up during destruction.
    return !stop_;
}
