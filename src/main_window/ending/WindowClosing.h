#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

// When and how the main window closes. A close carries its unload mode. The
// system's close (a logout, a shutdown, a termination signal, the session's
// Quit) tells the program to end at once, so that a settings file being
// loaded stops at its next line; the close itself follows from the event
// loop once start-up is over and no dialog's event loop has the window's
// parts in hand, open dialogs being ended as Cancel ends them.
class WindowClosing : public QObject {
    Q_OBJECT

  public:
    // Unload modes of the window's close request.
    static constexpr std::int16_t kUserClose = 0;
    static constexpr std::int16_t kProgramClose = 1;
    static constexpr std::int16_t kSystemEnding = 2;

    // `close` asks the window to close; it reads UnloadMode() meanwhile.
    // Until the window has unloaded, the session's Quit is the system's
    // close.
    explicit WindowClosing(std::function<void()> close, QObject* parent = nullptr);

    // Start-up is over: a system's close asked for meanwhile goes ahead.
    void StartUpDone();
    // The window has unloaded its parts; nothing closes it again.
    void SetUnloaded();
    bool Unloaded() const { return stage_ == Stage::Unloaded; }

    // The unload mode of the close under way; the user's close otherwise.
    std::int16_t UnloadMode() const { return mode_; }
    void CloseAs(std::int16_t mode);
    void CloseBySystem();
    // The program has been told to end: by the system's close, or by a
    // termination signal that the event loop has not yet read.
    bool EndRequested() const;

  private:
    enum class Stage {
        StartingUp,
        // Told to end while starting up: closes once start-up is over.
        StartingUpToEnd,
        Running,
        // Told to end: closes as soon as no dialog holds the window's parts.
        Ending,
        Unloaded,
    };

    void TryToClose();

    std::function<void()> close_;
    Stage stage_ = Stage::StartingUp;
    std::int16_t mode_ = kUserClose;
    QTimer retry_;
};
