/*
 * Builds and runs the program's main window. The constructor creates the unit link and both
 * settings dialogs, lays out the panels, chart and status bar, and builds the menus. It then hands
 * all of these, with a set of callbacks, to WindowFiles, which needs them already built. Form_Load
 * runs the start-up: defaults, then the default settings file and a read-back when the unit is
 * connected. A close goes through closeEvent, which asks Form_QueryUnload and then calls
 * Form_Unload. Form_Unload saves the default file, cuts the connections, and destroys the file
 * commands before the link and dialogs they refer to.
 */
#include "main_window/frmDisplay.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include "chart/ScreenPointer.h"
#include "chart/ctlChartSpectrum.h"
#include "main_window/ActivityLamp.h"
#include "main_window/WindowLayout.h"
#include "main_window/WindowPrompts.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/dialogs/frmDisplaySettings.h"
#include "main_window/dialogs/frmSplash.h"
#include "main_window/files/WindowFiles.h"
#include "panels/data_mode/ctlDataMode.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/monitor_mode/ctlMonitorMode.h"
#include "panels/playback/ctlPlayback.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace {

const QString kCloseQuestion =
    QStringLiteral("You are still recording.\r\n Do you want to stop recording and exit?");

}  // namespace

frmDisplay::frmDisplay(WindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), closing_([this] { close(); }) {
    setWindowTitle(QStringLiteral("Tavo900"));
    Tavo_ = std::make_unique<frmTavo>(services_.Ports, services_.Clock, services_.Messages);
    CommSettings_ = std::make_unique<frmCommSettings>(*Tavo_, this);
    DisplaySettings_ = std::make_unique<frmDisplaySettings>(this);
    BuildWindow();
    BuildMenus();
    SizeToDesign();
    // The poll timer waits, off, until start-up gives it its interval.
    Timer1.setInterval(250);

    // Must come after BuildWindow, because WindowParts takes references to the panels, chart and
    // playback panel that BuildWindow creates. The callbacks capture this window.
    Files_ = std::make_unique<WindowFiles>(
        WindowParts{*Tavo_, *ctlFrequency1, *ctlMonitorMode1, *ctlDataMode1, *ctlPlayback1,
                    *ctlChartSpectrum1, *DisplaySettings_, *CommSettings_, services_.Clock,
                    services_.Prompts, services_.ProgramFolder, FileCallbacks()});

    ConnectEvents();
    runModal_ = [](QDialog& dialog) { dialog.exec(); };
}

// What the file commands reach of the window besides its parts.
WindowCallbacks frmDisplay::FileCallbacks() {
    WindowCallbacks callbacks;
    callbacks.ReadUnitSettings = [this] { ReadUnitSettings(); };
    callbacks.ApplyChartSettings = [this] { ApplyChartSettings(); };
    callbacks.EnableControls = [this](bool value) { EnableControls(value); };
    callbacks.ShowStatusText = [this](const QString& text) { StatusBar1->SetStatusText(text); };
    callbacks.ShowDateTimeText = [this](const QString& text) { StatusBar1->SetTimeText(text); };
    callbacks.ShowClock = [this] { StatusBar1->ShowClock(); };
    callbacks.ShowPositionText = [this](const QString& text) { StatusBar1->SetLampText(text); };
    // Clears the text before setting the lamp, so panel 3 shows only the plain picture.
    callbacks.ShowPlainLamp = [this] {
        StatusBar1->SetLampText(QString());
        StatusBar1->SetLamp(ActivityLamp::kPlain);
    };
    callbacks.ShowPlaybackStrip = [this](bool shown) { ShowPlaybackStrip(shown); };
    callbacks.SetRecordCaption = [this](const QString& text) { mnuFileRecord->setText(text); };
    callbacks.SetRecordEnabled = [this](bool value) { mnuFileRecord->setEnabled(value); };
    callbacks.StartPollTimer = [this] { Timer1.setEnabled(true); };
    callbacks.StopPollTimer = [this] { Timer1.setEnabled(false); };
    callbacks.SetPollTimerInterval = [this](int ms) { Timer1.setInterval(ms); };
    // The period is kept in 16 bits and widened to int for the callback.
    callbacks.PollPeriod = [this] { return static_cast<int>(PollPeriod_); };
    callbacks.EndRequested = [this] { return closing_.EndRequested(); };
    return callbacks;
}

