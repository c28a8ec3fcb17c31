/*
 * Measures the whole program's performance figures and prints them as one table, exiting 1 if a
 * goal is missed or a figure could not be measured. A forked child process serves the simulated
 * unit on a device path in a temporary folder. The parent times start-up, polls the unit through
 * the main window, then times chart drawing and reads peak memory. Row prints one line and records
 * any miss in failed, which decides the exit code.
 */
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "Measurements.h"
#include "ToolStartUp.h"
#include "UnitProcess.h"

// tavo900-bench [SECONDS]: the whole program's performance figures in one
// table; exits 1 when a goal is missed or a figure could not be measured.
namespace {

// One scan on the line: "RIFD" CR LF to the unit, then "IFD" blank CR LF and
// the 323-byte frame back, each byte 11 bits (start, 8 data, 2 stop).
constexpr int kScanExchangeBytes = 6 + 6 + 323;
// Eleven bits per byte: start, eight data, two stop.
constexpr double kBitsPerByte = 11;
constexpr double kBaud = 9600;

// Set by Row when any verdict is negative, and read once for the exit code.
bool failed = false;

// A positive verdict prints ok and a negative one MISSED; zero prints a dash for rows that have no
// goal.
void Row(const char* figure, const QString& measured, const char* goal, int verdict) {
    const char* mark = verdict > 0 ? "ok" : verdict < 0 ? "MISSED" : "-";
    failed = failed || verdict < 0;
    std::printf("| %-46s | %-34s | %-10s | %-6s |\n", figure, qPrintable(measured), goal, mark);
}

// A figure that could not be measured counts as missed.
int Verdict(bool measured, bool met) {
    return !measured ? -1 : met ? 1 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    ToolStartUp::InstallQuietMessages();
    // atof gives 0 for text it cannot read, so a bad argument reaches the usage message.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: tavo900-bench [SECONDS]\n");
        return 2;
    }
    QTemporaryDir folder;
    const QString device = folder.filePath(QStringLiteral("ttyTavo"));
    // Before any thread exists: the unit lives in a child process.
    UnitProcess unit(device);
    // Runs without a display unless a platform was already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    const double startUp = Measurements::StartUpSeconds(folder.path());
    Measurements::Polling polling;
    if (unit.Running()) {
        polling = Measurements::PollAt250ms(device, folder.path(), seconds);
    }
    // Stop returns the child's count of scan commands, or 0 when no child is running; in that case
    // the polling figures keep their defaults and the rows marked as unmeasured are missed.
    polling.Scans = unit.Stop();
    // Read before the chart test, so the table can show memory without the 1920 x 1080 chart.
    const double pollingPeakMB = Measurements::PeakResidentMB();
    const Measurements::ChartTimes chart = Measurements::Chart1920x1080();
    const double peakMB = Measurements::PeakResidentMB();

    const bool polled = polling.Connected && polling.Seconds > 0;
    const double cpuPercent = polled ? 100 * polling.CpuSeconds / polling.Seconds : 0;
    // 9600 / (11 x 335) is about 2.605 scans per second.
    const double lineLimit = kBaud / (kBitsPerByte * kScanExchangeBytes);
    const double scansPerSecond = polled ? polling.Scans / polling.Seconds : 0;
    const double ofLimit = 100 * scansPerSecond / lineLimit;

    std::printf("| %-46s | %-34s | %-10s | %-6s |\n", "figure", "measured", "goal", "result");
    std::printf("|%s|%s|%s|%s|\n", "------------------------------------------------",
                "------------------------------------", "------------", "--------");
    Row("CPU, whole program, polling 0.25 s at 9600 Bd",
        QStringLiteral("%1 % of one core over %2 s")
            .arg(cpuPercent, 0, 'f', 2)
            .arg(polling.Seconds, 0, 'f', 1),
        "< 3 %", Verdict(polled, cpuPercent < 3));
    Row("scans per second at 9600 Bd",
        QStringLiteral("%1/s = %2 % of %3/s")
            .arg(scansPerSecond, 0, 'f', 3)
            .arg(ofLimit, 0, 'f', 1)
            .arg(lineLimit, 0, 'f', 3),
        ">= 95 %", Verdict(polled, ofLimit >= 95));
    Row("SetData + Refresh, 1920 x 1080, waterfall",
        QStringLiteral("%1 ms (median)").arg(chart.SetDataRefreshMs, 0, 'f', 3), "-", 0);
    Row("DrawAxes, 1920 x 1080, waterfall",
        QStringLiteral("%1 ms (median)").arg(chart.DrawAxesMs, 0, 'f', 3), "-", 0);
    Row("peak resident memory",
        QStringLiteral("%1 MB (%2 MB before the chart)")
            .arg(peakMB, 0, 'f', 1)
            .arg(pollingPeakMB, 0, 'f', 1),
        "< 80 MB", Verdict(true, peakMB < 80));
    Row("start-up to window shown, no unit on any port",
        startUp < 0 ? QStringLiteral("did not start")
                    : QStringLiteral("%1 s").arg(startUp, 0, 'f', 3),
        "< 0.5 s", Verdict(startUp >= 0, startUp < 0.5));
    std::printf(
        "\nCPU: user and system time of this process (the simulated unit runs in a child\n"
        "process) over wall time, window at its own size. Line limit: 9600 / (11 bits x %d\n"
        "bytes), the scan exchange alone (\"RIFD\" CR LF out, \"IFD\" blank CR LF and the\n"
        "323-byte frame back); the check read that 10 of 11 cycles add also takes the line.\n"
        "Peak memory: the whole process at the end, its window and the 1920 x 1080 chart\n"
        "included. Start-up: from constructing the main window until Form_Load has shown it.\n",
        kScanExchangeBytes);
    // Exit code 1 means at least one row was missed.
    return failed ? 1 : 0;
}
