/*
 * Drives the real main window against a simulated unit for a set number of poll cycles and keeps
 * its own record of what the history file, chart and panels must show. Start builds the unit in a
 * temporary folder, holds back the window's poll timer, sets the 0.25 s poll rate through the
 * communications dialog and starts recording. Each cycle may queue a fault, may change the unit's
 * front panel, moves the test clock to the next due time and calls the tick handler itself. The
 * cycle then compares the commands the unit received with the answers it queued and follows any
 * hang-up or panel change across later cycles. Run then stops recording and checks the history
 * file and playback against the ledger, hang-ups and changes built along the way.
 */
#include "SoakRun.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cmath>

#include "ChartProbe.h"
#include "FrontPanelChanges.h"
#include "HistoryFileCheck.h"
#include "main_window/files/ScanLine.h"
#include "main_window/files/WindowFiles.h"
#include "main_window/frmDisplay.h"
#include "unit_link/UnitProtocol.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace P = UnitProtocol;

namespace {

constexpr double kFaultRate = 0.06;
// Chance, drawn once per eligible cycle, that the unit's front panel is changed.
constexpr double kPanelChangeRate = 0.015;
// The last cycles inject nothing, so that every change and every hang-up
// has had its time to arrive or to come back.
constexpr int kQuietTail = 40;
// Hang-ups are also held back in this many cycles before the quiet tail. With 20000 cycles,
// hang-ups stop at cycle 19930 and all faults at 19960, leaving room for up to 4 away cycles and
// the recovery cycles.
constexpr int kHangUpRoom = 30;
// Cycles the poll loop gets to bring the link back by itself.
constexpr int kRecoveryCycles = 8;
// The rotation takes kCheckCount + 1 positions, 0 to 10; position 0 stands for no check.
constexpr int kCheckCount = 10;
// Rotation position treated as reading nothing by NextCheckReads.
constexpr int kSamplesCheck = 8;
// The scan command and the most a check reads.
constexpr qsizetype kScanAndCheckReads = 3;
// How far past a due time the clock is put, well above a float's grain at
// that time of day.
constexpr double kPastDue = 0.02;

// The scan command's text past its first character, then a space and CR LF; every scripted scan
// reply begins with it.
const QByteArray kScanReply = QByteArray(P::kScan + 1) + " \r\n";
const QByteArray kFrameEnd(P::kFrameEnd.data(), P::kFrameEnd.size());

// What the file must give back for the bytes a download returned.
QByteArray AsRecorded(const QByteArray& download) {
    // At most ScanLine::kMaxLevels bytes are kept, each mapped through ScanLine::FileByte; an
    // empty download gives an empty line.
    QByteArray levels;
    for (char b : download.left(ScanLine::kMaxLevels)) {
        levels += static_cast<char>(ScanLine::FileByte(static_cast<std::uint8_t>(b)));
    }
    return levels;
}

}  // namespace

// plan_ is built from random_, so random_ must stay declared before it; the same seed then gives
// the same faults and panel changes.
SoakRun::SoakRun(int cycles, unsigned seed)
    : cycles_(cycles),
      seed_(seed),
      random_(seed),
      plan_(random_, kFaultRate),
      clock_(QDateTime(QDate(2026, 5, 6), QTime(8, 0, 0))) {}

// The window goes first, while the unit its link points at still exists.
SoakRun::~SoakRun() {
    window_.reset();
    unit_.reset();
}

bool SoakRun::Run() {
    QElapsedTimer elapsed;
    elapsed.start();
    if (Start()) {
        // The loop stops at the first error, but the closing checks below still run on what was
        // recorded.
        for (int cycle = 0; cycle < cycles_ && errors_.isEmpty(); ++cycle) {
            RunCycle(cycle);
        }
        StopRecording();
        CheckResponsive();
        const HistoryFileContents contents = ReadHistoryFile(historyPath_);
        CheckHistoryFile(contents);
        CheckPlayback(contents);
    }
    seconds_ = elapsed.elapsed() / 1000.0;
    PrintTable();
    // A pass needs both an empty error list and every check in the table passed.
    bool passed = errors_.isEmpty();
    for (const Check& c : checks_) {
        passed = passed && c.Passed;
    }
    return passed;
}

