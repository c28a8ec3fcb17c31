#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QFocusEvent;
class QKeyEvent;
class QWidget;

// The code a text box would report for a key press before inserting it, or
// nothing for keys that produce no character (arrows, Delete, Tab...).
std::optional<std::int16_t> KeyPressCode(const QKeyEvent& event);

// Routes a field's key presses and focus loss to its panel: the key handler
// sees each key before the box inserts it and may discard it; the leave
// routine runs when the focus moves to another control of the window.
class KeyHandler : public QObject {
    Q_OBJECT
  public:
    using OnKey = std::function<bool(std::int16_t key)>;  // true discards the key
    using OnLeave = std::function<void()>;

    KeyHandler(QWidget* field, OnKey onKey, OnLeave onLeave);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static bool LeavesTheField(const QFocusEvent& event);

    OnKey onKey_;
    OnLeave onLeave_;
};
