#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QList>
#include <QTest>
#include <QTimer>

#include "main_window/ending/WindowClosing.h"

namespace {

// Records the unload mode of every close it is asked to make.
struct ClosingProbe {
    ClosingProbe() : closing([this] { modes << closing.UnloadMode(); }) {}
    QList<std::int16_t> modes;
    WindowClosing closing;
};

TEST(WindowClosing, aCloseCarriesItsModeOnlyWhileItRuns) {
    ClosingProbe p;
    p.closing.StartUpDone();
    EXPECT_EQ(p.closing.UnloadMode(), WindowClosing::kUserClose);
    p.closing.CloseAs(WindowClosing::kProgramClose);
    EXPECT_EQ(p.modes, QList<std::int16_t>{WindowClosing::kProgramClose});
    EXPECT_EQ(p.closing.UnloadMode(), WindowClosing::kUserClose);
    EXPECT_FALSE(p.closing.EndRequested());
}

// The end request is known at once, so that a settings load under way stops
// at its next line; the close follows from the event loop, never from
// inside the caller, which may be in the middle of the window's work.
TEST(WindowClosing, systemCloseIsRequestedAtOnceAndMadeFromTheEventLoop) {
    ClosingProbe p;
    p.closing.StartUpDone();
    p.closing.CloseBySystem();
    EXPECT_TRUE(p.closing.EndRequested());
    EXPECT_TRUE(p.modes.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.modes.isEmpty(); }, 5000));
    EXPECT_EQ(p.modes, QList<std::int16_t>{WindowClosing::kSystemEnding});
    EXPECT_EQ(p.closing.UnloadMode(), WindowClosing::kUserClose);
}

TEST(WindowClosing, systemCloseDuringStartUpWaitsForItsEnd) {
    ClosingProbe p;
    p.closing.CloseBySystem();
    EXPECT_TRUE(p.closing.EndRequested());
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.modes.isEmpty());
    p.closing.StartUpDone();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.modes.isEmpty(); }, 5000));
    EXPECT_EQ(p.modes, QList<std::int16_t>{WindowClosing::kSystemEnding});
}

TEST(WindowClosing, systemCloseEndsARunningDialogFirst) {
    ClosingProbe p;
    p.closing.StartUpDone();
    QDialog dialog;
    dialog.setModal(true);
    QTimer::singleShot(0, &dialog, [&] { p.closing.CloseBySystem(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // The dialog's loop has returned before the close.
    EXPECT_TRUE(p.modes.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.modes.isEmpty(); }, 5000));
    EXPECT_EQ(p.modes, QList<std::int16_t>{WindowClosing::kSystemEnding});
}

// A dialog of the start-up (a message box of the port's opening) ends at
// once; the window still closes only once its start-up is over.
TEST(WindowClosing, systemCloseDuringStartUpEndsARunningDialogAtOnce) {
    ClosingProbe p;
    QDialog dialog;
    dialog.setModal(true);
    QTimer::singleShot(0, &dialog, [&] { p.closing.CloseBySystem(); });
    // Only so that a dialog left running fails the test instead of hanging it.
    QTimer::singleShot(30000, &dialog, &QDialog::accept);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.modes.isEmpty());
    p.closing.StartUpDone();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.modes.isEmpty(); }, 30000));
    EXPECT_EQ(p.modes, QList<std::int16_t>{WindowClosing::kSystemEnding});
}

TEST(WindowClosing, nothingClosesAnUnloadedWindow) {
    ClosingProbe p;
    p.closing.StartUpDone();
    p.closing.SetUnloaded();
    p.closing.CloseBySystem();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.modes.isEmpty());
}

// A close asked for just before the window unloads by another way (the
// operator's Exit) is not made a second time.
TEST(WindowClosing, unloadingCancelsASystemCloseUnderWay) {
    ClosingProbe p;
    p.closing.StartUpDone();
    p.closing.CloseBySystem();
    p.closing.SetUnloaded();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.modes.isEmpty());
}

}  // namespace