bool SoakRun::Start() {
    const QString linkPath = folder_.filePath(QStringLiteral("ttyTavo"));
    historyPath_ = folder_.filePath(QStringLiteral("soak.rec"));
    unit_ = std::make_unique<SimulatedUnit>(linkPath);
    PortTable ports;
    // Port 1 is mapped to the simulated unit's link, which the reopen later picks as "COM 1".
    ports.SetPath(1, linkPath);

    window_ = std::make_unique<frmDisplay>(
        WindowServices{ports, clock_, messages_, prompts_, folder_.path()});
    // The soak ticks in the timer's place; the timer keeps its own state.
    window_->PollTimer().blockSignals(true);
    window_->Form_Load();
    if (!window_->Tavo().Connected() || !window_->isVisible()) {
        errors_ << QStringLiteral("the window did not start connected to the simulated unit");
        return false;
    }

    // The operator picks "0.25s" in Settings > Communications and presses OK.
    window_->setModalRunner([](QDialog& dialog) {
        if (auto* comms = qobject_cast<frmCommSettings*>(&dialog)) {
            comms->cboPoll->setCurrentIndex(comms->cboPoll->findData(SoakRun::kPollRateMs));
            comms->OKButton->click();
        }
    });
    // The menu opens the dialog through the runner above; the poll period is then read back to
    // confirm the choice took.
    window_->mnuSettingsComms->trigger();
    if (window_->PollPeriod() != SoakRun::kPollRateMs) {
        errors_ << QStringLiteral("the poll rate did not become 0.25 s");
        return false;
    }

    // File > Record into the soak's history file.
    prompts_.SaveAnswers << historyPath_;
    // The save answer is queued first so that the record command's save prompt receives the
    // history path.
    window_->mnuFileRecord->trigger();
    if (!window_->Files().Recording()) {
        errors_ << QStringLiteral("recording did not start");
        return false;
    }
    // Drops the commands sent during start-up so cycle 0 counts only its own.
    unit_->ClearReceivedCommands();
    return true;
}

// Looks at the rotation position that follows the present one. With rotation_ 7 the next is 8, the
// samples check, so false; with rotation_ 10 the next wraps to 0, no check, so false.
bool SoakRun::NextCheckReads() const {
    const int next = (rotation_ + 1) % (kCheckCount + 1);
    // The samples check reads nothing outside two data modes.
    return next >= 1 && next <= kCheckCount && next != kSamplesCheck;
}

// Queues the scan answer first and then any check answer. The return is the fewest commands the
// unit must receive: 0 for a hang-up between cycles, 2 when the check's answer is scripted and 1
// otherwise. A failed scan expects one zero level in the file. After a mid-frame hang-up, Levels
// stays empty because what was kept is unknown.
int SoakRun::ScriptFault(Fault fault, ExpectedLine& line) {
    const QByteArray levels = plan_.Levels(P::kScanPoints);
    const QByteArray whole = kScanReply + levels + kFrameEnd;
    line.Whole = false;
    switch (fault) {
        case Fault::None:
        case Fault::CheckNoReply:
        case Fault::CheckRefused:
        case Fault::CheckMalformed:
        case Fault::CheckSplit:
        case Fault::HangUpMidReply:
            unit_->AnswerNext({whole});
            line.Whole = true;
            line.Levels = AsRecorded(levels);
            break;
        case Fault::ScanSplit: {
            const QByteArray frame = levels + kFrameEnd;
            // The reply arrives in three parts: the first 2 bytes, the rest with the frame's first
            // 150 bytes, then the remainder, spaced by a gap from the plan.
            unit_->AnswerNext(
                {kScanReply.left(2), kScanReply.mid(2) + frame.left(150), frame.mid(150)},
                plan_.GapMs(2, 40));
            line.Whole = true;
            line.Levels = AsRecorded(levels);
            break;
        }
        case Fault::ScanNoReply:
            unit_->AnswerNext({});
            line.Levels = AsRecorded(QByteArray(1, '\0'));
            break;
        case Fault::ScanRefused:
            unit_->RefuseNext();
            line.Levels = AsRecorded(QByteArray(1, '\0'));
            break;
        case Fault::ScanMalformed:
            unit_->AnswerNext({plan_.MalformedLine()});
            line.Levels = AsRecorded(QByteArray(1, '\0'));
            break;
        case Fault::FrameTruncated:
            unit_->AnswerNext({kScanReply + levels.left(100)});
            // 100 levels are sent with no frame end, and the file must hold only their first 97.
            line.Levels = AsRecorded(levels.left(97));
            break;
        case Fault::FrameUnterminated: {
            const QByteArray longer = levels + plan_.Levels(10);
            unit_->AnswerNext({kScanReply + longer});
            // kScanPoints + 10 levels are sent with no frame end, and only the first kFrameLimit -
            // 3 are expected back.
            line.Levels = AsRecorded(longer.left(P::kFrameLimit - 3));
            break;
        }
        case Fault::FrameMissing:
            unit_->AnswerNext({kScanReply});
            line.Levels = AsRecorded(QByteArray(P::kFrameBuffer, '\0'));
            break;
        case Fault::HangUpMidFrame:
            unit_->AnswerNext({kScanReply + levels.left(100)}, 0, true);
            break;
        case Fault::HangUpBetweenCycles:
            unit_->HangUp();
            return 0;
    }
    // Counts only full frames; hang-ups between cycles return before this point.
    if (line.Whole) {
        ++wholeSent_;
    }
    switch (fault) {
        case Fault::CheckNoReply:
            unit_->AnswerNext({});
            return 2;
        case Fault::CheckRefused:
            unit_->RefuseNext();
            return 2;
        case Fault::CheckMalformed:
            unit_->AnswerNext({plan_.MalformedLine()});
            return 2;
        case Fault::CheckSplit:
            // Split replies stay on for the whole tick and are switched off in RunCycle after it.
            unit_->SetSplitReplies(plan_.GapMs(2, 40));
            return 1;
        case Fault::HangUpMidReply:
            unit_->AnswerNext({QByteArrayLiteral("U")}, 0, true);
            return 2;
        default:
            return 1;
    }
}

