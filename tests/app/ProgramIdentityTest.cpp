#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/DemoProgram.h"
#include "app/ProgramWindow.h"
#include "main_window/frmDisplay.h"

namespace {

// The lines of the desktop entry that the install ships under this name.
QStringList DesktopEntryLines(const QString& entry) {
    QFile file(QStringLiteral(TAVO_DATA_DIR "/") + entry + QStringLiteral(".desktop"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The icon as a desktop would get it: drawn at the size asked for, in the
// artwork's own colours (its dark face at the top left).
void ExpectProgramIcon(const QIcon& icon) {
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0x10, 0x18, 0x20));
}

// A program's start as its main makes it, up to the window's start-up (which
// would scan the system's serial ports).
class StartedProgram {
  public:
    virtual ~StartedProgram() = default;
    virtual ProgramWindow& Program() = 0;
};

class RealProgram final : public StartedProgram {
  public:
    ProgramWindow& Program() override { return *program_; }

  private:
    std::unique_ptr<ProgramWindow> program_ = ProgramWindow::Program();
};

class Demo final : public StartedProgram {
  public:
    ProgramWindow& Program() override { return demo_.Program(); }

  private:
    DemoProgram demo_;
};

struct Identities {
    const char* name;
    std::function<std::unique_ptr<StartedProgram>()> start;
    QString title;
    QString entry;
};

void PrintTo(const Identities& c, std::ostream* os) {
    *os << c.name;
}

class ProgramIdentityOfWindow : public ::testing::TestWithParam<Identities> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data_.isValid());
        // The data folder goes to a temporary one.
        qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
    }
    void TearDown() override {
        QGuiApplication::setWindowIcon(QIcon());
        QGuiApplication::setDesktopFileName(QString());
        QGuiApplication::setApplicationName(QString());
        qunsetenv("XDG_DATA_HOME");
    }

    QTemporaryDir data_;
};

TEST_P(ProgramIdentityOfWindow, windowAndDialogsCarryTheInstalledIconEntryAndTitle) {
    const Identities& c = GetParam();
    const std::unique_ptr<StartedProgram> started = c.start();
    frmDisplay& window = started->Program().Window();

    EXPECT_EQ(window.windowTitle(), c.title);
    EXPECT_EQ(QGuiApplication::desktopFileName(), c.entry);
    EXPECT_EQ(QGuiApplication::applicationName(), c.title);
    // The program's name names its data folder.
    EXPECT_EQ(started->Program().Folder(), QDir(data_.path()).filePath(c.title));
    EXPECT_TRUE(QDir(started->Program().Folder()).exists());

    // The entry the window names is the one installed, with the icon that
    // the window shows.
    const QStringList lines = DesktopEntryLines(c.entry);
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=") + c.title)) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=tavo900")));

    // The platform window is what the window manager reads the icon from.
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    ExpectProgramIcon(window.windowHandle()->icon());
    ExpectProgramIcon(window.windowIcon());

    // A dialog, as the operator opens it from the menu.
    bool dialogSeen = false;
    window.setModalRunner([&](QDialog& dialog) {
        dialogSeen = true;
        dialog.show();
        ASSERT_NE(dialog.windowHandle(), nullptr);
        ExpectProgramIcon(dialog.windowHandle()->icon());
        dialog.hide();
    });
    window.mnuSettingsComms->trigger();
    EXPECT_TRUE(dialogSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramIdentityOfWindow,
    ::testing::Values(Identities{"program",
                                 [] { return std::unique_ptr<StartedProgram>(new RealProgram); },
                                 "Tavo900", "tavo900"},
                      Identities{"demo", [] { return std::unique_ptr<StartedProgram>(new Demo); },
                                 "Tavo900 demo", "tavo900-demo"}),
    [](const ::testing::TestParamInfo<Identities>& info) { return info.param.name; });

}  // namespace
