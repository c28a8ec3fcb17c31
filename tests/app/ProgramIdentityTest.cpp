#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QWindow>

#include "WindowHarness.h"
#include "app/ProgramIdentity.h"
#include "unit_link/frmCommSettings.h"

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

struct Identities {
    const char* name;
    ProgramIdentity identity;
    QString title;
    QString entry;
};

void PrintTo(const Identities& c, std::ostream* os) {
    *os << c.name;
}

class ProgramIdentityOfWindow : public ::testing::TestWithParam<Identities> {
  protected:
    void TearDown() override {
        QGuiApplication::setWindowIcon(QIcon());
        QGuiApplication::setDesktopFileName(QString());
    }
};

TEST_P(ProgramIdentityOfWindow, windowAndDialogsCarryTheInstalledIconEntryAndTitle) {
    const Identities c = GetParam();
    c.identity.ApplyToApplication();
    WindowHarness h;
    h.Build(PortTable());
    c.identity.ApplyToWindow(*h.window);
    h.window->Form_Load();
    ASSERT_TRUE(h.window->isVisible());

    EXPECT_EQ(h.window->windowTitle(), c.title);
    EXPECT_EQ(QGuiApplication::desktopFileName(), c.entry);
    EXPECT_EQ(QGuiApplication::applicationName(), c.title);

    // The entry the window names is the one installed, with the icon that
    // the window shows.
    const QStringList lines = DesktopEntryLines(c.entry);
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=") + c.title)) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=tavo900")));

    // The platform window is what the window manager reads the icon from.
    ASSERT_NE(h.window->windowHandle(), nullptr);
    ExpectProgramIcon(h.window->windowHandle()->icon());
    ExpectProgramIcon(h.window->windowIcon());

    // A dialog, as the operator opens it from the menu.
    bool dialogSeen = false;
    h.OnModal = [&](QDialog& dialog) {
        dialogSeen = true;
        dialog.show();
        ASSERT_NE(dialog.windowHandle(), nullptr);
        ExpectProgramIcon(dialog.windowHandle()->icon());
        dialog.hide();
    };
    h.window->mnuSettingsComms->trigger();
    EXPECT_TRUE(dialogSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramIdentityOfWindow,
    ::testing::Values(Identities{"program", ProgramIdentity::Program(), "Tavo900", "tavo900"},
                      Identities{"demo", ProgramIdentity::Demo(), "Tavo900 demo", "tavo900-demo"}),
    [](const ::testing::TestParamInfo<Identities>& info) { return info.param.name; });

}  // namespace