void SoakRun::RunCycle(int cycle) {
    frmDisplay& w = *window_;
    const bool quiet = cycle >= cycles_ - kQuietTail;
    const bool linkUp = w.Tavo().Connected();

    // The countdown runs at the top of the cycle, so a hang-up on cycle c with awayLeft_ 1 comes
    // back at c + 1, and recovery is timed from there.
    if (away_ && --awayLeft_ <= 0) {
        unit_->ComeBack();
        unit_->ClearReceivedCommands();
        away_ = false;
        recovering_ = true;
        recoverStart_ = cycle;
        hangUps_.last().ComeBackCycle = cycle;
    }

    ExpectedLine line;
    line.Cycle = cycle;
    int scripts = 0;
    Fault fault = Fault::None;
    // No fault is scripted while the link is down or a hang-up is still being followed; such
    // cycles get no ledger line and expect 0 commands.
    if (linkUp && !away_ && !recovering_) {
        fault = quiet ? Fault::None : plan_.Next(NextCheckReads());
        if (IsHangUp(fault) && cycle >= cycles_ - kQuietTail - kHangUpRoom) {
            fault = Fault::None;
        }
        scripts = ScriptFault(fault, line);
        line.Kind = fault;
        ++faultCounts_[static_cast<int>(fault)];
    }

    // A new panel change waits until the previous one has shown on the window.
    const bool changing = !quiet && !away_ && !recovering_ &&
                          (changes_.isEmpty() || changes_.last().ArrivedCycle >= 0) &&
                          std::bernoulli_distribution(kPanelChangeRate)(random_);
    if (changing) {
        QString name;
        unit_->UpdateParameters(
            [&](SimulatedUnit::Parameters& p) { name = FrontPanelChanges::Apply(random_, p); });
        changes_.append({cycle, name, -1});
    }

    // Counts cycles in which the real timer, had its signals flowed, would not have ticked.
    if (!w.PollTimer().Enabled() || w.PollTimer().Interval() <= 0) {
        ++timerOffTicks_;
    }
    MoveClockToNextDueTime();
    // From and To bracket the tick on the test clock, which keeps running with real time during
    // the tick.
    line.From = clock_.Now();
    w.Timer1_Timer();
    line.To = clock_.Now();
    QCoreApplication::processEvents();
    ++cyclesRun_;
    if (linkUp) {
        // Every cycle with the link up moves the check rotation on.
        rotation_ = (rotation_ + 1) % (kCheckCount + 1);
    }
    if (fault == Fault::CheckSplit) {
        unit_->SetSplitReplies(0);
    }
    const QStringList received = unit_->ReceivedCommands();
    unit_->ClearReceivedCommands();
    // Fewer commands than scripted answers leaves an answer unused; the error stops the loop
    // before the next cycle.
    if (received.size() < scripts) {
        errors_ << QStringLiteral("cycle %1 (%2): the unit got %3 commands for %4 scripted answers")
                       .arg(cycle)
                       .arg(FaultName(fault))
                       .arg(received.size())
                       .arg(scripts);
    }

    if (linkUp) {
        ledger_.append(line);
        // A read-back in the same cycle gives the chart a new range, which
        // empties its trace; only the scan and the check's reads leave it.
        const ChartState& chart = ChartProbe::State(w.Chart());
        // The chart is compared only for a whole frame, with no more than the scan and check
        // reads, and a trace holding at least kScanPoints - 2 points.
        if (line.Whole && received.size() <= kScanAndCheckReads &&
            chart.PointCount + 2 >= P::kScanPoints &&
            AsRecorded(ChartProbe::Trace(w.Chart(), P::kScanPoints)) != *line.Levels) {
            ++chartMismatches_;
        }
    }
    if (IsHangUp(fault)) {
        hangUps_.append({cycle, fault});
        away_ = true;
        // The unit stays away for 1 to 4 cycles before ComeBack.
        awayLeft_ = std::uniform_int_distribution<int>(1, 4)(random_);
    }
    FollowHangUp(cycle, received);
    FollowPanelChange(cycle);
}

