#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "main_window/PollScheduler.h"
#include "main_window/WindowTimer.h"
#include "main_window/ending/WindowClosing.h"
#include "main_window/files/WindowParts.h"
#include "unit_link/PortTable.h"

class Clock;
class MessageSink;
class QAction;
class QDialog;
class QMenu;
class QPushButton;
class WindowFiles;
class WindowPrompts;
class WindowStatusBar;
class ctlChartSpectrum;
class ctlDataMode;
class ctlFrequency;
class ctlMonitorMode;
class ctlPlayback;
class frmCommSettings;
class frmDisplaySettings;
class frmSplash;
class frmTavo;
struct ChannelData;

// What the main window is built from: the real program passes the standard
// port table, the system clock, real message boxes and the per-user folder;
// tests pass pseudo-terminals, a test clock, scripted answers and a
// temporary folder.
struct WindowServices {
    PortTable Ports;
    ::Clock& Clock;
    MessageSink& Messages;
    WindowPrompts& Prompts;
    // Holds the default settings file; the file dialogs open there. Empty:
    // no default settings file.
    QString ProgramFolder;
};

// The program's main window. It owns the unit link, the chart, the four
// panels and the settings dialogs, polls the unit and mirrors its state into
// the panels, and answers the panels, the chart and the menus.
class frmDisplay : public QMainWindow {
    Q_OBJECT

  public:
    explicit frmDisplay(WindowServices services, QWidget* parent = nullptr);
    ~frmDisplay() override;

    // The start-up: splash screen, port scan, automatic connection, default
    // settings, first read-back; shows the window at its end.
    void Form_Load();

    // The close request, with an unload mode of WindowClosing; a non-zero
    // cancel keeps the window open.
    void Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode);
    // How the window closes, and whether the program has been told to end.
    WindowClosing& Closing() { return closing_; }

    // One tick of the poll timer.
    void Timer1_Timer();
    void ReadUnitSettings();
    void ApplyChartSettings();
    void EnableControls(bool value);
    // Shows or hides the playback strip and lays the window out again.
    void ShowPlaybackStrip(bool shown);

    // Modal dialogs run through this, so tests can act on them while shown.
    using ModalRunner = std::function<void(QDialog&)>;
    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }

    // The window's parts.
    frmTavo& Tavo() { return *Tavo_; }
    frmCommSettings& CommSettings() { return *CommSettings_; }
    frmDisplaySettings& DisplaySettings() { return *DisplaySettings_; }
    ctlFrequency& Frequency() { return *ctlFrequency1; }
    ctlMonitorMode& MonitorMode() { return *ctlMonitorMode1; }
    ctlDataMode& DataMode() { return *ctlDataMode1; }
    ctlPlayback& Playback() { return *ctlPlayback1; }
    ctlChartSpectrum& Chart() { return *ctlChartSpectrum1; }
    WindowStatusBar& StatusBar() { return *StatusBar1; }
    WindowFiles& Files() { return *Files_; }
    WindowTimer& PollTimer() { return Timer1; }
    std::int16_t PollPeriod() const { return PollPeriod_; }
    QWidget& TopStrip() { return *Picture1; }
    QWidget& PlaybackStrip() { return *Picture2; }

    QAction* mnuFileSaveSettings = nullptr;
    QAction* mnuFileLoadSettings = nullptr;
    QAction* mnuFileRecord = nullptr;
    QAction* mnuFilePlayback = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuSettingsComms = nullptr;
    QAction* mnuSettingsDisplay = nullptr;
    QAction* mnuAbout = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    // Start-up, layout and shut-down.
    void BuildWindow();
    void BuildMenus();
    void SizeToDesign();
    WindowCallbacks FileCallbacks();
    void ConnectEvents();
    void InitialiseDefaults();
    void Form_Resize();
    void Form_Unload();
    void mnuFileExit_Click();

    // Poll loop.
    void UpdateData();
    void MakeCheck(std::int16_t check);
    void ReadBackIfDifferent(bool different);

    // Replies to the panels and the chart.
    void ctlChartSpectrum1_Changed(int Control);
    void ctlFrequency1_Changed(std::int32_t Control);
    void ctlMonitorMode1_Changed(std::int32_t Control);
    void ctlDataMode1_Changed(std::int32_t Control);
    void ApplyChannelRange(const ChannelData& ch);

    // Menus.
    void mnuSettingsComms_Click();
    void mnuSettingsDisplay_Click();
    void mnuAbout_Click();
    void Command1_Click();
    void RunModal(QDialog& dialog);

    void ShowLinkStatus();
    WindowServices services_;
    std::unique_ptr<frmTavo> Tavo_;
    std::unique_ptr<frmCommSettings> CommSettings_;
    std::unique_ptr<frmDisplaySettings> DisplaySettings_;
    std::unique_ptr<WindowFiles> Files_;

    QWidget* Picture1 = nullptr;
    QWidget* Picture2 = nullptr;
    ctlFrequency* ctlFrequency1 = nullptr;
    ctlMonitorMode* ctlMonitorMode1 = nullptr;
    ctlDataMode* ctlDataMode1 = nullptr;
    ctlPlayback* ctlPlayback1 = nullptr;
    ctlChartSpectrum* ctlChartSpectrum1 = nullptr;
    WindowStatusBar* StatusBar1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPointer<frmSplash> splash_;
    WindowTimer Timer1;

    PollScheduler scheduler_;
    std::int16_t PollPeriod_ = 0;
    WindowClosing closing_;
    // An end request cut the start-up load of the default settings file
    // short: the exit then leaves that file as it is.
    bool startUpLoadCut_ = false;
    ModalRunner runModal_;
};
