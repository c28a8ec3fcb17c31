/*
 * Tests of the playback panel and of its StepTimer. The fixture shows the panel active and records
 * every Step and Quit signal it sends. Tick emits the step timer's signal directly, so the tests
 * can follow intervals and steps one tick at a time without waiting. Some tests instead run on the
 * real clock and check only lower bounds on elapsed time. The StepTimer tests at the end check
 * that a zero interval never ticks, that intervals are clamped, and that a slow handler is not
 * re-entered.
 */
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include "PanelTestSupport.h"
#include "panels/playback/StepTimer.h"
#include "panels/playback/ctlPlayback.h"

using namespace PanelTest;

namespace {

class PlaybackPanel : public ::testing::Test {
  protected:
    // The spies are made after the panel is shown, so they record only signals sent from then on.
    void SetUp() override {
        ShowActive(&panel);
        steps = std::make_unique<QSignalSpy>(&panel, &ctlPlayback::Step);
        quit = std::make_unique<QSignalSpy>(&panel, &ctlPlayback::Quit);
    }

    // The first argument of each Step in order: 1 for a step forward and -1 for a step back in
    // these tests.
    QList<int> Steps() const {
        QList<int> values;
        for (const QList<QVariant>& args : *steps) {
            values << args.at(0).toInt();
        }
        return values;
    }

    // One tick of the step clock, as the timer gives it.
    void Tick() { emit panel.Timer1->Timer(); }

    bool ShowsPlaying() const {
        // The play button's icon is compared by cache key with the image list: entry 1 means
        // playing and entry 0 means paused.
        return panel.cmdPlay->icon().cacheKey() == panel.ImageList1[1].cacheKey();
    }
    bool ShowsPaused() const {
        return panel.cmdPlay->icon().cacheKey() == panel.ImageList1[0].cacheKey();
    }

    // Chooses a slider value with the keyboard.
    void ChooseSpeed(int value) {
        // Home moves the slider to its minimum of 0, so each Right press then adds one step from
        // there.
        QTest::keyClick(panel.Slider1, Qt::Key_Home);
        for (int i = 0; i < value; ++i) {
            QTest::keyClick(panel.Slider1, Qt::Key_Right);
        }
    }

    QPoint SliderHandle() const {
        // The style option mirrors the slider's state, so the handle rectangle matches where the
        // handle is drawn at its current value.
        QStyleOptionSlider option;
        option.initFrom(panel.Slider1);
        option.orientation = Qt::Horizontal;
        option.minimum = panel.Slider1->minimum();
        option.maximum = panel.Slider1->maximum();
        option.sliderPosition = panel.Slider1->sliderPosition();
        option.sliderValue = panel.Slider1->value();
        option.tickPosition = panel.Slider1->tickPosition();
        option.subControls = QStyle::SC_SliderHandle;
        return panel.Slider1->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, panel.Slider1)
            .center();
    }

    ctlPlayback panel;
    // Declared after panel, so the spies are destroyed before the panel they watch.
    std::unique_ptr<QSignalSpy> steps;
    std::unique_ptr<QSignalSpy> quit;
};

// A new panel is paused with a disabled timer, slider 2 and an interval of 1000 ms.
TEST_F(PlaybackPanel, createdPausedAtOneSecondWithItsControls) {
    EXPECT_FALSE(panel.Timer1->Enabled());
    EXPECT_EQ(panel.Timer1->Interval(), 1000);
    EXPECT_EQ(panel.Slider1->value(), 2);
    EXPECT_EQ(panel.Slider1->minimum(), 0);
    EXPECT_EQ(panel.Slider1->maximum(), 8);
    EXPECT_EQ(panel.Slider1->toolTip(), "Playback speed 1s");
    EXPECT_TRUE(panel.cmdStepBack->isEnabled());
    EXPECT_TRUE(panel.cmdStepForward->isEnabled());
    EXPECT_TRUE(ShowsPaused());
    EXPECT_FALSE(panel.ImageList1[0].isNull());
    EXPECT_NE(panel.ImageList1[0].cacheKey(), panel.ImageList1[1].cacheKey());
    EXPECT_EQ(panel.cmdStepBack->toolTip(), "Step back");
    EXPECT_EQ(panel.cmdPause->toolTip(), "Pause");
    EXPECT_EQ(panel.cmdStepForward->toolTip(), "Step forward");
    EXPECT_EQ(panel.cmdPlay->toolTip(), "Continuous playback");
    EXPECT_EQ(panel.cmdClose->toolTip(), "Stop playback");
    EXPECT_EQ(panel.lblSlow->text(), "slow");
    EXPECT_EQ(panel.lblFast->text(), "fast");
    for (QToolButton* b :
         {panel.cmdStepBack, panel.cmdPause, panel.cmdStepForward, panel.cmdClose}) {
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    }
}