frmDisplay::~frmDisplay() {
    Timer1.setEnabled(false);
    // The file commands and the dialogs refer to the link; they go first.
    Files_.reset();
    CommSettings_.reset();
    Tavo_.reset();
}

void frmDisplay::BuildWindow() {
    using namespace WindowLayout;
    auto* client = new QWidget(this);
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    // The strips' panels were drawn for a small dialog font; the desktop's
    // usual font would not fit them. A condensed face is taken where one is
    // installed; otherwise the font is narrowed as drawn.
    QFont stripFont = font();
    stripFont.setPixelSize(10);
    stripFont.setStretch(QFont::SemiCondensed);

    Picture1 = new QWidget(client);
    Picture1->setFont(stripFont);
    Picture1->setGeometry(ToPixels(kTopStrip));
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    ctlFrequency1 = new ctlFrequency(Picture1);
    ctlFrequency1->setGeometry(ToPixels(kReceiverPanel));
    ctlMonitorMode1 = new ctlMonitorMode(Picture1);
    ctlMonitorMode1->setGeometry(ToPixels(kMonitorPanel));
    ctlDataMode1 = new ctlDataMode(Picture1);
    ctlDataMode1->setGeometry(ToPixels(kDataModePanel));

    Picture2 = new QWidget(client);
    Picture2->setFont(stripFont);
    Picture2->setGeometry(ToPixels(kPlaybackStrip));
    Picture2->setMouseTracking(true);
    Picture2->installEventFilter(this);
    ctlPlayback1 = new ctlPlayback(Picture2);
    ctlPlayback1->setGeometry(ToPixels(kPlaybackPanel));

    ctlChartSpectrum1 = new ctlChartSpectrum(services_.Clock, client);
    ctlChartSpectrum1->setGeometry(ToPixels(kChart));

    // Runs one scan by hand; never shown.
    Command1 = new QPushButton(QStringLiteral("Command1"), client);
    // Given in the same design units as the layout's other rectangles, which ToPixels converts.
    Command1->setGeometry(ToPixels(QRect(8280, 0, 1092, 252)));
    Command1->hide();

    StatusBar1 = new WindowStatusBar(services_.Clock, this);
    setStatusBar(StatusBar1);
}

// The design's client area lies below the menu bar and holds the status bar,
// so the menu bar must exist before the window can be given its size.
void frmDisplay::SizeToDesign() {
    using namespace WindowLayout;
    resize(ToPixels(kClientSize.width()),
           menuBar()->sizeHint().height() + ToPixels(kClientSize.height()));
}

// Alt and each title's first letter open its menu, F10 the first menu, as on
// every desktop.
void frmDisplay::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileSaveSettings = file->addAction(QStringLiteral("Save Settings"));
    mnuFileLoadSettings = file->addAction(QStringLiteral("Load Settings"));
    file->addSeparator();
    mnuFileRecord = file->addAction(QStringLiteral("Record"));
    mnuFilePlayback = file->addAction(QStringLiteral("Playback"));
    file->addSeparator();
    mnuFileExit = file->addAction(QStringLiteral("Exit"));

    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    mnuSettingsComms = settings->addAction(QStringLiteral("Communications"));
    mnuSettingsDisplay = settings->addAction(QStringLiteral("Display"));

    // The About menu has no items: the title itself acts.
    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));

    // The action is added to the window itself rather than to a menu, so its F10 shortcut works
    // anywhere in the window. Triggering it makes the File menu the active entry of the menu bar.
    auto* firstMenu = new QAction(this);
    firstMenu->setShortcut(Qt::Key_F10);
    addAction(firstMenu);
    connect(firstMenu, &QAction::triggered, this,
            [this, file] { menuBar()->setActiveAction(file->menuAction()); });
}

