// The soak's closing checks and its summary table.
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "ChartProbe.h"
#include "FrontPanelChanges.h"
#include "HistoryFileCheck.h"
#include "SoakRun.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/files/RecordTime.h"
#include "main_window/files/WindowFiles.h"
#include "main_window/frmDisplay.h"
#include "panels/playback/ctlPlayback.h"
#include "unit_link/UnitProtocol.h"
#include "unit_link/frmTavo.h"

namespace P = UnitProtocol;

namespace {

// Far above the poll timer's interval, for a machine under load.
constexpr int kResponseLimitMs = 10000;

// Lists the file time text of each whole second from `from`, with its milliseconds dropped,
// through `to`: 10:30:00.700 to 10:30:02.100 gives the texts for :00, :01 and :02. A record's time
// passes if it equals any of them.
QStringList TimeTexts(const QDateTime& from, const QDateTime& to) {
    QStringList texts;
    const QLocale locale;
    QDateTime t = from.addMSecs(-from.time().msec());
    for (; t <= to; t = t.addSecs(1)) {
        texts << RecordTime::FileTimeText(t.time(), locale);
    }
    return texts;
}

// Splits the status bar text at its first blank into date and time and reads them with the
// program's own record-time reader; text without a blank gives nullopt.
std::optional<QDateTime> ShownDateTime(const QString& shown) {
    const qsizetype blank = shown.indexOf(' ');
    if (blank < 0) {
        return std::nullopt;
    }
    return RecordTime::RecordDateTime(shown.left(blank), shown.mid(blank + 1), QLocale());
}

QString Count(int done, int of) {
    return QStringLiteral("%1 of %2").arg(done).arg(of);
}

}  // namespace

