#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ConnectedWindow.h"
#include "SessionStandIn.h"
#include "WholeFile.h"
#include "chart/ScreenPointer.h"
#include "chart/ctlChartSpectrum.h"
#include "main_window/ActivityLamp.h"
#include "main_window/WindowLayout.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/files/WindowFiles.h"
#include "panels/frequency/ctlFrequency.h"
#include "panels/playback/ctlPlayback.h"
#include "unit_link/SerialPort.h"
#include "unit_link/frmCommSettings.h"
#include "unit_link/frmTavo.h"

namespace {

const QString kQuestion = QStringLiteral(
    "Exit Tavo900?|You are still recording.\r\n Do you want to stop recording and exit?");

// What a run with the unit saved earlier.
const QByteArray kEarlierDefaults =
    "Tavo900v1 Settings\r\nStartSettings 05/05/2026\r\nCentre 433.92000\r\nSpan 2.00000\r\n"
    "RBW 3\r\nEndSettings \r\n";

// Ends an event loop when a window is hidden, as closing it does.
class QuitWhenHidden : public QObject {
  public:
    QuitWhenHidden(QWidget& window, QEventLoop& loop) : loop_(loop) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            loop_.exit(ExitCode);
        }
        return false;
    }
    int ExitCode = 0;

  private:
    QEventLoop& loop_;
};

class ShutDown : public ConnectedWindow {
  protected:
    void StartRecording() {
        h.prompts.SaveAnswers << h.folder.filePath("history.rec");
        w().mnuFileRecord->trigger();
        ASSERT_TRUE(w().Files().Recording());
    }
};

TEST_F(ShutDown, closeWhileRecordingCancelledKeepsTheWindowAndTheRecording) {
    StartRecording();
    h.prompts.OkCancelAnswers << false;
    EXPECT_FALSE(w().close());
    EXPECT_EQ(h.prompts.Questions, QStringList{kQuestion});
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(w().Files().Recording());
    EXPECT_FALSE(QFile::exists(h.DefaultSettingsPath()));
    // Polling goes on into the history file.
    h.TickAt(700.2);
    EXPECT_TRUE(w().StatusBar().StatusText().startsWith("Recording to file "));
}

TEST_F(ShutDown, closeWhileRecordingConfirmedStopsAndWritesTheDisplayLines) {
    StartRecording();
    h.prompts.OkCancelAnswers << true;
    EXPECT_TRUE(w().close());
    EXPECT_EQ(h.prompts.Questions, QStringList{kQuestion});
    EXPECT_FALSE(w().isVisible());
    const QByteArray settings = ReadAll(h.DefaultSettingsPath());
    EXPECT_TRUE(settings.startsWith("Tavo900v1 Settings\r\n"));
    EXPECT_TRUE(settings.contains("\r\nPersistenceOn "));
    // The history file is closed whole.
    EXPECT_TRUE(ReadAll(h.folder.filePath("history.rec")).startsWith("Tavo900v1 History file"));
}

TEST_F(ShutDown, systemEndingWhileRecordingStopsWithoutAsking) {
    StartRecording();
    std::int16_t cancel = 0;
    w().Form_QueryUnload(cancel, WindowClosing::kSystemEnding);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(h.prompts.Questions.isEmpty());
    EXPECT_FALSE(w().Files().Recording());
}

// The session manager ends a session by asking the program to quit. The
// window's close takes the request: passed on, it would end the program's
// event loop before the window has closed.
TEST_F(ShutDown, sessionEndWhileRecordingClosesWithoutAskingAndWritesTheDefaults) {
    StartRecording();
    QEventLoop program;  // stands in for the program's own event loop
    QuitWhenHidden untilClosed(w(), program);
    SessionStandIn session;
    session.EndSession();
    constexpr int kClosed = 7;
    untilClosed.ExitCode = kClosed;
    QTimer::singleShot(30000, &program, &QEventLoop::quit);
    EXPECT_EQ(program.exec(), kClosed);

    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(h.prompts.Questions.isEmpty());
    EXPECT_TRUE(ReadAll(h.DefaultSettingsPath()).contains("\r\nPersistenceOn "));
    EXPECT_TRUE(ReadAll(h.folder.filePath("history.rec")).endsWith("\r\n"));
}

