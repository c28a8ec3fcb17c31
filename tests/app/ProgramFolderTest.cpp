// Where the default settings file lives: decided once, from XDG_DATA_HOME, a
// home folder that is an absolute path, not the root and there, or else
// nowhere, said once on standard error.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "WindowHarness.h"
#include "app/ProgramFolder.h"
#include "main_window/dialogs/frmDisplaySettings.h"

namespace {

// One folder-choice case; database is the user database's home, with nullopt meaning the database
// names none.
struct FolderCase {
    const char* name;
    // "<tmp>" stands for an existing folder.
    const char* home;
    std::optional<const char*> database;
    const char* xdg;
    // The folder under "<tmp>", or none.
    std::optional<const char*> folder;
    // Part of the reason when there is none.
    const char* why;
};

// Lets gtest name a case by its name in test output instead of printing its bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramFolderChoice : public ::testing::TestWithParam<FolderCase> {
  protected:
    // Puts the temporary folder's path in place of each "<tmp>", so a case can name a folder that
    // exists.
    QString Filled(const char* text) const {
        return QString::fromUtf8(text).replace(QStringLiteral("<tmp>"), tmp.path());
    }
    // Made afresh for each test, so every case gets its own existing folder.
    QTemporaryDir tmp;
};

TEST_P(ProgramFolderChoice, isAnAbsoluteFolderBelowAHomeOrNone) {
    const FolderCase& c = GetParam();
    // Fields are HOME, user-database home, XDG_DATA_HOME; the database home stays unset unless the
    // case gives one.
    HomeSources sources{Filled(c.home), std::nullopt, Filled(c.xdg)};
    if (c.database) {
        sources.DatabaseHome = Filled(*c.database);
    }
    // The leading :: picks the result type over the test fixture of the same name declared here.
    const ::ProgramFolderChoice choice = ChooseProgramFolder(sources, QStringLiteral("Tavo900"));
    if (c.folder) {
        EXPECT_EQ(choice.Folder, Filled(*c.folder));
        EXPECT_TRUE(choice.WhyNone.isEmpty());
    } else {
        // With no folder, the reason only has to contain the case's phrase, e.g. "root folder" for
        // a HOME of "/" or "//".
        EXPECT_TRUE(choice.Folder.isEmpty()) << choice.Folder.toStdString();
        EXPECT_TRUE(choice.WhyNone.contains(QLatin1String(c.why))) << choice.WhyNone.toStdString();
    }
}

// A trailing slash gives the same folder as none, "//" still counts as the root, and a relative
// XDG_DATA_HOME is passed over for the home's .local/share.
INSTANTIATE_TEST_SUITE_P(
    Homes, ProgramFolderChoice,
    ::testing::Values(
        FolderCase{"Home", "<tmp>", std::nullopt, "", "<tmp>/.local/share/Tavo900", ""},
        FolderCase{"HomeWithTrailingSlash", "<tmp>/", std::nullopt, "",
                   "<tmp>/.local/share/Tavo900", ""},
        FolderCase{"XdgDataHome", "/", std::nullopt, "<tmp>/data", "<tmp>/data/Tavo900", ""},
        FolderCase{"RelativeXdgDataHomeIgnored", "<tmp>", std::nullopt, "data",
                   "<tmp>/.local/share/Tavo900", ""},
        FolderCase{"HomeIsTheRoot", "/", std::nullopt, "", std::nullopt, "root folder"},
        FolderCase{"HomeIsTheRootTwice", "//", std::nullopt, "", std::nullopt, "root folder"},
        FolderCase{"HomeRelative", "relhome", std::nullopt, "", std::nullopt, "not an absolute"},
        FolderCase{"HomeMissing", "<tmp>/missing", std::nullopt, "", std::nullopt, "no folder"},
        FolderCase{"HomeFromTheUserDatabase", "", "<tmp>", "", "<tmp>/.local/share/Tavo900", ""},
        FolderCase{"UserDatabaseHomeIsTheRoot", "", "/", "", std::nullopt,
                   "user database's home \"/\" is the root folder"},
        FolderCase{"UserDatabaseHomeRelative", "", "home", "", std::nullopt, "not an absolute"},
        FolderCase{"NoHomeAnywhere", "", std::nullopt, "", std::nullopt,
                   "HOME is not set and the user database names none"}),
    [](const auto& info) { return std::string(info.param.name); });

