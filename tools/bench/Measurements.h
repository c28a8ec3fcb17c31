#pragma once

#include <QString>

// The whole program's figures, each measured on its own.
namespace Measurements {

// Constructing the main window and its start-up until it is shown, with every
// port's device missing; seconds.
double StartUpSeconds(const QString& folder);

struct Polling {
    double Seconds = 0;
    double CpuSeconds = 0;
    int Scans = 0;
    bool Connected = false;
};
// The main window polling the unit at `devicePath` (COM 1) every 0.25 s for
// `seconds`, after the operator chose that rate; the CPU time is this
// process's user and system time over that span.
Polling PollAt250ms(const QString& devicePath, const QString& folder, double seconds);

struct ChartTimes {
    double SetDataRefreshMs = 0;
    double DrawAxesMs = 0;
};
// A 1920 x 1080 chart with the waterfall and a full history: median times.
ChartTimes Chart1920x1080();

// The peak resident memory of this process so far, in MB.
double PeakResidentMB();

}  // namespace Measurements