void frmDisplay::ConnectEvents() {
    connect(mnuFileSaveSettings, &QAction::triggered, this,
            [this] { Files_->mnuFileSaveSettings_Click(); });
    connect(mnuFileLoadSettings, &QAction::triggered, this,
            [this] { Files_->mnuFileLoadSettings_Click(); });
    connect(mnuFileRecord, &QAction::triggered, this, [this] { Files_->mnuFileRecord_Click(); });
    connect(mnuFilePlayback, &QAction::triggered, this,
            [this] { Files_->mnuFilePlayback_Click(); });
    connect(mnuFileExit, &QAction::triggered, this, &frmDisplay::mnuFileExit_Click);
    connect(mnuSettingsComms, &QAction::triggered, this, &frmDisplay::mnuSettingsComms_Click);
    connect(mnuSettingsDisplay, &QAction::triggered, this, &frmDisplay::mnuSettingsDisplay_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmDisplay::mnuAbout_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDisplay::Command1_Click);

    connect(ctlChartSpectrum1, &ctlChartSpectrum::Changed, this,
            &frmDisplay::ctlChartSpectrum1_Changed);
    connect(ctlFrequency1, &ctlFrequency::Changed, this, &frmDisplay::ctlFrequency1_Changed);
    connect(ctlMonitorMode1, &ctlMonitorMode::Changed, this, &frmDisplay::ctlMonitorMode1_Changed);
    connect(ctlDataMode1, &ctlDataMode::Changed, this, &frmDisplay::ctlDataMode1_Changed);
    connect(ctlPlayback1, &ctlPlayback::Step, this,
            [this](std::int16_t steps) { Files_->ctlPlayback1_Step(steps); });
    connect(ctlPlayback1, &ctlPlayback::Quit, this, [this] { Files_->ctlPlayback1_Quit(); });

    connect(&Timer1, &WindowTimer::Timer, this, &frmDisplay::Timer1_Timer);
}

// The order matters. Defaults and the port list come first. The default file loads only when the
// link is connected. NoteStartUpSettings runs after any load and read-back, so the exit compares
// against what start-up left.
void frmDisplay::Form_Load() {
    splash_ = new frmSplash(this);
    splash_->show();
    ScreenPointer::Set(Qt::WaitCursor);
    // Lets the splash and the wait cursor be drawn before the work below runs.
    QCoreApplication::processEvents();

    InitialiseDefaults();
    Picture2->hide();
    ScreenPointer::Set(std::nullopt);

    // With no positive default port, index 0 stays as InitialiseDefaults chose. Otherwise that
    // entry of the filled list is selected.
    if (Tavo_->ComDefault() > 0) {
        CommSettings_->cboComPort->setCurrentIndex(Tavo_->ComDefault());
    }
    if (Tavo_->Connected()) {
        // The flag is kept for Form_Unload. The read-back still follows, even when the load
        // stopped early.
        startUpLoadCut_ = !Files_->LoadDefaultSettings();
        ReadUnitSettings();
    }
    Files_->NoteStartUpSettings();

    StatusBar1->AddPanels();
    // deleteLater frees the splash only once control returns to the event loop.
    if (splash_ != nullptr) {
        splash_->close();
        splash_->deleteLater();
    }
    Form_Resize();
    show();
    // Marked last, after the window has been shown.
    closing_.StartUpDone();
}

void frmDisplay::InitialiseDefaults() {
    StatusBar1->SetStatusText(QStringLiteral("Finding serial ports"));
    const QStringList ports = Tavo_->GetCommPorts();
    CommSettings_->FillPortList(ports);
    CommSettings_->cboComPort->setCurrentIndex(0);
    StatusBar1->SetStatusText(QStringLiteral("No serial port selected"));

    CommSettings_->setPoll(1000);
    // The poll period is read back from the dialog after being set, narrowed to 16 bits, and
    // turned into the timer's interval by PollTimerInterval.
    PollPeriod_ = static_cast<std::int16_t>(CommSettings_->Poll());
    Timer1.setInterval(PollTimerInterval(PollPeriod_));

    DisplaySettings_->setUpdate(1);
    DisplaySettings_->setPersistence(5);
    DisplaySettings_->setPaletteIndex(3);
    DisplaySettings_->setMarkerEnable(true);

    // The chart is given the dialog's values rather than the literals, so the two start out
    // holding the same settings.
    ctlChartSpectrum1->setPalette(DisplaySettings_->PaletteIndex());
    ctlChartSpectrum1->setTimespan(DisplaySettings_->Persistence());
    ctlChartSpectrum1->setUpdate(DisplaySettings_->Update());
    ctlChartSpectrum1->setMarkerEn(DisplaySettings_->MarkerEnable());
}

