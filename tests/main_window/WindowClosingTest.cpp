#include <gtest/gtest.h>

#include <QDialog>
#include <QList>
#include <QTest>
#include <QTimer>

#include "main_window/WindowClosing.h"

namespace {

// Records the unload mode of every close it is asked to make.
struct ClosingProbe {
    ClosingProbe() : closing([this] { modes << closing.UnloadMode(); }) {}
    QList<std::int16_t> modes;
    WindowClosing closing;
};

TEST(WindowClosing, aCloseCarriesItsModeOnlyWhileItRuns) {
    ClosingProbe p;
    EXPECT_EQ(p.closing.UnloadMode(), WindowClosing::kUserClose);
    p.closing.CloseAs(WindowClosing::kProgramClose);
    EXPECT_EQ(p.modes, QList<std::int16_t>{WindowClosing::kProgramClose});
    EXPECT_EQ(p.closing.UnloadMode(), WindowClosing::kUserClose);
}

TEST(WindowClosing, systemCloseWaitsForTheEndOfStartUp) {
    ClosingProbe p;
    p.closing.CloseBySystem();
    EXPECT_TRUE(p.modes.isEmpty());
    // Start-up takes its time; the close keeps trying meanwhile.
    QTest::qWait(100);
    EXPECT_TRUE(p.modes.isEmpty());
    p.closing.StartUpDone();
    QTRY_COMPARE(p.modes, QList<std::int16_t>{WindowClosing::kSystemEnding});
    EXPECT_EQ(p.closing.UnloadMode(), WindowClosing::kUserClose);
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
    QTRY_COMPARE(p.modes, QList<std::int16_t>{WindowClosing::kSystemEnding});
}

TEST(WindowClosing, nothingClosesAnUnloadedWindow) {
    ClosingProbe p;
    p.closing.StartUpDone();
    p.closing.SetUnloaded();
    p.closing.CloseBySystem();
    QTest::qWait(100);
    EXPECT_TRUE(p.modes.isEmpty());
}

}  // namespace
