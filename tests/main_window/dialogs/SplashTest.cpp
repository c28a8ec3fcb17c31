/*
 * Checks the splash window's label texts and fonts, and that its description places a first line
 * above the about box's contact block. It also checks that its picture is an indexed image of at
 * most sixteen colours, held in a label inside Frame1. Any key, or a left click on the frame or on
 * the product-name label, hides the window. A click on the window outside the frame leaves it
 * open, and closing an already hidden splash keeps it hidden.
 */
#include <gtest/gtest.h>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <functional>

#include "main_window/dialogs/ProgramPicture.h"
#include "main_window/dialogs/frmAbout.h"
#include "main_window/dialogs/frmSplash.h"

namespace {

// Records a failure and returns null when the label is missing.
const QLabel* Label(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label;
}

TEST(SplashScreen, ShowsItsTextsInArialAtTheirSizes) {
    struct Case {
        const char* name;
        QString text;
        double points;
        bool bold;
    };
    const Case cases[] = {
        {"lblProductName", "Tavo 900", 25.8, true},
        {"Label4", "PC control for", 10.2, false},
        {"lblVersion", "Version " TAVO_PROJECT_VERSION, 12, true},
    };
    frmSplash splash;
    for (const auto& c : cases) {
        const QLabel* label = Label(splash, c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->font().family(), "Arial") << c.name;
        // Point sizes are compared exactly as doubles, so the fonts must carry these fractional
        // sizes, such as 25.8 and 7.8.
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), c.points) << c.name;
        EXPECT_EQ(label->font().bold(), c.bold) << c.name;
    }
    EXPECT_FALSE(Label(splash, "Label2")->text().isEmpty());
    EXPECT_DOUBLE_EQ(Label(splash, "Label2")->font().pointSizeF(), 10.2);
    EXPECT_DOUBLE_EQ(Label(splash, "lblDescription")->font().pointSizeF(), 7.8);
}

TEST(SplashScreen, DescriptionIsTheMakerOverTheAboutBoxContactBlock) {
    frmSplash splash;
    frmAbout about(false, QString(), QString());
    const QString description = Label(splash, "lblDescription")->text();
    const QString contacts = Label(about, "lblDescription")->text();
    // Everything before the first newline is the maker line, and the rest must match the about
    // box's contact block exactly; a newline at position 0 fails the check.
    const qsizetype firstBreak = description.indexOf('\n');
    ASSERT_GT(firstBreak, 0);
    EXPECT_EQ(description.mid(firstBreak + 1), contacts);
}

TEST(SplashScreen, PictureIsASixteenColourImageInsideTheFrame) {
    const QImage picture = ProgramPicture();
    // Indexed8 stores one byte per pixel as an index into a colour table, which here may hold no
    // more than sixteen entries.
    EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
    EXPECT_LE(picture.colorCount(), 16);
    EXPECT_FALSE(picture.isNull());

    frmSplash splash;
    const QLabel* image = Label(splash, "Image1");
    ASSERT_NE(image, nullptr);
    // The label shows the picture at its own size, and its parent must be the frame that the
    // close-on-click test uses.
    EXPECT_EQ(image->pixmap().size(), picture.size());
    EXPECT_EQ(image->parentWidget()->objectName(), "Frame1");
}

TEST(SplashScreen, AnyKeyOrAClickOnItsFrameClosesIt) {
    const std::function<void(frmSplash&)> closers[] = {
        [](frmSplash& s) { QTest::keyClick(&s, Qt::Key_A); },
        [](frmSplash& s) { QTest::keyClick(&s, Qt::Key_Escape); },
        [](frmSplash& s) { QTest::keyClick(&s, Qt::Key_Space); },
        [](frmSplash& s) { QTest::mouseClick(s.findChild<QFrame*>("Frame1"), Qt::LeftButton); },
        [](frmSplash& s) {
            QTest::mouseClick(s.findChild<QLabel*>("lblProductName"), Qt::LeftButton);
        },
    };
    for (const auto& close : closers) {
        frmSplash splash;
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        close(splash);
        EXPECT_FALSE(splash.isVisible());
        // Once the window is hidden by a key or click, a later close() leaves it hidden.
        splash.close();  // the owner closing it again at the end of start-up
        EXPECT_FALSE(splash.isVisible());
    }
}

TEST(SplashScreen, AClickOutsideTheFrameLeavesItOpen) {
    frmSplash splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    // The click at (1, 1) near the window's top-left corner falls outside Frame1, so it must not
    // close the splash.
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(splash.isVisible());
}

}  // namespace
