/*
 * Builds the about box from a connection flag, a status text, a firmware version and a
 * program-file path, then reads its labels by object name. The fixture fixes the default locale so
 * the long date in the version label reads the same on every machine. It also writes a one-byte
 * file whose modification time is set to a chosen day. The tests cover the caption and title, the
 * version with or without a date, the info line, the line layout of the contact block and closing
 * through OK.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "main_window/dialogs/frmAbout.h"

namespace {

// Records a failure when the label is absent but still returns an empty string, so the calling
// test keeps running and reports its own mismatch too.
QString LabelText(const QWidget& box, const char* name) {
    const auto* label = box.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

// Runs the tests in a known locale so that the long date reads the same
// everywhere, and puts the default back afterwards.
class AboutBox : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override { QLocale::setDefault(saved); }

    // A stand-in program file last changed at noon on the given day.
    QString ProgramFileDated(QDate date) {
        const QString path = dir.filePath(QStringLiteral("tavo-renamed"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();  // a later flush would stamp the file again
        EXPECT_TRUE(
            file.setFileTime(QDateTime(date, QTime(12, 0)), QFileDevice::FileModificationTime));
        file.close();
        return path;
    }

    // Built with the process's default locale before SetUp replaces it, and that is the locale
    // TearDown puts back.
    QLocale saved;
    QTemporaryDir dir;
};

// TAVO_PROJECT_VERSION must expand to a string literal, or this adjacent-literal concatenation
// would not compile.
const QString kVersion = QStringLiteral("Version " TAVO_PROJECT_VERSION);

TEST_F(AboutBox, ShowsCaptionTitleVersionAndTheProgramFileDate) {
    frmAbout box(false, QString(), QString(), ProgramFileDated(QDate(2024, 3, 5)));
    EXPECT_EQ(box.windowTitle(), "About Tavo900");
    EXPECT_EQ(LabelText(box, "lblTitle"), "PC control software for Tavo900");
    // Version and date are separated by two spaces; in the United Kingdom English locale the long
    // form of 5 March 2024 includes the weekday.
    EXPECT_EQ(LabelText(box, "lblVersion"), kVersion + "  Tuesday, 5 March 2024");
    EXPECT_TRUE(box.isModal());
}

TEST_F(AboutBox, AProgramFileWithoutADateStillOpensWithTheVersionAlone) {
    // The path names a file that was never written, so no date can be read and the label keeps the
    // version alone.
    frmAbout box(true, "Tavo900 connected on COM 3", "Ver 1.0",
                 dir.filePath(QStringLiteral("missing")));
    EXPECT_EQ(LabelText(box, "lblVersion"), kVersion);
    EXPECT_FALSE(LabelText(box, "lblInfo").isEmpty());
}

TEST_F(AboutBox, DateComesFromTheRunningProgramByDefault) {
    frmAbout box(false, QString(), QString());
    // With no path passed, the box dates itself from the running test executable, so the expected
    // text is built the same way instead of being fixed.
    const QDate date = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    EXPECT_EQ(LabelText(box, "lblVersion"),
              kVersion + "  " + QLocale().toString(date, QLocale::LongFormat));
}

TEST_F(AboutBox, InfoLineShowsStatusAndFirmwareOnlyWhileTheLinkIsUp) {
    struct Case {
        bool connected;
        const char* status;
        const char* version;
        const char* info;
    };
    // When connected, the info text is the status, a newline, then "Firmware " and the version,
    // even an empty one; when not connected it is empty whatever the other two arguments hold.
    const Case cases[] = {
        {true, "Tavo900 connected on COM 3", "Ver 2.10 beta",
         "Tavo900 connected on COM 3\nFirmware Ver 2.10 beta"},
        {true, "Tavo900 not found on COM 12", "", "Tavo900 not found on COM 12\nFirmware "},
        {false, "Tavo900 connected on COM 3", "Ver 2.10 beta", ""},
        {false, "No serial port selected", "", ""},
    };
    for (const auto& c : cases) {
        frmAbout box(c.connected, c.status, c.version, ProgramFileDated(QDate(2025, 1, 1)));
        EXPECT_EQ(LabelText(box, "lblInfo"), QString::fromLatin1(c.info)) << c.status;
    }
}

TEST_F(AboutBox, ContactBlockHasThreeOfficesAndAClosingLine) {
    frmAbout box(false, QString(), QString(), ProgramFileDated(QDate(2025, 1, 1)));
    const QStringList lines = LabelText(box, "lblDescription").split('\n');
    // address, phone, web; then three lines for each of two more offices,
    // each after a blank line; then the maker and the year
    ASSERT_EQ(lines.size(), 13);
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_TRUE(lines[7].isEmpty());
    EXPECT_TRUE(lines[11].isEmpty());
    EXPECT_FALSE(lines[12].isEmpty());
}

TEST_F(AboutBox, OkClosesTheBox) {
    frmAbout box(false, QString(), QString(), ProgramFileDated(QDate(2025, 1, 1)));
    // A zero-delay timer fires only after exec has started its event loop, so the click lands on
    // the shown modal box.
    QTimer::singleShot(0, &box, [&box] {
        QTest::mouseClick(box.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
}

}  // namespace
