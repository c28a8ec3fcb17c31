#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "unit_link/ChannelData.h"
#include "unit_simulator/PseudoTerminal.h"
#include "utilities/FrequencyHz.h"

// A Tavo900 on the master side of a pseudo-terminal, answering on a thread of
// its own. Tests and the demo put DevicePath() in the link's port table; tests
// can change its settings "on the front panel", make it misbehave and read back
// every command line it received.
class SimulatedUnit {
  public:
    struct Parameters {
        int RXMode = 2;
        int RXType = 4;
        StepHz RXStep = 12500;
        bool RXAtten = false;
        int Amp = 0;
        int RBW = 2;
        int DataMode = 1;
        int AvgSamples = 8;
        int MedSamples = 3;
        int MonitorMode = 1;
        FrequencyHz Centre = FrequencyHz::FromWholeHz(145000000);
        StepHz Span = 3200000;
        ChannelData Channels{FrequencyHz::FromWholeHz(144000000), FrequencyHz::FromWholeHz(12500),
                             FrequencyHz::FromWholeHz(146000000)};
        FrequencyHz Marker = FrequencyHz::FromWholeHz(145000000);
        QString Firmware = QStringLiteral("Tavo900 Ver 1.07");
    };

    // What follows the "RIFD" reply line.
    enum class FrameFault {
        None,          // 320 levels and 20 0D 0A
        Missing,       // nothing
        Truncated,     // 100 levels, then silence
        Unterminated,  // 330 levels without the end mark
        HangUp,        // 100 levels, then the device disappears
    };

    SimulatedUnit();
    // Also keeps a symbolic link at `linkPath` to the current device, removed
    // while hung up, so a port table entry survives HangUp and ComeBack.
    explicit SimulatedUnit(const QString& linkPath);
    SimulatedUnit(const SimulatedUnit&) = delete;
    SimulatedUnit& operator=(const SimulatedUnit&) = delete;
    ~SimulatedUnit();

    // The device file to open: the link path when one was given, else the
    // pseudo-terminal's slave.
    QString DevicePath() const;

    // Front panel.
    Parameters GetParameters() const;
    void SetParameters(const Parameters& parameters);
    void UpdateParameters(const std::function<void(Parameters&)>& change);

    // Output at 9600 baud, 11 bits to the byte, instead of all at once.
    void SetPaced(bool paced);
    // Faults.
    void SetSilent(bool silent);           // no answer to anything
    void SetSplitReplies(int gapMs);       // every reply line in two parts; 0 = whole
    void SetFrameFault(FrameFault fault);  // every scan from now on
    // Parameter reads (every "R" command but the version query and the scan):
    void SetRefuseReads(bool refuse);  // "?" to each
    void SetNulInValues(bool nul);     // a NUL byte in the middle of each value
    // The next read of one parameter ("RSCF", "RUCS", ...) only; the others
    // answer as usual.
    enum class ReadFault {
        Refused,     // "?"
        Unreadable,  // a NUL byte in the middle of the value
        NoReply,     // nothing at all
    };
    void FailNextRead(const QString& command, ReadFault fault);
    // Exact bytes for the next command, `gapMs` apart, then optionally gone;
    // no pieces is no reply at all. Calls queue up, one per command.
    void AnswerNext(const QList<QByteArray>& pieces, int gapMs = 5, bool hangUpAfter = false);
    void RefuseNext();  // "?" for the next command
    void HangUp();      // the device disappears
    void ComeBack();    // a new device (and the link path again)

    QStringList ReceivedCommands() const;
    void ClearReceivedCommands();
    // When the last byte of the last answer went out.
    std::chrono::steady_clock::time_point LastByteSent() const;

  private:
    struct Script {
        QList<QByteArray> Pieces;
        int GapMs = 0;
        bool HangUpAfter = false;
    };

    void OpenDevice();
    void CloseDevice();
    void Run();
    void RunOnThread(const std::function<void()>& task);
    void HandleLine(const QByteArray& line);
    // The reply line and, for a scan, the frame after it.
    Script Answer(const QString& command);
    QByteArray Reply(const QString& command, Parameters& p);
    QByteArray ScanLevels(const Parameters& p, int count);
    void Send(const Script& script);
    bool SendBytes(const QByteArray& bytes);

    QString linkPath_;
    QString slavePath_;
    std::unique_ptr<PseudoTerminal> device_;  // none while the unit is unplugged
    int master_ = -1;                         // the device's master end, -1 while unplugged
    int wake_[2] = {-1, -1};

    mutable std::mutex mutex_;
    Parameters parameters_;
    QStringList received_;
    std::deque<Script> scripts_;
    std::deque<std::function<void()>> tasks_;
    bool paced_ = false;
    bool silent_ = false;
    int splitGapMs_ = 0;
    FrameFault frameFault_ = FrameFault::None;
    bool refuseReads_ = false;
    bool nulInValues_ = false;
    std::optional<std::pair<QString, ReadFault>> nextReadFault_;
    std::chrono::steady_clock::time_point lastByteSent_;
    std::condition_variable taskDone_;
    std::atomic<bool> stop_{false};

    std::mt19937 noise_{900};
    std::thread thread_;
};