struct Speed {
    int slider;
    int intervalMs;
    const char* tip;
};

void PrintTo(const Speed& s, std::ostream* os) {
    *os << "Every" << s.tip;
}

// The same fixture, run once for each row of the speed table.
class Speeds : public PlaybackPanel, public ::testing::WithParamInterface<Speed> {};

TEST_P(Speeds, sliderSetsIntervalAndTooltip) {
    ChooseSpeed(GetParam().slider);
    EXPECT_EQ(panel.Slider1->value(), GetParam().slider);
    EXPECT_EQ(panel.Timer1->Interval(), GetParam().intervalMs);
    EXPECT_EQ(panel.Slider1->toolTip(), QString("Playback speed ") + GetParam().tip);
    EXPECT_FALSE(panel.Timer1->Enabled());  // choosing a speed starts nothing
    EXPECT_TRUE(steps->isEmpty());
}

// The interval starts at 4000 ms at slider 0 and roughly halves with each step, down to 16 ms at
// slider 8.
INSTANTIATE_TEST_SUITE_P(Table, Speeds,
                         ::testing::Values(Speed{0, 4000, "4s"}, Speed{1, 2000, "2s"},
                                           Speed{2, 1000, "1s"}, Speed{3, 500, "500ms"},
                                           Speed{4, 250, "250ms"}, Speed{5, 125, "125ms"},
                                           Speed{6, 62, "62ms"}, Speed{7, 31, "31ms"},
                                           Speed{8, 16, "16ms"}),
                         ::testing::PrintToStringParamName());

TEST_F(PlaybackPanel, playStepsForwardOneIntervalAfterTheClick) {
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(panel.cmdPlay, Qt::LeftButton);
    // Play does not step at once. The first step comes one interval after the click, and 990 ms
    // allows for a coarse timer.
    EXPECT_TRUE(steps->isEmpty());
    EXPECT_TRUE(panel.Timer1->Enabled());
    EXPECT_FALSE(panel.cmdStepBack->isEnabled());
    EXPECT_FALSE(panel.cmdStepForward->isEnabled());
    EXPECT_TRUE(ShowsPlaying());
    ASSERT_TRUE(steps->wait(5000));
    EXPECT_GE(clock.elapsed(), 990);
    EXPECT_EQ(Steps(), QList<int>{1});
    // Playback keeps its constant interval.
    Tick();
    EXPECT_EQ(panel.Timer1->Interval(), 1000);
}

// A speed change during playback must reach the running timer. Steps are counted only after the
// change: 5 steps at 16 ms need at least 75 ms with 5 ms of slack.
TEST_F(PlaybackPanel, fastestSpeedChosenWhilePlayingTakesEffectAtOnce) {
    QTest::mouseClick(panel.cmdPlay, Qt::LeftButton);
    ChooseSpeed(8);
    EXPECT_TRUE(panel.Timer1->Enabled());
    EXPECT_EQ(panel.Timer1->Interval(), 16);
    steps->clear();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps->size() >= 5; }, 5000));
    EXPECT_GE(clock.elapsed(), 5 * 16 - 5);
    EXPECT_EQ(Steps(), QList<int>(steps->size(), 1));
}

