#include <gtest/gtest.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "main_window/WindowPrompts.h"

namespace {

const QString kSettingsFilter = QStringLiteral("Tavo900 Settings (*.set)");
const QString kHistoryFilter = QStringLiteral("Tavo900 History (*.rec)");

// Plays the user's part against the real dialogs: each step waits for its
// kind of window to be the active modal one, then types a name and presses
// Enter, or answers a message box with a click. A window that no step
// expects is written down and closed with Escape.
class User : public QObject {
  public:
    User() {
        connect(&timer_, &QTimer::timeout, this, &User::Look);
        timer_.start(5);
    }

    void Types(const QString& name) { steps_.append({name, QMessageBox::NoButton}); }
    void Answers(QMessageBox::StandardButton button) { steps_.append({QString(), button}); }
    // Writes down the folder the dialog shows and the name it offers, then
    // cancels it.
    void NotesAndCancels() { steps_.append({QString(), QMessageBox::NoButton, true}); }

    bool Done() const { return steps_.isEmpty(); }
    // Drops the steps left when a dialog ended early.
    void Forget() { steps_.clear(); }
    // Each message box met: its title, a blank and its text.
    QStringList boxes;
    // Each dialog noted: its folder, a blank and its name.
    QStringList dialogs;
    QStringList unexpected;

  private:
    struct Step {
        QString Name;
        QMessageBox::StandardButton Button;
        bool Note = false;
    };

    // Acting from a queued call leaves the timer free to fire inside the
    // message box that the action opens.
    void Look() {
        QWidget* window = QApplication::activeModalWidget();
        if (busy_ || !window) {
            return;
        }
        busy_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, window = QPointer<QWidget>(window)] {
                busy_ = false;
                if (window && window->isVisible()) {
                    Act(window);
                }
            },
            Qt::QueuedConnection);
    }

    void Act(QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        auto* box = qobject_cast<QMessageBox*>(window);
        const Step* step = Done() ? nullptr : &steps_.first();
        auto* name =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (name && step && step->Note) {
            dialogs << dialog->directory().absolutePath() + ' ' + name->text();
            steps_.removeFirst();
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (name && step && step->Button == QMessageBox::NoButton) {
            // A user types where the focus is: once the dialog is active
            // again after a message box.
            if (!name->hasFocus() && ++waits_ < kLongestWait) {
                return;
            }
            waits_ = 0;
            name->setText(steps_.takeFirst().Name);
            QTest::keyClick(name, Qt::Key_Return);
        } else if (QAbstractButton* button = box && step ? box->button(step->Button) : nullptr) {
            boxes << box->windowTitle() + ' ' + box->text();
            steps_.removeFirst();
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            unexpected << window->windowTitle() + ' ' + (box ? box->text() : QString());
            QTest::keyClick(window, Qt::Key_Escape);
        }
    }

    // Ticks to wait for the file name to have the focus.
    static constexpr int kLongestWait = 2000;

    QTimer timer_;
    QList<Step> steps_;
    int waits_ = 0;
    bool busy_ = false;
};

class WindowPromptsTest : public ::testing::Test {
  protected:
    void TearDown() override { QFile::setPermissions(Path("locked"), kWritable | kSearchable); }

    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString Native(const QString& name) const { return QDir::toNativeSeparators(Path(name)); }

    void MakeFile(const QString& name, QFile::Permissions permissions) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }
    // A folder no one may write in, holding a file its owner may write.
    void MakeLockedFolder() {
        ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
        MakeFile("locked/open.set", kWritable);
        ASSERT_TRUE(QFile::setPermissions(Path("locked"), kReadOnly | kSearchable));
    }

    QString Save(const QString& filter = kSettingsFilter,
                 const QString& title = QStringLiteral("Save Settings")) {
        const QString path = prompts.GetSaveFileName(title, filter, folder.path());
        EXPECT_TRUE(user.Done());
        EXPECT_EQ(user.unexpected, QStringList());
        user.Forget();
        return path;
    }

    QString Created(const QString& name) const {
        return "Save Settings " + Native(name) + "\nThis file does not exist.\n\nCreate the file?";
    }

    static constexpr QFile::Permissions kReadOnly =
        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    static constexpr QFile::Permissions kWritable = kReadOnly | QFile::WriteOwner;
    static constexpr QFile::Permissions kSearchable =
        QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

    QTemporaryDir folder;
    QtWindowPrompts prompts;
    User user;
};

// No one may write these, so a run as root is refused alike.
TEST_F(WindowPromptsTest, saveRefusesWhatCannotBeWrittenAndStaysOpenForAnotherName) {
    MakeFile("ro.set", kReadOnly);
    MakeLockedFolder();
    const QString readOnly = "Save Settings " + Native("ro.set") +
                             "\nThis file is read-only.\nPlease choose another file name.";
    const QString locked = "Save Settings " + Native("locked") +
                           "\nThis folder is write-protected.\nPlease choose another folder.";
    const QString missing = "Save Settings " + Native("missing") +
                            "\nThis folder does not exist.\nPlease choose another folder.";
    // Two links that lead to each other: no file can be written under them,
    // so the dialog says why instead of offering to create one.
    ASSERT_EQ(::symlink("loop-back.set", QFile::encodeName(Path("loop.set")).constData()), 0);
    ASSERT_EQ(::symlink("loop.set", QFile::encodeName(Path("loop-back.set")).constData()), 0);
    const QString loop =
        "Save Settings " + Native("loop.set") +
        "\nThis name is a loop of symbolic links.\nPlease choose another file name.";
    struct Case {
        const char* typed;
        QString refusal;
    };
    const Case cases[] = {
        {"ro.set", readOnly},
        {"ro", readOnly},
        {"loop.set", loop},
        {"loop", loop},
        {"locked/new.set", locked},
        {"missing/new.set", missing},
        {"missing/deeper/new", "Save Settings " + Native("missing/deeper") +
                                   "\nThis folder does not exist.\nPlease choose another folder."},
    };
    for (const Case& c : cases) {
        user.boxes.clear();
        user.Types(c.typed);
        user.Answers(QMessageBox::Ok);
        user.Types("fine");
        user.Answers(QMessageBox::Yes);
        EXPECT_EQ(Save(), Path("fine.set")) << c.typed;
        EXPECT_EQ(user.boxes, QStringList({c.refusal, Created("fine.set")})) << c.typed;
    }
    EXPECT_FALSE(QFile::exists(Path("fine.set")));
    EXPECT_EQ(QFileInfo(Path("loop.set")).symLinkTarget(), Path("loop-back.set"));
}

