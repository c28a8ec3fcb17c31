#pragma once

#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "TestClock.h"
#include "ToolPrompts.h"
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/Clock.h"

class frmDisplay;

// Takes a picture of the real main window playing back a history file: the
// window polls the simulated unit once a second while recording, stops, opens the
// file with File > Playback and steps part of the way through it.
//
// As in the soak, the poll timer's ticks are held back and each cycle moves a
// test clock to the next due time, so the recording takes no longer than the
// unit's answers and its record times are those of a one-second poll, one
// waterfall line each.
class PlaybackShot {
  public:
    static constexpr int kPollRateMs = 1000;
    static constexpr int kRecordedCycles = 90;
    // Steps forward after the first record: the picture shows a file partly played.
    static constexpr int kPlayedSteps = 70;
    // At the design size the status bar cuts the played time and position short.
    static constexpr QSize kPictureSize{640, 480};

    PlaybackShot();
    ~PlaybackShot();

    // Records, plays back and saves the window as a PNG at `path`; false with
    // Error() set when a step did not come about.
    bool Save(const QString& path);
    const QString& Error() const { return error_; }

  private:
    bool Start();
    bool Record();
    bool Play();
    void Tick();
    bool Fail(const QString& error);

    QTemporaryDir folder_;
    QString historyPath_;
    std::unique_ptr<SimulatedUnit> unit_;
    TestClock clock_;
    ToolPrompts prompts_;
    ToolMessages messages_;
    std::unique_ptr<frmDisplay> window_;
    QString error_;
};
