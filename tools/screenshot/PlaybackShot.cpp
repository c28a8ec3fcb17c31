/*
 * Drives the real main window through a recording and a playback of the simulated unit's scans,
 * then grabs the window as a PNG. Save runs Start, Record and Play in that order and stops at the
 * first that returns false; each failure goes through Fail, which stores the reason for Error().
 * Start writes a settings file, then builds the unit and the window in one temporary folder.
 * Record and Play answer the window's save and open dialogs with the same history path through the
 * queued prompt answers. Record runs its poll cycles by hand through Tick, against the test clock
 * the window shares.
 */
#include "PlaybackShot.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <cmath>

#include "main_window/files/WindowFiles.h"
#include "main_window/frmDisplay.h"
#include "panels/playback/ctlPlayback.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace {

// How far past a due time the clock is put, well above a float's grain at
// that time of day.
constexpr double kPastDue = 0.02;

// The default settings applied at start-up: waterfall, peak hold and marker
// shown, the receiver on the 2 m band. The poll rate is chosen in its dialog,
// as the operator does.
const char* const kDefaultSettings[] = {
    "Tavo900v1 Settings",
    "StartSettings 06/05/2026",
    "PersistenceOn True",
    "Persistence 30",
    "WaterfallOn True",
    "Palette 3",
    "Update 1",
    "MarkerOn True",
    "MonitorMode 1",
    "Span 3200000",
    "Centre 145000000",
    "Receiver MV-220A",
    "RXMode NFM",
    "RXStep 12500",
    "RXAtten False",
    "RBW 2",
    "Amp 0",
    "DataMode 1",
    "EndSettings ",
};

// Writes each default line with CR LF after it; false if the file cannot be opened or the final
// flush fails. Start puts this file in the folder handed to the window, before Form_Load runs.
bool WriteDefaultSettings(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (const char* line : kDefaultSettings) {
        file.write(line);
        file.write("\r\n");
    }
    return file.flush();
}

}  // namespace

PlaybackShot::PlaybackShot()
    : folder_(QDir::tempPath() + QStringLiteral("/Tavo900-XXXXXX")),
      clock_(QDateTime(QDate(2026, 5, 6), QTime(10, 30, 0))) {}

// The window is reset before the unit it is connected to, which matches the reverse declaration
// order but states it outright.
PlaybackShot::~PlaybackShot() {
    window_.reset();
    unit_.reset();
}

bool PlaybackShot::Save(const QString& path) {
    if (!Start() || !Record() || !Play()) {
        return false;
    }
    // Handling pending events first lets layout and painting from the last playback step run
    // before the grab.
    QCoreApplication::processEvents();
    if (!window_->grab().save(path, "PNG")) {
        return Fail(QStringLiteral("could not write ") + path);
    }
    return true;
}

bool PlaybackShot::Start() {
    if (!folder_.isValid()) {
        return Fail(QStringLiteral("no temporary folder"));
    }
    if (!WriteDefaultSettings(folder_.filePath(QStringLiteral("Tavo900.set")))) {
        return Fail(QStringLiteral("could not write the default settings file"));
    }
    const QString linkPath = folder_.filePath(QStringLiteral("ttyTavo"));
    historyPath_ = folder_.filePath(QStringLiteral("2m band.rec"));
    unit_ = std::make_unique<SimulatedUnit>(linkPath);
    PortTable ports;
    // Port 1 points at the unit's device path, so the window's link can reach the simulated unit
    // there.
    ports.SetPath(1, linkPath);

    window_ = std::make_unique<frmDisplay>(
        WindowServices{ports, clock_, messages_, prompts_, folder_.path()});
    // With the poll timer's signals blocked, its own ticks run no cycles; Tick calls Timer1_Timer
    // directly against the test clock instead.
    window_->PollTimer().blockSignals(true);
    window_->Form_Load();
    window_->resize(kPictureSize);
    if (!window_->Tavo().Connected() || !window_->isVisible()) {
        return Fail(QStringLiteral("the window did not start connected to the simulated unit"));
    }

    // The operator picks the poll rate in Settings > Communications and presses OK.
    window_->setModalRunner([](QDialog& dialog) {
        // Only the Communications dialog is answered; any other modal dialog runs through this
        // runner untouched.
        if (auto* comms = qobject_cast<frmCommSettings*>(&dialog)) {
            comms->cboPoll->setCurrentIndex(comms->cboPoll->findData(kPollRateMs));
            comms->OKButton->click();
        }
    });
    // The menu opens the Communications dialog through the modal runner above; PollPeriod then
    // shows whether kPollRateMs was applied.
    window_->mnuSettingsComms->trigger();
    if (window_->PollPeriod() != kPollRateMs) {
        return Fail(QStringLiteral("the poll rate was not taken"));
    }
    return true;
}

bool PlaybackShot::Record() {
    // The save prompt takes this queued answer, so recording goes to historyPath_; the same menu
    // action then toggles recording off after the cycles.
    prompts_.SaveAnswers << historyPath_;
    window_->mnuFileRecord->trigger();
    if (!window_->Files().Recording()) {
        return Fail(QStringLiteral("recording did not start"));
    }
    for (int cycle = 0; cycle < kRecordedCycles; ++cycle) {
        Tick();
    }
    window_->mnuFileRecord->trigger();
    if (window_->Files().Recording()) {
        return Fail(QStringLiteral("recording did not stop"));
    }
    return true;
}

// One poll cycle at the next due time of the poll.
void PlaybackShot::Tick() {
    const double period = kPollRateMs / 1000.0;
    // Rounds up to the next multiple of the period: starting at 10:30:00, seconds of day 37800.0,
    // the next due time is 37801, and the clock becomes 37801.02; the next Tick gives 37802.02.
    // kPastDue keeps the clock just past the due time, so floor lands in the new period.
    const double next = (std::floor(clock_.SecondsOfDay() / period) + 1) * period;
    clock_.SetSecondsOfDay(next + kPastDue);
    window_->Timer1_Timer();
    QCoreApplication::processEvents();
}

bool PlaybackShot::Play() {
    prompts_.OpenAnswers << historyPath_;
    window_->mnuFilePlayback->trigger();
    if (!window_->Files().PlaybackActive()) {
        return Fail(QStringLiteral("the history file did not open for playback"));
    }
    for (int step = 0; step < kPlayedSteps; ++step) {
        // Each Step(1) moves playback one record forward from the first, leaving the file partly
        // played.
        emit window_->Playback().Step(1);
    }
    return true;
}

// Always returns false, so a step can return Fail(...) directly.
bool PlaybackShot::Fail(const QString& error) {
    error_ = error;
    return false;
}
