#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QTextDocument>
#include <algorithm>

#include "ConnectedWindow.h"
#include "TestClock.h"
#include "WindowHarness.h"
#include "main_window/ActivityLamp.h"
#include "main_window/WindowStatusBar.h"
#include "main_window/files/WindowFiles.h"
#include "utilities/Clock.h"
#include "utilities/GeneralUtilities.h"

namespace {

TEST(ActivityLamp, picturesAreGreyWithRedDotsOfTheirSize) {
    const QImage plain = ActivityLamp::Picture(ActivityLamp::kPlain).toImage();
    const QImage small = ActivityLamp::Picture(ActivityLamp::kSmallDot).toImage();
    const QImage large = ActivityLamp::Picture(ActivityLamp::kLargeDot).toImage();
    ASSERT_EQ(plain.size(), QSize(24, 24));
    const QColor grey(192, 192, 192);
    const QColor red(255, 0, 0);
    EXPECT_EQ(plain.pixelColor(12, 12), grey);
    EXPECT_EQ(small.pixelColor(12, 12), red);
    EXPECT_EQ(large.pixelColor(12, 12), red);
    // 5 pixels from the centre lies outside the small dot and inside the large one.
    EXPECT_EQ(small.pixelColor(12, 17), grey);
    EXPECT_EQ(large.pixelColor(12, 17), red);
    EXPECT_EQ(large.pixelColor(0, 0), grey);
}

TEST(WindowStatusBar, panelsTwoAndThreeStartWithTheClockAndThePlainLamp) {
    TestClock clock(QDateTime(QDate(2026, 3, 4), QTime(14, 25, 30)), false);
    WindowStatusBar bar(clock);
    bar.SetStatusText("Finding serial ports");
    EXPECT_FALSE(bar.HasPanels());
    bar.AddPanels();
    EXPECT_EQ(bar.StatusText(), "Finding serial ports");
    EXPECT_TRUE(bar.ShowsClock());
    EXPECT_EQ(bar.TimeText(), QLocale().toString(QTime(14, 25, 30), QLocale::ShortFormat));
    EXPECT_EQ(bar.Lamp(), ActivityLamp::kPlain);
}

TEST(WindowStatusBar, textsReplaceTheClockAndTheLampUntilTheyReturn) {
    TestClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 5)), false);
    WindowStatusBar bar(clock);
    bar.AddPanels();
    bar.SetTimeText("04/03/2026 09:04:59");
    bar.SetLampText("42.00%");
    clock.Advance(120);
    bar.ShowClock();
    EXPECT_TRUE(bar.ShowsClock());
    EXPECT_EQ(bar.TimeText(), QLocale().toString(QTime(9, 7), QLocale::ShortFormat));

    bar.SetTimeText("04/03/2026 09:04:59");
    EXPECT_FALSE(bar.ShowsClock());
    EXPECT_EQ(bar.TimeText(), "04/03/2026 09:04:59");
    EXPECT_EQ(bar.Lamp(), 0);
    EXPECT_EQ(bar.LampText(), "42.00%");
    bar.SetLampText("");
    bar.SetLamp(ActivityLamp::kPlain);
    EXPECT_EQ(bar.Lamp(), ActivityLamp::kPlain);
    EXPECT_EQ(bar.LampText(), "");
}

}  // namespace