// The window still runs its own poll timer and answers events.
void SoakRun::CheckResponsive() {
    frmDisplay& w = *window_;
    bool eventRan = false;
    // The zero-delay timer fires only if the event loop still dispatches, which the processEvents
    // call below gives it a chance to do.
    QTimer::singleShot(0, [&] { eventRan = true; });
    QCoreApplication::processEvents();

    // Clearing the log first means only a scan sent from here on counts.
    unit_->ClearReceivedCommands();
    MoveClockToNextDueTime();
    // Unblocking the timer's signals lets the window's own poll timer start a cycle; the loop then
    // waits up to kResponseLimitMs, in 50 ms waits, for its scan command.
    w.PollTimer().blockSignals(false);
    QElapsedTimer waited;
    waited.start();
    auto scanned = [&] { return unit_->ReceivedCommands().contains(QLatin1String(P::kScan)); };
    while (!scanned() && waited.elapsed() < kResponseLimitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const bool polled = scanned();
    Add(QStringLiteral("still running and responsive"),
        QStringLiteral("window %1, event loop %2, own poll timer %3")
            .arg(w.isVisible() ? "shown" : "HIDDEN", eventRan ? "answers" : "STUCK",
                 polled ? QStringLiteral("ran a cycle in %1 ms").arg(waited.elapsed())
                        : QStringLiteral("ran NO cycle")),
        w.isVisible() && eventRan && polled);
}

void SoakRun::CheckHistoryFile(const HistoryFileContents& contents) {
    int wholeTotal = 0, wholeOk = 0, brokenTotal = 0, brokenOk = 0;
    QString firstWrong;
    // Records and ledger entries are paired by position, so one missing or extra line shifts every
    // later pair.
    const qsizetype n = std::min(contents.Records.size(), ledger_.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ExpectedLine& e = ledger_[i];
        const auto& r = contents.Records[i];
        const bool timeOk = TimeTexts(e.From, e.To).contains(r.TimeText);
        // An entry without known levels passes on its time alone.
        const bool levelsOk = !e.Levels || r.Levels == *e.Levels;
        (e.Whole ? wholeTotal : brokenTotal) += 1;
        if (timeOk && levelsOk) {
            (e.Whole ? wholeOk : brokenOk) += 1;
        } else if (firstWrong.isEmpty()) {
            // Only the first failing pair is described, and the same text goes to both the
            // whole-scan and the other-scan rows.
            firstWrong =
                QStringLiteral("; first wrong: cycle %1 (%2), file line %3, %4")
                    .arg(e.Cycle)
                    .arg(FaultName(e.Kind))
                    .arg(r.LineNumber)
                    .arg(timeOk ? QStringLiteral("levels differ")
                                : QStringLiteral("time \"%1\" outside the cycle").arg(r.TimeText));
        }
    }
    // Ledger entries with no record still count toward the totals, so missing lines appear as a
    // shortfall.
    for (qsizetype i = n; i < ledger_.size(); ++i) {
        (ledger_[i].Whole ? wholeTotal : brokenTotal) += 1;
    }
    // A single undecodable Data line fails this row even when the record count matches.
    const bool countOk = contents.Records.size() == ledger_.size() && contents.BadScanLines == 0;
    Add(QStringLiteral("one scan line per cycle with the link up"),
        QStringLiteral("%1 lines for %2 cycles, %3 without a record")
                .arg(contents.Records.size())
                .arg(ledger_.size())
                .arg(contents.BadScanLines) +
            (countOk ? QString() : QStringLiteral(" (lines missing or extra)")),
        contents.Readable && countOk);
    // This row fails when there are no whole scans at all, while the other-scans row passes on
    // zero of zero.
    Add(QStringLiteral("whole scans: all levels and the time"),
        Count(wholeOk, wholeTotal) + (wholeOk == wholeTotal ? QString() : firstWrong),
        wholeTotal > 0 && wholeOk == wholeTotal);
    Add(QStringLiteral("other scans: as downloaded, where known"),
        Count(brokenOk, brokenTotal) + (brokenOk == brokenTotal ? QString() : firstWrong),
        brokenOk == brokenTotal);
    Add(QStringLiteral("whole scans reached the chart"),
        QStringLiteral("%1 differed").arg(chartMismatches_), chartMismatches_ == 0);
    Add(QStringLiteral("history file"),
        QStringLiteral("%1 bytes, %2 settings blocks")
            .arg(contents.Size)
            .arg(contents.SettingsBlocks),
        contents.Readable && contents.SettingsBlocks >= 1);

    int arrived = 0, slowest = 0;
    for (const PanelChange& c : changes_) {
        if (c.ArrivedCycle >= 0) {
            ++arrived;
            // The delay counts the cycle the change was made in: made in cycle 10 and seen in
            // cycle 12 gives 3. Changes never seen, with ArrivedCycle below 0, are left out of the
            // slowest figure and fail the row.
            slowest = std::max(slowest, c.ArrivedCycle - c.Cycle + 1);
        }
    }
    // The panels are also compared with the unit's final settings, so a late difference shows even
    // when every change arrived once.
    const QString left = FrontPanelChanges::PanelDifference(*window_, unit_->GetParameters());
    Add(QStringLiteral("front-panel changes reached the panels"),
        Count(arrived, static_cast<int>(changes_.size())) +
            QStringLiteral(", slowest after %1 cycles").arg(slowest) +
            (left.isEmpty() ? QString() : QStringLiteral("; still differs: ") + left),
        arrived == changes_.size() && left.isEmpty());

    int back = 0, bySelf = 0, slowestBack = 0;
    for (const HangUp& h : hangUps_) {
        if (h.BackCycle >= 0) {
            ++back;
            slowestBack = std::max(slowestBack, h.BackCycle - h.ComeBackCycle + 1);
        }
        bySelf += h.BySelf ? 1 : 0;
    }
    const int hangUps = static_cast<int>(hangUps_.size());
    // Only hang-ups the poll loop recovered from by itself pass; those brought back by choosing
    // the port again are reported but fail the row.
    Add(QStringLiteral("link came back after every hang-up"),
        QStringLiteral("%1 by the poll loop itself, %2 only after the port was chosen again")
            .arg(Count(bySelf, hangUps))
            .arg(back - bySelf),
        bySelf == hangUps);
}

void SoakRun::CheckPlayback(const HistoryFileContents& contents) {
    frmDisplay& w = *window_;
    // The open prompt takes this queued answer, so playback opens the file the soak recorded.
    prompts_.OpenAnswers << historyPath_;
    w.mnuFilePlayback->trigger();
    if (!w.Files().PlaybackActive()) {
        Add(QStringLiteral("played back through File > Playback"), QStringLiteral("did not open"),
            false);
        return;
    }
    int timesOk = 0, shown = 0, tracesOk = 0;
    QString firstWrong;
    const auto& records = contents.Records;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // The first record is shown on opening; each later one takes one Step(1).
        if (i > 0) {
            emit w.Playback().Step(1);
        }
        const auto& r = records[i];
        const QString text = w.StatusBar().TimeText();
        const auto expected = RecordTime::RecordDateTime(r.DateText, r.TimeText, QLocale());
        // A time passes when the status bar text reads as the same moment as the record's date and
        // time, or else equals them joined by a blank.
        const bool timeOk =
            (expected && ShownDateTime(text) == expected) || text == r.DateText + ' ' + r.TimeText;
        timesOk += timeOk ? 1 : 0;
        bool traceOk = true;
        // Levels are compared only when the chart holds at least the record's size minus one
        // points; records wider than that count neither as shown nor as wrong.
        if (ChartProbe::State(w.Chart()).PointCount >= r.Levels.size() - 1) {
            ++shown;
            traceOk = ChartProbe::Trace(w.Chart(), r.Levels.size()) == r.Levels;
            tracesOk += traceOk ? 1 : 0;
        }
        if ((!timeOk || !traceOk) && firstWrong.isEmpty()) {
            firstWrong = QStringLiteral("; first wrong: record %1 (line %2) shows \"%3\"%4")
                             .arg(i + 1)
                             .arg(r.LineNumber)
                             .arg(text, traceOk ? QString() : QStringLiteral(", other levels"));
        }
        // Events are handled every 256 records, at 0, 256, 512 and so on, so pending work runs
        // during a long walk.
        if (i % 256 == 0) {
            QCoreApplication::processEvents();
        }
    }
    // One step past the last record changes nothing.
    const QString lastTime = w.StatusBar().TimeText();
    const QString lastPosition = w.StatusBar().LampText();
    emit w.Playback().Step(1);
    // Playback must also still be open after the extra step; the position is read from the status
    // bar's lamp text.
    const bool endOk = w.Files().PlaybackActive() && w.StatusBar().TimeText() == lastTime &&
                       w.StatusBar().LampText() == lastPosition;
    const int n = static_cast<int>(records.size());
    Add(QStringLiteral("played back through File > Playback"),
        QStringLiteral("%1 times, %2 traces right (%3 fit the chart); end of file %4")
                .arg(Count(timesOk, n))
                .arg(tracesOk)
                .arg(shown)
                .arg(endOk ? QStringLiteral("held") : QStringLiteral("NOT held")) +
            firstWrong,
        n > 0 && timesOk == n && tracesOk == shown && endOk);

    // After Quit the window must be out of playback, with its poll timer enabled and the link to
    // the unit still connected.
    emit w.Playback().Quit();
    Add(QStringLiteral("back to live polling after playback"), QString(),
        !w.Files().PlaybackActive() && w.PollTimer().Enabled() && w.Tavo().Connected());
}

