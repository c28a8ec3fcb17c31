#pragma once

#include <sys/types.h>
#include <QString>

// The simulated unit in a child process of its own, paced at 9600 baud, so
// that the CPU the measuring process uses is the program's alone. Start it
// before any thread exists (before QApplication).
class UnitProcess {
  public:
    // The unit's device appears at `devicePath`.
    explicit UnitProcess(const QString& devicePath);
    UnitProcess(const UnitProcess&) = delete;
    UnitProcess& operator=(const UnitProcess&) = delete;
    ~UnitProcess();

    bool Running() const { return pid_ > 0 && ready_; }
    // Ends the unit; returns how many scan commands it answered.
    int Stop();

  private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool ready_ = false;
};
