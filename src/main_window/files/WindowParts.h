#pragma once

#include <QString>
#include <functional>

class Clock;
class ctlChartSpectrum;
class ctlDataMode;
class ctlFrequency;
class ctlMonitorMode;
class ctlPlayback;
class frmCommSettings;
class frmDisplaySettings;
class frmTavo;

// The window's one file dialog. It never presets a file name, so each dialog
// opens with the file chosen last in any of them, in that file's folder; until
// a file has been chosen it opens in the initial folder given. A filter is
// given in Qt's form, "Tavo900 Settings (*.set)". Both return the chosen path,
// or an empty text when the user cancels.
class FileDialog {
  public:
    virtual ~FileDialog() = default;
    // The chosen file must exist.
    virtual QString GetOpenFileName(const QString& title, const QString& filter,
                                    const QString& initialFolder) = 0;
    // Asks before overwriting an existing file and before creating a new
    // one, refuses a read-only file, a write-protected folder and a folder
    // that does not exist, and gives a name typed without an extension the
    // filter's own.
    virtual QString GetSaveFileName(const QString& title, const QString& filter,
                                    const QString& initialFolder) = 0;
};

// What stays in the main window and is reached from the file commands.
// Every member must be set.
struct WindowCallbacks {
    // Reads every parameter back from the unit into the panels and the chart,
    // starts the poll timer and, while recording, appends a settings block
    // through WindowFiles::AppendSettingsBlock.
    std::function<void()> ReadUnitSettings;
    // Gives the chart the panels' range and the display dialog's settings.
    std::function<void()> ApplyChartSettings;
    // Locks (false) or frees (true) the menus, the chart's event and the
    // three input panels.
    std::function<void(bool)> EnableControls;

    // Status bar panel 1: a text (link status, file path and size).
    std::function<void(const QString&)> ShowStatusText;
    // Status bar panel 2: a fixed text in place of the clock.
    std::function<void(const QString&)> ShowDateTimeText;
    // Status bar panel 2: the clock again.
    std::function<void()> ShowClock;
    // Status bar panel 3: a text without the lamp picture.
    std::function<void(const QString&)> ShowPositionText;
    // Status bar panel 3: no text and the plain lamp picture.
    std::function<void()> ShowPlainLamp;

    // Shows or hides the playback strip, then lays the window out and redraws.
    std::function<void(bool)> ShowPlaybackStrip;
    // The File menu's Record entry.
    std::function<void(const QString&)> SetRecordCaption;
    std::function<void(bool)> SetRecordEnabled;

    // The poll timer. An interval of 0 must keep it from ticking.
    std::function<void()> StartPollTimer;
    std::function<void()> StopPollTimer;
    std::function<void(int)> SetPollTimerInterval;

    // The live poll period in ms.
    std::function<int()> PollPeriod;

    // True once the program has been told to end: a settings file being
    // loaded stops at its next line.
    std::function<bool()> EndRequested;
};

// The parts of the main window that the settings and history files work on.
struct WindowParts {
    frmTavo& Tavo;
    ctlFrequency& Frequency;
    ctlMonitorMode& MonitorMode;
    ctlDataMode& DataMode;
    ctlPlayback& Playback;
    ctlChartSpectrum& Chart;
    frmDisplaySettings& DisplaySettings;
    frmCommSettings& CommSettings;
    ::Clock& Clock;
    FileDialog& Dialog;
    // Holds the default settings file and is where the file dialogs open.
    QString ProgramFolder;
    WindowCallbacks Callbacks;
};
