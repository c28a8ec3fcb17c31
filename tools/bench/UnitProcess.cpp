/*
 * Runs a paced SimulatedUnit in a forked child process and reports how many scan commands it
 * received. Two pipes link the processes: the child writes 1 once the unit exists, then blocks
 * reading the parent's pipe until it reaches end of file. Stop closes the parent's write end,
 * reads the scan count and reaps the child. The constructor must run before the parent starts any
 * threads, since fork copies only the calling thread.
 */
#include "UnitProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "unit_link/UnitProtocol.h"
#include "unit_simulator/SimulatedUnit.h"

namespace {

// Succeeds only when the whole int is written; ReadInt likewise succeeds only when the whole int
// is read.
bool WriteInt(int fd, int value) {
    return write(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

bool ReadInt(int fd, int& value) {
    return read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// The child: answers until the parent closes its pipe, then reports how many
// scans it was asked for.
[[noreturn]] void ServeUnit(const QString& devicePath, int fromParent, int toParent) {
    int scans = 0;
    {
        SimulatedUnit unit(devicePath);
        unit.SetPaced(true);
        // Tells the parent that the unit exists and its device path can be opened.
        WriteInt(toParent, 1);
        char byte = 0;
        // Blocks until the parent closes its end; the bytes read are ignored.
        while (read(fromParent, &byte, 1) > 0) {
        }
        scans = static_cast<int>(unit.ReceivedCommands().count(QLatin1String(UnitProtocol::kScan)));
    }
    // Sent after the unit's scope has ended, so the unit is destroyed before the parent is
    // answered.
    WriteInt(toParent, scans);
    // _exit leaves without running the exit handlers of the copy of the parent that fork made.
    _exit(0);
}

}  // namespace

UnitProcess::UnitProcess(const QString& devicePath) {
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(down[1]);
        close(up[0]);
        ServeUnit(devicePath, down[0], up[1]);
    }
    close(down[0]);
    close(up[1]);
    toChild_ = down[1];
    fromChild_ = up[0];
    int ready = 0;
    // The parent waits here until the child reports ready; a failed fork or a missing or wrong
    // ready message leaves ready_ false.
    ready_ = pid_ > 0 && ReadInt(fromChild_, ready) && ready == 1;
}

UnitProcess::~UnitProcess() {
    Stop();
}

int UnitProcess::Stop() {
    if (pid_ <= 0) {
        return 0;
    }
    // Closing the write end gives the child end of file, which ends its loop.
    close(toChild_);
    int scans = 0;
    if (!ReadInt(fromChild_, scans)) {
        scans = 0;
    }
    close(fromChild_);
    waitpid(pid_, nullptr, 0);
    // Setting pid_ to -1 makes the destructor's Stop after an explicit Stop return 0 without
    // touching the closed pipes.
    pid_ = -1;
    return scans;
}