void SoakRun::Add(const QString& name, const QString& figure, bool passed) {
    checks_.append({name, figure, passed});
}

// Prints the run's header, one row for each fault kind including None, indexed into faultCounts_
// by its enum value, the front-panel change count, then the checks in the order they were added;
// columns are padded to 48 and 6 characters.
void SoakRun::PrintTable() const {
    auto line = [](const QString& a, const QString& b, const QString& c) {
        std::printf("%-48s %-6s %s\n", qPrintable(a), qPrintable(b), qPrintable(c));
    };
    std::printf("Soak: %d poll cycles at %d ms, seed %u, %.1f s\n\n", cycles_, kPollRateMs, seed_,
                seconds_);
    line(QStringLiteral("fault injected"), QStringLiteral("cycles"), QString());
    for (int kind = 0; kind <= kFaultKinds; ++kind) {
        line(QStringLiteral("  ") + FaultName(static_cast<Fault>(kind)),
             QString::number(faultCounts_[kind]), QString());
    }
    line(QStringLiteral("  front-panel changes"), QString::number(changes_.size()), QString());
    std::printf("\n");
    line(QStringLiteral("check"), QStringLiteral("result"), QStringLiteral("figures"));
    // This row is built here rather than taken from checks_, and fails whenever any cycle ran with
    // the poll timer off.
    line(QStringLiteral("cycles run"), timerOffTicks_ == 0 ? "ok" : "FAIL",
         QStringLiteral("%1 (%2 with the poll timer off), %3 whole scans sent")
             .arg(cyclesRun_)
             .arg(timerOffTicks_)
             .arg(wholeSent_));
    for (const Check& c : checks_) {
        line(c.Name, c.Passed ? QStringLiteral("ok") : QStringLiteral("FAIL"), c.Figure);
    }
    // Only the number of message boxes and the first one's text are printed.
    if (!messages_.Shown.isEmpty()) {
        line(QStringLiteral("message boxes shown"), QString::number(messages_.Shown.size()),
             messages_.Shown.first());
    }
    // Errors come after the table, one line each.
    for (const QString& e : errors_) {
        std::printf("ERROR: %s\n", qPrintable(e));
    }
    std::fflush(stdout);
}
