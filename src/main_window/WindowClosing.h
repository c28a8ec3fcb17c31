#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

// When and how the main window closes. A close carries its unload mode; the
// system's close (a logout, a shutdown, a termination signal) waits until
// start-up is over and no dialog's event loop has the window's parts in hand,
// ending open dialogs as Cancel ends them and trying again shortly after.
class WindowClosing : public QObject {
    Q_OBJECT

  public:
    static constexpr std::int16_t kUserClose = 0;
    static constexpr std::int16_t kProgramClose = 1;
    static constexpr std::int16_t kSystemEnding = 2;

    // `close` asks the window to close; it reads UnloadMode() meanwhile.
    explicit WindowClosing(std::function<void()> close, QObject* parent = nullptr);

    void StartUpDone() { loaded_ = true; }
    // The window has unloaded its parts; nothing closes it again.
    void SetUnloaded() { unloaded_ = true; }
    bool Unloaded() const { return unloaded_; }

    // The unload mode of the close under way; the user's close otherwise.
    std::int16_t UnloadMode() const { return mode_; }
    void CloseAs(std::int16_t mode);
    void CloseBySystem();

  private:
    std::function<void()> close_;
    bool loaded_ = false;
    bool unloaded_ = false;
    std::int16_t mode_ = kUserClose;
    QTimer retry_;
};