// Before it ends a session, the session manager asks each program to save
// its data; the logout can still be cancelled then, so the request changes
// nothing and a later close box asks as before.
TEST_F(ShutDown, sessionSaveRequestLeavesTheProgramRunningAndALaterCloseAsking) {
    StartRecording();
    auto* session = QCoreApplication::instance()->findChild<QSessionManager*>();
    ASSERT_NE(session, nullptr);
    emit qGuiApp->commitDataRequest(*session);
    emit qGuiApp->saveStateRequest(*session);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w().isVisible());
    EXPECT_TRUE(w().Files().Recording());
    EXPECT_FALSE(w().Closing().EndRequested());

    h.prompts.OkCancelAnswers << false;
    EXPECT_FALSE(w().windowHandle()->close());
    EXPECT_EQ(h.prompts.Questions, QStringList{kQuestion});
    EXPECT_TRUE(w().Files().Recording());
}

// A termination signal can arrive while a dialog's own event loop runs, with
// the window's reply to the menu still under way: the dialog ends as Cancel
// ends it, and the window closes once the reply has returned.
TEST_F(ShutDown, systemCloseWhileADialogRunsEndsTheDialogFirst) {
    StartRecording();
    QEventLoop program;  // stands in for the program's own event loop
    QuitWhenHidden untilClosed(w(), program);
    bool dialogReturned = false;
    w().setModalRunner([&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] { w().Closing().CloseBySystem(); });
        dialog.exec();
        dialogReturned = true;
        EXPECT_TRUE(w().isVisible());
    });
    QTimer::singleShot(0, &w(), [&] { w().mnuSettingsDisplay->trigger(); });
    QTimer::singleShot(30000, &program, &QEventLoop::quit);
    program.exec();

    EXPECT_TRUE(dialogReturned);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(h.prompts.Questions.isEmpty());
    EXPECT_TRUE(ReadAll(h.DefaultSettingsPath()).contains("\r\nPersistenceOn "));
}

TEST(SystemClose, duringStartUpWaitsUntilTheWindowIsUp) {
    WindowHarness h;
    h.Build(PortTable());
    h.window->Closing().CloseBySystem();
    h.window->Form_Load();
    EXPECT_TRUE(h.window->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.window->isVisible(); }, 5000));
}

TEST_F(ShutDown, exitWithoutRecordingWritesDefaultsAndFreesThePort) {
    WriteFile(h.DefaultSettingsPath(), kEarlierDefaults);
    w().mnuFileExit->trigger();
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(h.prompts.Questions.isEmpty());
    // The unit was read back at start-up: its settings replace the earlier ones.
    const QByteArray settings = ReadAll(h.DefaultSettingsPath());
    EXPECT_NE(settings, kEarlierDefaults);
    EXPECT_TRUE(settings.contains("\r\nCentre 145"));
    EXPECT_TRUE(settings.contains("\r\nEndSettings \r\n"));
    SerialPort port;
    EXPECT_EQ(port.Open(unit.DevicePath()).Status, SerialPort::OpenStatus::Opened);
}

TEST(DefaultSettingsAtExit, aRunWithoutAUnitLeavesTheFileAsItWas) {
    WindowHarness h;
    WriteFile(h.DefaultSettingsPath(), kEarlierDefaults);
    h.Start(PortTable());
    h.window->mnuFileExit->trigger();
    EXPECT_FALSE(h.window->isVisible());
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), kEarlierDefaults);
}

TEST(DefaultSettingsAtExit, aChosenPortWithoutAUnitLeavesTheFileAsItWas) {
    // Held during the start-up scan, so that it is listed without being probed.
    SimulatedUnit silent;
    silent.SetSilent(true);
    auto holder = std::make_unique<SerialPort>();
    ASSERT_EQ(holder->Open(silent.DevicePath()).Status, SerialPort::OpenStatus::Opened);
    WindowHarness h;
    WriteFile(h.DefaultSettingsPath(), kEarlierDefaults);
    h.Start(PortsWith({{1, silent.DevicePath()}}));
    holder.reset();

    // The operator chooses the port: the connection attempt and the read-back
    // that follows get no answers, and the panels take the failure values.
    h.OnModal = [&](QDialog&) {
        QComboBox* ports = h.window->CommSettings().cboComPort;
        ports->setFocus();
        QTest::keyClick(ports, Qt::Key_Down);
    };
    h.window->mnuSettingsComms->trigger();
    ASSERT_EQ(h.window->Tavo().CommPort(), 1);
    EXPECT_FALSE(h.window->Tavo().Connected());

    h.window->close();
    EXPECT_EQ(ReadAll(h.DefaultSettingsPath()), kEarlierDefaults);
}