void frmDisplay::ShowPlaybackStrip(bool shown) {
    Picture2->setVisible(shown);
    // Showing or hiding the strip changes how the client area is shared, so the layout is redone
    // before the repaint.
    Form_Resize();
    update();
}

void frmDisplay::mnuFileExit_Click() {
    // Closes as a program close, which Form_QueryUnload treats like a user close when asking about
    // a running recording.
    closing_.CloseAs(WindowClosing::kProgramClose);
}

// Only a running recording can stop a close. For a user or program close, the user is asked, and
// Cancel sets cancel to 1 and leaves the recording running. Any other unload mode stops the
// recording without asking.
void frmDisplay::Form_QueryUnload(std::int16_t& cancel, std::int16_t unloadMode) {
    if (!Files_->Recording()) {
        return;
    }
    if (unloadMode == WindowClosing::kUserClose || unloadMode == WindowClosing::kProgramClose) {
        if (!services_.Prompts.AskOkCancel(QStringLiteral("Exit Tavo900?"), kCloseQuestion)) {
            cancel = 1;
            return;
        }
    }
    Files_->StopRecording();
}

void frmDisplay::Form_Unload() {
    // Marked unloaded first, so any later closeEvent accepts at once without asking again.
    closing_.SetUnloaded();
    // Stops the poll loop before the parts it uses are torn down.
    Timer1.setEnabled(false);
    // A start-up load cut short by the end of the program leaves the window
    // holding only part of the file: the file keeps its bytes.
    if (!startUpLoadCut_) {
        Files_->SaveDefaultSettingsAtExit();
    }
    // Nothing may reach the unloaded parts any more.
    for (QObject* source : std::initializer_list<QObject*>{
             ctlChartSpectrum1, ctlFrequency1, ctlMonitorMode1, ctlDataMode1, ctlPlayback1,
             mnuFileSaveSettings, mnuFileLoadSettings, mnuFileRecord, mnuFilePlayback,
             mnuSettingsComms, mnuSettingsDisplay, mnuAbout, Command1, &Timer1}) {
        // Only connections to this window are cut, so late signals from the children, the menu
        // actions and the timer can no longer call into a window whose parts are gone.
        source->disconnect(this);
    }
    // The link closes its port as it goes.
    Files_.reset();
    CommSettings_.reset();
    Tavo_.reset();
    // The display dialog goes last; the file commands also referred to it.
    DisplaySettings_.reset();
}

// After an unload, the close is accepted at once. Otherwise a cancel from Form_QueryUnload ignores
// the event and keeps the window open, and any other answer unloads and then accepts.
void frmDisplay::closeEvent(QCloseEvent* event) {
    if (closing_.Unloaded()) {
        event->accept();
        return;
    }
    std::int16_t cancel = 0;
    Form_QueryUnload(cancel, closing_.UnloadMode());
    if (cancel != 0) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

bool frmDisplay::eventFilter(QObject* watched, QEvent* event) {
    // The layout works on the client area, which changes with the window and
    // also when the status bar changes height, as it does once its lamp
    // panel is added.
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        Form_Resize();
    }
    if (event->type() == QEvent::MouseMove &&
        (watched == Picture1 || watched == Picture2 || watched == centralWidget())) {
        // Moving over the client area or either strip drops any pointer set through ScreenPointer,
        // as Form_Load does after its wait cursor.
        ScreenPointer::Set(std::nullopt);
    }
    // Returns the base result, so the watched widgets still receive these events.
    return QMainWindow::eventFilter(watched, event);
}

void frmDisplay::mouseMoveEvent(QMouseEvent* event) {
    // The same reset for moves that reach the window itself rather than a filtered child.
    ScreenPointer::Set(std::nullopt);
    QMainWindow::mouseMoveEvent(event);
}

void frmDisplay::ShowLinkStatus() {
    StatusBar1->SetStatusText(Tavo_->Status());
}
