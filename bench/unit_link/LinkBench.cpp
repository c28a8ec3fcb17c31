// How much of one core the link uses while it waits on the unit, and how soon
// a scan download ends after the frame's last byte. Run against the simulated
// unit sending at 9600 baud.
#include <time.h>

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "unit_link/MessageSink.h"
#include "unit_link/PortTable.h"
#include "unit_link/frmTavo.h"
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/Clock.h"

namespace {

using Steady = std::chrono::steady_clock;

// Drops every message the link would show, so a run never stops for one.
class NoMessages final : public MessageSink {
  public:
    void ShowMessage(const QString&, const QString&) override {}
};

// Returns the CPU time used by the calling thread only, in seconds, built from the seconds and
// nanoseconds parts.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Seconds(Steady::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Holds wall and CPU time in seconds for one run, and lateMs in milliseconds. Measure leaves
// lateMs at 0; the caller fills it in.
struct Sample {
    double wall = 0;
    double cpu = 0;
    double lateMs = 0;
};

template <typename Action>
Sample Measure(Action action) {
    const auto wall0 = Steady::now();
    const double cpu0 = ThreadCpuSeconds();
    action();
    Sample s;
    s.cpu = ThreadCpuSeconds() - cpu0;
    s.wall = Seconds(Steady::now() - wall0);
    return s;
}

// Prints one table row: the mean wall and CPU time per run in milliseconds, and CPU time as a
// percentage of wall time.
void Report(const char* name, const std::vector<Sample>& samples, bool withLatency) {
    double wall = 0, cpu = 0;
    std::vector<double> late;
    for (const Sample& s : samples) {
        wall += s.wall;
        cpu += s.cpu;
        late.push_back(s.lateMs);
    }
    std::sort(late.begin(), late.end());
    const double n = static_cast<double>(samples.size());
    std::printf("| %-34s | %4zu | %9.1f | %9.3f | %8.3f %% |", name, samples.size(),
                1000 * wall / n, 1000 * cpu / n, 100 * cpu / wall);
    if (withLatency) {
        // The median is late[size/2] after sorting; with 40 samples that is index 20, the upper of
        // the two middle values. The worst case is the last element.
        std::printf(" %6.2f / %6.2f |\n", late[late.size() / 2], late.back());
    } else {
        std::printf(" %15s |\n", "-");
    }
}

}  // namespace

int main() {
    SimulatedUnit unit;
    unit.SetPaced(true);
    SystemClock clock;
    NoMessages messages;
    frmTavo link(PortTable({{1, unit.DevicePath()}}), clock, messages);
    link.setCommPort(1);
    // Stops with status 1 unless the link connects and reports a non-empty version.
    if (!link.Connect() || link.Version().isEmpty()) {
        std::fprintf(stderr, "no simulated unit\n");
        return 1;
    }

    std::vector<Sample> downloads;
    for (int i = 0; i < 40; ++i) {
        QByteArray scan;
        Sample s = Measure([&] { scan = link.GetData(); });
        // Taken after Measure returns, so it also counts the time Measure spends reading the
        // clocks.
        s.lateMs = 1000 * Seconds(Steady::now() - unit.LastByteSent());
        // A scan must be exactly 320 bytes; any other size ends the program with status 1.
        if (scan.size() != 320) {
            std::fprintf(stderr, "broken scan of %lld bytes\n",
                         static_cast<long long>(scan.size()));
            return 1;
        }
        downloads.push_back(s);
    }

    std::vector<Sample> reads;
    for (int i = 0; i < 20; ++i) {
        reads.push_back(Measure([&] { link.RXMode(); }));
    }

    // With the unit silent, each of the five Connect calls waits for its reply to time out.
    unit.SetSilent(true);
    std::vector<Sample> timeouts;
    for (int i = 0; i < 5; ++i) {
        timeouts.push_back(Measure([&] { link.Connect(); }));
    }

    std::printf("| %-34s | %4s | %9s | %9s | %10s | %15s |\n", "exchange (9600 baud)", "runs",
                "wall ms", "CPU ms", "CPU/wall", "late ms med/max");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", "------------------------------------", "------",
                "-----------", "-----------", "------------", "-----------------");
    Report("scan download (RIFD + 323 bytes)", downloads, true);
    Report("parameter read (RUMD)", reads, false);
    Report("reply time-out (1 s, no unit)", timeouts, false);
    std::printf(
        "\nCPU: the link's own thread. late ms: from the frame's last byte to the end\n"
        "of GetData, median and worst.\n");
    return 0;
}