namespace {

// Lets the status bar and the window lay themselves out after a new text.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The bar's panels from left to right.
QList<const QLabel*> Panels(const QStatusBar& bar) {
    QList<const QLabel*> panels;
    for (const QLabel* label : bar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        panels << label;
    }
    std::sort(panels.begin(), panels.end(),
              [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
    return panels;
}

// The whole text fits inside the panel's frame.
bool ShowsWhole(const QLabel& panel) {
    return panel.fontMetrics().horizontalAdvance(panel.text()) <= panel.contentsRect().width();
}

// The tool tip as it reads on screen: a tip that looks like markup is shown
// as markup.
QString ToolTipAsShown(const QWidget& widget) {
    if (!Qt::mightBeRichText(widget.toolTip())) {
        return widget.toolTip();
    }
    QTextDocument document;
    document.setHtml(widget.toolTip());
    return document.toPlainText();
}

// Panel 1 shows what fits of its text: the whole text, or its two ends with
// an ellipsis between them and the whole text as its tool tip. Either is
// shown as it is, never read as markup (which would leave tags out of the
// width the label asks for).
void ExpectShowsEndsOf(const QLabel& panel, const QString& whole, const QString& start,
                       const QString& end) {
    EXPECT_TRUE(ShowsWhole(panel)) << panel.text().toStdString() << " in " << panel.width();
    EXPECT_NE(panel.text(), whole);
    EXPECT_TRUE(panel.text().startsWith(start)) << panel.text().toStdString();
    EXPECT_TRUE(panel.text().endsWith(end)) << panel.text().toStdString();
    EXPECT_TRUE(panel.text().contains(QChar(0x2026))) << panel.text().toStdString();
    EXPECT_GE(panel.sizeHint().width(), panel.fontMetrics().horizontalAdvance(panel.text()) - 2);
    EXPECT_EQ(ToolTipAsShown(panel), whole);
}

struct StatusTexts {
    const char* name;
    QString status;
    QString time;   // empty: the clock
    QString lamp;   // empty: the lamp picture
    QString start;  // empty: the whole status text fits
    QString end;
};

void PrintTo(const StatusTexts& texts, std::ostream* os) {
    *os << texts.name;
}

class StatusBarWidths : public ::testing::TestWithParam<StatusTexts> {};

TEST_P(StatusBarWidths, clockAndLampShowWholeAndPanelOneTakesWhatIsLeftAtTheDesignWidth) {
    const StatusTexts c = GetParam();
    WindowHarness h;
    h.Start(PortTable());
    frmDisplay& w = *h.window;
    WindowStatusBar& bar = w.StatusBar();
    Settle();
    const int minimumWidth = w.minimumSizeHint().width();
    ASSERT_LE(minimumWidth, 510);

    bar.SetStatusText(c.status);
    if (!c.time.isEmpty()) {
        bar.SetTimeText(c.time);
    }
    if (!c.lamp.isEmpty()) {
        bar.SetLampText(c.lamp);
    }
    Settle();

    // No text widens the window or its minimum.
    EXPECT_EQ(w.width(), 510);
    EXPECT_EQ(w.minimumSizeHint().width(), minimumWidth);
    EXPECT_LE(w.minimumWidth(), minimumWidth);
    EXPECT_EQ(bar.width(), 510);

    const QList<const QLabel*> panels = Panels(bar);
    ASSERT_EQ(panels.size(), 3);
    const QLabel& panel1 = *panels[0];
    const QLabel& panel2 = *panels[1];
    const QLabel& panel3 = *panels[2];
    EXPECT_TRUE(ShowsWhole(panel2)) << panel2.text().toStdString() << " in " << panel2.width();
    EXPECT_TRUE(ShowsWhole(panel3)) << panel3.text().toStdString() << " in " << panel3.width();
    EXPECT_GE(panel2.width(), 24);
    EXPECT_GE(panel3.width(), 24);
    EXPECT_LE(panel3.geometry().right(), bar.width() - 1);
    // Panel 1 ends just before panel 2, and panel 3 follows panel 2.
    EXPECT_LT(panel1.geometry().right(), panel2.x());
    EXPECT_LE(panel2.x() - panel1.geometry().right(), 12);
    EXPECT_LT(panel2.geometry().right(), panel3.x());
    EXPECT_EQ(bar.StatusText(), c.status);
    if (c.start.isEmpty()) {
        EXPECT_EQ(panel1.text(), c.status);
        EXPECT_EQ(panel1.toolTip(), QString());
    } else {
        ExpectShowsEndsOf(panel1, c.status, c.start, c.end);
    }
}

const QString kLongFolder = QStringLiteral(
    "/home/operator/a folder with a rather long name for recordings of the "
    "spectrum display unit/session one.rec");

INSTANTIATE_TEST_SUITE_P(
    Texts, StatusBarWidths,
    ::testing::Values(
        StatusTexts{"startUp", "No serial port selected", {}, {}, {}, {}},
        StatusTexts{"recording",
                    "Recording to file " + kLongFolder + "1.6k",
                    {},
                    {},
                    "Recording to file /home",
                    "session one.rec1.6k"},
        StatusTexts{"playback", "Playback from " + kLongFolder + "4.6k", "06/05/2026 12:00:01",
                    "53.61%", "Playback from /home", "session one.rec4.6k"},
        StatusTexts{"markupInTheName",
                    "Recording to file " + kLongFolder.chopped(15) + "<b>session</b> one.rec1.6k",
                    {},
                    {},
                    "Recording to file /home",
                    "<b>session</b> one.rec1.6k"}),
    [](const ::testing::TestParamInfo<StatusTexts>& info) { return info.param.name; });

}  // namespace

namespace {

using StatusPanelFit = ConnectedWindow;

TEST_F(StatusPanelFit, aRecordingToALongPathKeepsTheFileNameAndSizeInViewAtEveryWidth) {
    const QString folder = h.folder.filePath(
        QStringLiteral("recordings of the spectrum display unit from the roof antenna"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/first session.rec");
    h.prompts.SaveAnswers << path;
    w().mnuFileRecord->trigger();
    ASSERT_TRUE(w().Files().Recording());
    // One scan line, and no poll while the layout settles: each scan would
    // grow the file and change the text measured here.
    h.clock.SetRunning(false);
    h.TickAt(800.2);
    Settle();
    ASSERT_EQ(w().width(), 510);

    const QString whole = QStringLiteral("Recording to file ") + path +
                          GeneralUtilities::FormatFileSize(QFileInfo(path).size());
    WindowStatusBar& bar = w().StatusBar();
    ASSERT_EQ(bar.StatusText(), whole);
    const QLabel& panel1 = *Panels(bar)[0];
    const QString end = QStringLiteral("first session.rec") +
                        GeneralUtilities::FormatFileSize(QFileInfo(path).size());
    ExpectShowsEndsOf(panel1, whole, QStringLiteral("Recording to file "), end);

    // Room for the whole text shows it whole; the opening width cuts it again.
    const int height = w().height();
    w().resize(1800, height);
    Settle();
    ASSERT_TRUE(panel1.fontMetrics().horizontalAdvance(whole) < panel1.contentsRect().width());
    EXPECT_EQ(panel1.text(), whole);
    EXPECT_EQ(panel1.toolTip(), QString());
    w().resize(510, height);
    Settle();
    ExpectShowsEndsOf(panel1, whole, QStringLiteral("Recording to file "), end);
}

}  // namespace
