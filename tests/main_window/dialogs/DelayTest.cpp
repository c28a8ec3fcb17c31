/*
 * Checks the delay dialog's design texts, that typing into its field keeps the value within 0 to
 * 1000, and that OK hides it.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window/dialogs/frmDelay.h"

namespace {

TEST(DelayDialog, ShowsItsDesignTexts) {
    frmDelay delay;
    EXPECT_EQ(delay.windowTitle(), "LoadSettings delay");
    EXPECT_EQ(delay.findChild<QLabel*>("Label1")->text(), "Delay in ms (0 - 1000)");
    EXPECT_EQ(delay.findChild<QLineEdit*>("Text1")->text(), "500");
}

TEST(DelayDialog, TypedValuesAreKeptBetween0And1000) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"-5", "0"}, {"1500", "1000"}, {"1000", "1000"}, {"0", "0"}, {"750", "750"}, {"-", "-"},
    };
    for (const auto& c : cases) {
        frmDelay delay;
        auto* text = delay.findChild<QLineEdit*>("Text1");
        // The field starts at "500", so it is cleared first; otherwise the typed keys would be
        // added to that text.
        text->clear();
        QTest::keyClicks(text, c.typed);
        EXPECT_EQ(text->text(), c.shown) << c.typed;
    }
}

TEST(DelayDialog, OkHidesIt) {
    frmDelay delay;
    delay.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&delay));
    QTest::mouseClick(delay.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(delay.isVisible());
}

}  // namespace