TEST(Layout, windowOpensWithTheDesignClientAreaAndTheChartFillsIt) {
    using namespace WindowLayout;
    WindowHarness h;
    h.Start(PortTable());
    frmDisplay& w = *h.window;
    QCoreApplication::processEvents();
    // A client area of 510 x 368 pixels is the design's 7644 x 5520 twips to
    // the nearest pixel; it lies below the menu bar and holds the status bar.
    EXPECT_EQ(w.width(), 510);
    EXPECT_EQ(w.centralWidget()->width(), 510);
    EXPECT_EQ(w.centralWidget()->y(), w.menuBar()->height());
    ASSERT_EQ(w.centralWidget()->height() + w.StatusBar().height(), 368);
    EXPECT_EQ(w.height(), w.menuBar()->height() + 368);
    const int statusBar = ToTwips(w.StatusBar().height());

    const QRect hidden = w.Chart().geometry();
    EXPECT_EQ(hidden.left(), 1);     // 10 twips
    EXPECT_EQ(hidden.top(), 90);     // 1344 twips
    EXPECT_EQ(hidden.width(), 509);  // 7640 twips
    EXPECT_EQ(hidden.height(), ToPixels(5520 - 1344 - statusBar));

    w.ShowPlaybackStrip(true);
    EXPECT_TRUE(w.PlaybackStrip().isVisible());
    EXPECT_EQ(w.PlaybackStrip().y(), 90);
    const QRect shown = w.Chart().geometry();
    EXPECT_EQ(shown.top(), 118);  // 1769 twips
    EXPECT_EQ(shown.height(), ToPixels(5520 - 1769 - statusBar));
    EXPECT_EQ(shown.width(), 509);

    w.ShowPlaybackStrip(false);
    EXPECT_EQ(w.Chart().geometry(), hidden);
}

}  // namespace

namespace {

using RecordAndPlay = ConnectedWindow;

TEST_F(RecordAndPlay, recordedScansPlayBackInTheWindowAndQuitReturnsToPolling) {
    const QString path = h.folder.filePath("session.rec");
    h.prompts.SaveAnswers << path;
    w().mnuFileRecord->trigger();
    EXPECT_EQ(w().mnuFileRecord->text(), "Stop recording");
    h.TickAt(900.2);
    h.TickAt(901.2);
    w().mnuFileRecord->trigger();
    EXPECT_EQ(w().mnuFileRecord->text(), "Record");
    EXPECT_TRUE(w().Frequency().Enabled());

    const int liveChartTop = w().Chart().y();
    h.prompts.OpenAnswers << path;
    w().mnuFilePlayback->trigger();
    EXPECT_TRUE(w().PlaybackStrip().isVisible());
    EXPECT_GT(w().Chart().y(), liveChartTop);
    EXPECT_TRUE(w().Chart().Playback());
    EXPECT_FALSE(w().PollTimer().Enabled());
    EXPECT_FALSE(w().mnuFileRecord->isEnabled());
    EXPECT_FALSE(w().Frequency().Enabled());
    EXPECT_TRUE(w().StatusBar().StatusText().startsWith("Playback from " + path));
    EXPECT_FALSE(w().StatusBar().ShowsClock());
    EXPECT_EQ(w().StatusBar().Lamp(), 0);
    EXPECT_TRUE(w().StatusBar().LampText().endsWith("%"));

    TakeCommands();
    emit w().Playback().Quit();
    EXPECT_FALSE(w().PlaybackStrip().isVisible());
    EXPECT_EQ(w().Chart().y(), liveChartTop);
    EXPECT_FALSE(w().Chart().Playback());
    EXPECT_TRUE(w().PollTimer().Enabled());
    EXPECT_TRUE(w().mnuFileRecord->isEnabled());
    EXPECT_TRUE(w().Frequency().Enabled());
    EXPECT_EQ(TakeCommands(), FullReadBack());
    EXPECT_EQ(w().StatusBar().StatusText(), "Tavo900 connected on COM 1");
    EXPECT_TRUE(w().StatusBar().ShowsClock());
    EXPECT_EQ(w().StatusBar().Lamp(), ActivityLamp::kPlain);
    EXPECT_EQ(w().StatusBar().LampText(), "");
}

}  // namespace

namespace {

TEST(Pointer, movingOverTheStripsRestoresTheDefaultPointer) {
    WindowHarness h;
    h.Start(PortTable());
    frmDisplay& w = *h.window;
    // Points that no child control covers.
    const QList<QPair<QWidget*, QPoint>> places{
        {&w.TopStrip(), QPoint(w.TopStrip().width() - 2, w.TopStrip().height() - 2)},
        {w.centralWidget(), QPoint(0, w.centralWidget()->height() / 2)}};
    for (const auto& [surface, point] : places) {
        ASSERT_EQ(surface->childAt(point), nullptr);
        ScreenPointer::Set(Qt::SizeHorCursor);
        QTest::mouseMove(surface, point);
        EXPECT_EQ(ScreenPointer::Current(), std::nullopt);
    }
    ScreenPointer::Set(std::nullopt);
}

}  // namespace
