#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "TestClock.h"
#include "main_window/WindowPrompts.h"
#include "main_window/frmDisplay.h"
#include "unit_link/MessageSink.h"
#include "unit_link/PortTable.h"
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/Clock.h"

// Answers the window's questions and file dialogs from lists the test fills;
// an empty list answers Cancel.
class ScriptedPrompts final : public WindowPrompts {
  public:
    bool AskOkCancel(const QString& title, const QString& text) override {
        Questions << title + QStringLiteral("|") + text;
        return OkCancelAnswers.isEmpty() ? false : OkCancelAnswers.takeFirst();
    }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override {
        return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst();
    }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override {
        return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
    }

    QList<bool> OkCancelAnswers;
    QStringList OpenAnswers;
    QStringList SaveAnswers;
    QStringList Questions;
};

class RecordedMessages final : public MessageSink {
  public:
    void ShowMessage(const QString& title, const QString& text) override {
        Shown << title + QStringLiteral("|") + text;
    }
    QStringList Shown;
};

// The harness's clock as the window sees it: the test clock, which first
// runs OnPause, when set, at each of the window's pauses.
class HookedClock final : public Clock {
  public:
    explicit HookedClock(TestClock& clock) : clock_(clock) {}
    QDateTime Now() const override { return clock_.Now(); }
    void SleepFor(double seconds) override {
        if (OnPause) {
            OnPause();
        }
        clock_.SleepFor(seconds);
    }
    std::function<void()> OnPause;

  private:
    TestClock& clock_;
};

// The real main window built from test parts: pseudo-terminal ports, a test
// clock, scripted answers and a temporary program folder. Modal dialogs are
// handed to OnModal instead of being run.
struct WindowHarness {
    WindowHarness() : clock(QDateTime(QDate(2026, 5, 6), QTime(12, 0, 0, 200))) {}

    void Build(const PortTable& ports) {
        window = std::make_unique<frmDisplay>(WindowServices{
            ports, hookedClock, messages, prompts, programFolder.value_or(folder.path())});
        window->setModalRunner([this](QDialog& dialog) {
            if (OnModal) {
                OnModal(dialog);
            }
        });
    }
    void Start(const PortTable& ports) {
        Build(ports);
        window->Form_Load();
    }
    // One tick of the poll timer at the given time of day.
    void TickAt(double secondsOfDay) {
        clock.SetSecondsOfDay(secondsOfDay);
        window->Timer1_Timer();
    }
    QString DefaultSettingsPath() const { return folder.filePath(QStringLiteral("Tavo900.set")); }

    TestClock clock;
    HookedClock hookedClock{clock};
    ScriptedPrompts prompts;
    RecordedMessages messages;
    QTemporaryDir folder;
    // In place of `folder`, where set.
    std::optional<QString> programFolder;
    std::function<void(QDialog&)> OnModal;
    std::unique_ptr<frmDisplay> window;
};

inline PortTable PortsWith(std::initializer_list<std::pair<int, QString>> entries) {
    PortTable ports;
    for (const auto& [port, path] : entries) {
        ports.SetPath(port, path);
    }
    return ports;
}