TEST_F(PlaybackPanel, draggingTheSliderChangesOnlyTheSpeed) {
    const QPoint from = SliderHandle();
    QTest::mousePress(panel.Slider1, Qt::LeftButton, {}, from);
    // Dragging the handle to 2 pixels from the right end gives value 8. The slider reports its
    // value while the button is still down.
    QTest::mouseMove(panel.Slider1, QPoint(panel.Slider1->width() - 2, from.y()));
    ASSERT_TRUE(panel.Slider1->isSliderDown());
    EXPECT_EQ(panel.Slider1->value(), 8);
    EXPECT_EQ(panel.Timer1->Interval(), 16);
    EXPECT_FALSE(panel.Timer1->Enabled());
    QTest::mouseRelease(panel.Slider1, Qt::LeftButton, {},
                        QPoint(panel.Slider1->width() - 2, from.y()));
    EXPECT_FALSE(panel.Timer1->Enabled());
    EXPECT_EQ(panel.Slider1->toolTip(), "Playback speed 16ms");

    QTest::mouseClick(panel.cmdPlay, Qt::LeftButton);
    const QPoint at8 = SliderHandle();
    QTest::mousePress(panel.Slider1, Qt::LeftButton, {}, at8);
    // The second drag, during playback, goes to the left end, which is 4000 ms.
    QTest::mouseMove(panel.Slider1, QPoint(1, at8.y()));
    EXPECT_EQ(panel.Timer1->Interval(), 4000);
    EXPECT_TRUE(panel.Timer1->Enabled());  // a running timer takes the new interval
    QTest::mouseRelease(panel.Slider1, Qt::LeftButton, {}, QPoint(1, at8.y()));
    EXPECT_TRUE(panel.Timer1->Enabled());
}

// The step comes from the press. The release stops the repeat and restores the chosen 1000 ms, and
// the 50 ms wait shows no second step follows.
TEST_F(PlaybackPanel, shortClickOnStepBackGivesOneStepAndRestoresTheSpeed) {
    QTest::mouseClick(panel.cmdStepBack, Qt::LeftButton);
    EXPECT_EQ(Steps(), QList<int>{-1});
    EXPECT_FALSE(panel.Timer1->Enabled());
    EXPECT_EQ(panel.Timer1->Interval(), 1000);
    QTest::qWait(50);
    EXPECT_EQ(steps->size(), 1);
}

TEST_F(PlaybackPanel, heldStepButtonRepeatsFasterDownToFifteenMilliseconds) {
    QTest::mousePress(panel.cmdStepForward, Qt::LeftButton);
    EXPECT_EQ(Steps(), QList<int>{1});
    EXPECT_TRUE(panel.Timer1->Enabled());
    // Holding starts a repeat at 700 ms, and each Tick halves it: 700, 350, 175, 88, 44, 22. Half
    // of 22 is 11, which is held at 15.
    EXPECT_EQ(panel.Timer1->Interval(), 700);
    QList<int> intervals;
    for (int i = 0; i < 8; ++i) {
        Tick();
        intervals << panel.Timer1->Interval();
    }
    EXPECT_EQ(intervals, (QList<int>{350, 175, 88, 44, 22, 15, 15, 15}));
    // Nine steps in all: one from the press and one from each of the 8 ticks.
    EXPECT_EQ(Steps(), QList<int>(9, 1));
    QTest::mouseRelease(panel.cmdStepForward, Qt::LeftButton);
    EXPECT_FALSE(panel.Timer1->Enabled());
    EXPECT_EQ(panel.Timer1->Interval(), 1000);
}

TEST_F(PlaybackPanel, heldStepButtonRepeatsOnTheRealClock) {
    QList<qint64> at;
    QElapsedTimer clock;
    QObject::connect(&panel, &ctlPlayback::Step, [&] { at << clock.elapsed(); });
    clock.start();
    QTest::mousePress(panel.cmdStepForward, Qt::LeftButton);
    const bool repeated = QTest::qWaitFor([&] { return at.size() >= 9; }, 10000);
    // Released before the assert, so a failed wait does not leave the button held.
    QTest::mouseRelease(panel.cmdStepForward, Qt::LeftButton);
    ASSERT_TRUE(repeated);
    // Timers never fire early; how late they are depends on the machine.
    const QList<qint64> earliest = {0, 700, 1050, 1225, 1313, 1357, 1379, 1394, 1409};
    for (int i = 1; i < earliest.size(); ++i) {
        EXPECT_GE(at[i] - at[0], earliest[i] - 2 * i) << "step " << i;
    }
    const int count = steps->size();
    QTest::qWait(50);
    // No steps come after the release.
    EXPECT_EQ(steps->size(), count);
}

TEST_F(PlaybackPanel, anyMouseButtonStepsButTheKeyboardDoesNot) {
    // A right-button press and release still steps back once, while Space and Return on the
    // focused step button add no step.
    QTest::mousePress(panel.cmdStepBack, Qt::RightButton);
    QTest::mouseRelease(panel.cmdStepBack, Qt::RightButton);
    EXPECT_EQ(Steps(), QList<int>{-1});
    panel.cmdStepForward->setFocus();
    QTest::keyClick(panel.cmdStepForward, Qt::Key_Space);
    QTest::keyClick(panel.cmdStepForward, Qt::Key_Return);
    EXPECT_EQ(steps->size(), 1);
}