TEST_F(WindowPromptsTest, writableFileIsReplacedAfterQtsOwnQuestionEvenInALockedFolder) {
    MakeFile("old.set", kWritable);
    MakeLockedFolder();
    for (const QString typed : {"old.set", "locked/open.set"}) {
        user.boxes.clear();
        user.Types(typed);
        user.Answers(QMessageBox::Yes);
        EXPECT_EQ(Save(), Path(typed));
        ASSERT_EQ(user.boxes.size(), 1);
        EXPECT_TRUE(user.boxes[0].contains("already exists")) << user.boxes[0].toStdString();
    }
}

TEST_F(WindowPromptsTest, noToCreatingTheFileReturnsToTheDialogForAnotherName) {
    user.Types("first");
    user.Answers(QMessageBox::No);
    user.Types("second");
    user.Answers(QMessageBox::Yes);
    EXPECT_EQ(Save(), Path("second.set"));
    EXPECT_EQ(user.boxes, QStringList({Created("first.set"), Created("second.set")}));

    // Cancel still ends the command.
    user.Types("third");
    user.Answers(QMessageBox::No);
    EXPECT_EQ(prompts.GetSaveFileName("Save Settings", kSettingsFilter, folder.path()), "");
    EXPECT_EQ(user.unexpected.size(), 1);
}

TEST_F(WindowPromptsTest, nameTypedWithoutExtensionGetsTheFiltersOwn) {
    struct Case {
        QString filter;
        const char* typed;
        const char* chosen;
    };
    const Case cases[] = {
        {kHistoryFilter, "demo1", "demo1.rec"},
        {kSettingsFilter, "demo1", "demo1.set"},
        {kHistoryFilter, "demo1.txt", "demo1.txt"},
    };
    for (const Case& c : cases) {
        user.Types(c.typed);
        user.Answers(QMessageBox::Yes);
        EXPECT_EQ(Save(c.filter, "Record to file"), Path(c.chosen)) << c.typed;
    }
}

// The first dialog of a run opens in the folder it is given; every later one
// in the folder of the file chosen last, whichever dialog chose it, and with
// that file's name. A cancelled dialog leaves the choice as it was.
TEST_F(WindowPromptsTest, eachDialogOpensWhereTheLastChosenFileIs) {
    ASSERT_TRUE(QDir(folder.path()).mkpath("saved"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("played"));
    MakeFile("played/old.rec", kWritable);
    const QString given = folder.path();

    user.NotesAndCancels();
    EXPECT_EQ(prompts.GetOpenFileName("Load Settings", kSettingsFilter, given), "");
    user.Types("saved/new");
    user.Answers(QMessageBox::Yes);
    EXPECT_EQ(Save(), Path("saved/new.set"));
    user.NotesAndCancels();
    EXPECT_EQ(prompts.GetOpenFileName("History playback", kHistoryFilter, given), "");
    user.Types(Path("played/old.rec"));
    EXPECT_EQ(prompts.GetOpenFileName("History playback", kHistoryFilter, given),
              Path("played/old.rec"));
    user.NotesAndCancels();
    EXPECT_EQ(Save(), "");

    // A folder removed since leaves the dialog in the one it is given.
    ASSERT_TRUE(QDir(Path("played")).removeRecursively());
    user.NotesAndCancels();
    EXPECT_EQ(Save(), "");

    EXPECT_EQ(user.dialogs, QStringList({given + ' ', Path("saved") + " new.set",
                                         Path("played") + " old.rec", given + ' '}));
    EXPECT_EQ(user.unexpected, QStringList());
}

// The exit question as the operator meets it: OK and Cancel, the
// exclamation icon, Cancel as the default button, so that Enter keeps the
// recording going, and Escape as Cancel.
TEST(ExitQuestion, enterAndEscapeCancelAndOnlyOkConfirms) {
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        bool confirmed;
    };
    const Case cases[] = {
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"OK",
         [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); },
         true},
    };
    QtWindowPrompts prompts;
    for (const Case& c : cases) {
        QStringList seen;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            look.stop();
            seen << box->windowTitle() << box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                      box->button(QMessageBox::Cancel));
            c.answer(*box);
        });
        look.start(5);
        EXPECT_EQ(prompts.AskOkCancel("Exit Tavo900?", "Still recording."), c.confirmed) << c.name;
        EXPECT_EQ(seen, QStringList({"Exit Tavo900?", "Still recording."})) << c.name;
    }
}

}  // namespace
