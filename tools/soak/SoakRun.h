#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <random>

#include "FaultPlan.h"
#include "TestClock.h"
#include "ToolPrompts.h"
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/Clock.h"

class frmDisplay;
struct HistoryFileContents;

// Runs the real main window against the simulated unit for a number of poll
// cycles at 0.25 s while recording, with faults injected from a fixed seed,
// and keeps its own ledger of what the history file and the panels must show.
//
// The soak takes the poll timer's place: the timer's ticks are held back and
// each cycle moves a test clock to the next due time and calls the tick
// handler, so the due rule, the poll loop and the recording run unchanged
// but as fast as the unit answers. Time limits on the line are real: the
// test clock runs on with real time between the soak's moves.
class SoakRun {
  public:
    static constexpr int kPollRateMs = 250;

    SoakRun(int cycles, unsigned seed);
    ~SoakRun();

    // Runs every cycle and every check, prints the summary table; true when
    // every check passed.
    bool Run();

  private:
    // One line the history file must hold, for a cycle that ran with the
    // link up.
    struct ExpectedLine {
        int Cycle = 0;
        Fault Kind = Fault::None;
        bool Whole = false;
        // The levels the file must give back; unknown after a hang-up.
        std::optional<QByteArray> Levels;
        QDateTime From;
        QDateTime To;
    };
    struct PanelChange {
        int Cycle = 0;
        QString Name;
        int ArrivedCycle = -1;
    };
    struct HangUp {
        int Cycle = 0;
        Fault Kind = Fault::None;
        int ComeBackCycle = -1;
        int BackCycle = -1;
        bool BySelf = false;
    };
    struct Check {
        QString Name;
        QString Figure;
        bool Passed = false;
    };

    bool Start();
    void RunCycle(int cycle);
    // Queues the unit's answers for this cycle; returns how many.
    int ScriptFault(Fault fault, ExpectedLine& line);
    bool NextCheckReads() const;
    void MoveClockToNextDueTime();
    void FollowHangUp(int cycle, const QStringList& received);
    void ReopenPortAsDialogDoes();
    void FollowPanelChange(int cycle);
    void StopRecording();
    void CheckResponsive();
    void CheckHistoryFile(const HistoryFileContents& contents);
    void CheckPlayback(const HistoryFileContents& contents);
    void Add(const QString& name, const QString& figure, bool passed);
    void PrintTable() const;

    int cycles_;
    unsigned seed_;
    std::mt19937 random_;
    FaultPlan plan_;

    QTemporaryDir folder_;
    QString historyPath_;
    std::unique_ptr<SimulatedUnit> unit_;
    TestClock clock_;
    ToolPrompts prompts_;
    ToolMessages messages_;
    std::unique_ptr<frmDisplay> window_;

    QList<ExpectedLine> ledger_;
    QList<PanelChange> changes_;
    QList<HangUp> hangUps_;
    QList<int> faultCounts_ = QList<int>(kFaultKinds + 1, 0);
    QStringList errors_;
    QList<Check> checks_;

    int cyclesRun_ = 0;
    int rotation_ = 0;
    int timerOffTicks_ = 0;
    int chartMismatches_ = 0;
    int wholeSent_ = 0;
    int awayLeft_ = 0;
    bool away_ = false;
    bool recovering_ = false;
    int recoverStart_ = 0;
    double seconds_ = 0;
};