// A held step back gives two steps of -1. Play after Pause still steps forward, with 1.
TEST_F(PlaybackPanel, playAfterHeldStepBackGoesForward) {
    QTest::mousePress(panel.cmdStepBack, Qt::LeftButton);
    Tick();
    QTest::mouseRelease(panel.cmdStepBack, Qt::LeftButton);
    QTest::mouseClick(panel.cmdPause, Qt::LeftButton);
    QTest::mouseClick(panel.cmdPlay, Qt::LeftButton);
    Tick();
    EXPECT_EQ(Steps(), (QList<int>{-1, -1, 1}));
}

TEST_F(PlaybackPanel, pauseAndStopPlayEndPlayingAndDoNothingWhenPaused) {
    QTest::mouseClick(panel.cmdPlay, Qt::LeftButton);
    QTest::mouseClick(panel.cmdPause, Qt::LeftButton);
    EXPECT_FALSE(panel.Timer1->Enabled());
    EXPECT_TRUE(panel.cmdStepForward->isEnabled());
    EXPECT_TRUE(ShowsPaused());

    QTest::mouseClick(panel.cmdPlay, Qt::LeftButton);
    // StopPlay during playback behaves like Pause. Called again when already paused, it changes
    // nothing, and it never sends Quit.
    panel.StopPlay();
    EXPECT_FALSE(panel.Timer1->Enabled());
    EXPECT_TRUE(panel.cmdStepBack->isEnabled());
    EXPECT_TRUE(ShowsPaused());

    panel.StopPlay();
    EXPECT_FALSE(panel.Timer1->Enabled());
    EXPECT_EQ(panel.Timer1->Interval(), 1000);
    EXPECT_TRUE(ShowsPaused());
    EXPECT_TRUE(steps->isEmpty());
    EXPECT_TRUE(quit->isEmpty());
}

TEST_F(PlaybackPanel, closeWhilePlayingStopsFirstThenQuits) {
    QTest::mouseClick(panel.cmdPlay, Qt::LeftButton);
    bool stoppedAtQuit = false;
    // The handler reads the panel's state at the moment Quit is sent, which shows that playback
    // had already stopped.
    QObject::connect(&panel, &ctlPlayback::Quit, [&] {
        stoppedAtQuit = !panel.Timer1->Enabled() && panel.cmdStepBack->isEnabled() &&
                        panel.cmdStepForward->isEnabled() && ShowsPaused();
    });
    QTest::mouseClick(panel.cmdClose, Qt::LeftButton);
    EXPECT_EQ(quit->size(), 1);
    EXPECT_TRUE(stoppedAtQuit);
}

TEST(StepTimer, doesNotTickWithIntervalZeroAndKeepsIntervalsInRange) {
    StepTimer timer;
    QSignalSpy ticks(&timer, &StepTimer::Timer);
    // Enabled before any interval has been set, so no tick in 30 ms shows that an interval of 0
    // does not run.
    timer.setEnabled(true);
    QTest::qWait(30);
    EXPECT_TRUE(ticks.isEmpty());
    // Out-of-range intervals are clamped to 0..65535.
    timer.setInterval(70000);
    EXPECT_EQ(timer.Interval(), 65535);
    timer.setInterval(-5);
    EXPECT_EQ(timer.Interval(), 0);
    timer.setInterval(5);
    EXPECT_TRUE(ticks.wait(1000));
    timer.setEnabled(false);
    ticks.clear();
    QTest::qWait(30);
    EXPECT_TRUE(ticks.isEmpty());
}

TEST(StepTimer, tickIsNeverEnteredTwice) {
    StepTimer timer;
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    QObject::connect(&timer, &StepTimer::Timer, [&] {
        ++depth;
        ++ticks;
        deepest = std::max(deepest, depth);
        if (ticks == 1) {
            // With a 2 ms interval, further ticks fall due during this 40 ms wait. A deepest value
            // of 1 shows none of them ran inside the handler.
            QTest::qWait(40);  // a handler that lets events run
        }
        --depth;
    });
    timer.setInterval(2);
    timer.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
    timer.setEnabled(false);
    EXPECT_EQ(deepest, 1);
}

}  // namespace