// HomeToSet is filled only when HOME is empty and the database home is usable; a root database
// home, or a HOME already given, leaves it empty.
TEST(ProgramFolderChoice, setsHomeOnlyFromAUsableDatabaseHome) {
    QTemporaryDir home;
    EXPECT_EQ(ChooseProgramFolder({"", home.path(), ""}, "Tavo900").HomeToSet, home.path());
    EXPECT_TRUE(ChooseProgramFolder({"", QStringLiteral("/"), ""}, "Tavo900").HomeToSet.isEmpty());
    EXPECT_TRUE(ChooseProgramFolder({home.path(), home.path(), ""}, "Tavo900").HomeToSet.isEmpty());
}

// Without HOME, the home folder is the one the user database names, and
// HOME says so for the rest of the program.
TEST(ProgramFolder, withoutHomeComesFromTheUserDatabase) {
    // The expected home is the running user's own database entry, so the test needs one.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    QTemporaryDir data;
    // HOME is saved and put back before any expectation runs, so a failure cannot leave it unset
    // for later tests.
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    // The application name becomes the folder's last part, as the final checks show.
    QCoreApplication::setApplicationName(QStringLiteral("Tavo900 folder test"));

    const QString folder = ProgramFolder();
    const QByteArray found = qgetenv("HOME");
    qputenv("HOME", home);
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(found, QByteArray(user->pw_dir));
    EXPECT_EQ(folder, QDir(data.path()).filePath(QStringLiteral("Tavo900 folder test")));
    EXPECT_TRUE(QDir(folder).exists());
}

// A HOME that cannot hold the folder: the program says so once, and a
// display change at exit leaves no file anywhere, not in the folder it was
// started from either.
class UnusableHome : public ::testing::TestWithParam<const char*> {
  protected:
    // Each test runs from the empty work folder, so a settings file written by a relative name
    // would show there.
    void SetUp() override {
        savedHome_ = qgetenv("HOME");
        savedXdg_ = qgetenv("XDG_DATA_HOME");
        savedFolder_ = QDir::currentPath();
        // A failed ASSERT here skips the test body, but TearDown still runs and restores the saved
        // folder.
        ASSERT_TRUE(QDir::setCurrent(work.path()));
        qunsetenv("XDG_DATA_HOME");
        QCoreApplication::setApplicationName(QStringLiteral("Tavo900 unusable home test"));
    }
    void TearDown() override {
        QDir::setCurrent(savedFolder_);
        qputenv("HOME", savedHome_);
        // A null saved value means XDG_DATA_HOME was unset before, so it is unset again rather
        // than set empty.
        if (savedXdg_.isNull()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedXdg_);
        }
    }

    QTemporaryDir work;

  private:
    QByteArray savedHome_;
    QByteArray savedXdg_;
    QString savedFolder_;
};

TEST_P(UnusableHome, keepsNoDefaultSettingsFileAndSaysSoOnce) {
    const QString home = QString::fromUtf8(GetParam()).replace("<work>", work.path());
    qputenv("HOME", QFile::encodeName(home));
    ::testing::internal::CaptureStderr();
    const QString folder = ProgramFolder();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(folder.isEmpty()) << folder.toStdString();
    // The phrase must appear exactly once in all of standard error captured during the call.
    EXPECT_EQ(QString::fromStdString(said).count(QLatin1String("no home folder")), 1) << said;

    WindowHarness h;
    h.programFolder = folder;
    h.Start(PortTable());
    // Each modal dialog opened from here on gets a click on the waterfall box in place of user
    // input, so the display settings change.
    h.OnModal = [&h](QDialog&) {
        QTest::mouseClick(h.window->DisplaySettings().findChild<QCheckBox*>("chkWaterfall"),
                          Qt::LeftButton);
    };
    h.window->mnuSettingsDisplay->trigger();
    ASSERT_TRUE(h.window->DisplaySettings().WaterfallEnable());
    h.window->close();
    ASSERT_FALSE(h.window->isVisible());

    // Nothing may appear in the working folder, below the given home's .local, or under
    // /.local/share for this name.
    EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_FALSE(QFileInfo::exists(QDir(home).filePath(".local")));
    EXPECT_FALSE(
        QFileInfo::exists(QStringLiteral("/.local/share/") + QCoreApplication::applicationName()));
}

// Gives each case a readable name; "<work>/missing" becomes Missing.
INSTANTIATE_TEST_SUITE_P(Homes, UnusableHome, ::testing::Values("/", "relhome", "<work>/missing"),
                         [](const auto& info) {
                             const std::string home = info.param;
                             return home == "/"         ? std::string("Root")
                                    : home == "relhome" ? std::string("Relative")
                                                        : std::string("Missing");
                         });

}  // namespace