// Due times are the whole multiples of the poll period; the next one after
// the present time is due whatever the last cycle's start was.
void SoakRun::MoveClockToNextDueTime() {
    // With the clock at 100.27 s of day, floor(100.27 / 0.25) + 1 is 402, so the next due time is
    // 100.5 s and the clock goes to 100.52 s.
    const double period = SoakRun::kPollRateMs / 1000.0;
    const double next = (std::floor(clock_.SecondsOfDay() / period) + 1) * period;
    clock_.SetSecondsOfDay(next + kPastDue);
}

// The link counts as back by itself once the scan is seen while connected. Otherwise, from the
// kRecoveryCycles-th cycle after the come-back (cycle 107 when recoverStart_ is 100), the port is
// reopened on every cycle until the link reports a version. BySelf then stays false.
void SoakRun::FollowHangUp(int cycle, const QStringList& received) {
    if (!recovering_) {
        return;
    }
    HangUp& h = hangUps_.last();
    if (received.contains(QLatin1String(P::kScan)) && window_->Tavo().Connected()) {
        h.BackCycle = cycle;
        h.BySelf = true;
        recovering_ = false;
        return;
    }
    if (cycle - recoverStart_ + 1 < kRecoveryCycles) {
        return;
    }
    // The poll loop did not bring the link back: choose the port again, as
    // the communication settings dialog does, so that the soak goes on.
    ReopenPortAsDialogDoes();
    if (window_->Tavo().Connected() && !window_->Tavo().Version().isEmpty()) {
        h.BackCycle = cycle;
        recovering_ = false;
    }
}

void SoakRun::ReopenPortAsDialogDoes() {
    QComboBox& ports = *window_->CommSettings().cboComPort;
    // Passing through index 0 makes choosing "COM 1" a change of selection even when it was
    // already chosen.
    ports.setCurrentIndex(0);
    ports.setCurrentIndex(ports.findText(QStringLiteral("COM 1")));
    window_->CommSettings().Change();
}

void SoakRun::FollowPanelChange(int cycle) {
    if (changes_.isEmpty() || changes_.last().ArrivedCycle >= 0) {
        return;
    }
    // A change arrives on the first cycle where the window's panels show no difference from the
    // unit's parameters.
    if (FrontPanelChanges::PanelDifference(*window_, unit_->GetParameters()).isEmpty()) {
        changes_.last().ArrivedCycle = cycle;
    }
}

void SoakRun::StopRecording() {
    // The record menu item ends a recording in progress; the check below is added whether or not
    // one was running.
    if (window_ && window_->Files().Recording()) {
        window_->mnuFileRecord->trigger();
    }
    Add(QStringLiteral("recording stopped through File > Stop recording"), QString(),
        window_ && !window_->Files().Recording());
}
