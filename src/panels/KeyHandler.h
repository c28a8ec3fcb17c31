#pragma once

#include <QClipboard>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The code a text box would report for a key press before inserting it, or
// nothing for keys that produce no character (arrows, Delete, Tab...) and for
// shortcuts: a key pressed with Ctrl, Alt or Meta held is not typed.
std::optional<std::int16_t> KeyPressCode(const QKeyEvent& event);

// Whether the key is an editing shortcut that changes a box's text: paste,
// cut, undo, redo, or the deletion of a word or line.
bool ChangesText(const QKeyEvent& event);

// Routes a field's key presses and focus loss to its panel: the key handler
// sees each key before the box inserts it and may discard it; the leave
// routine runs when the focus moves to another control of the window.
// A paste into the field, from the keyboard or the mouse, goes through the key
// handler character by character, as if typed, unless the field's own text is
// the entry (see setOnEdit).
class KeyHandler : public QObject {
    Q_OBJECT
  public:
    using OnKey = std::function<bool(std::int16_t key)>;  // true discards the key
    using OnLeave = std::function<void()>;
    using OnEdit = std::function<void()>;

    KeyHandler(QWidget* field, OnKey onKey, OnLeave onLeave);

    // For a field whose own text is the entry: an editing shortcut that
    // changes the text is reported here first and then done by the field as
    // usual, pastes included.
    void setOnEdit(OnEdit onEdit) { onEdit_ = std::move(onEdit); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static bool LeavesTheField(const QFocusEvent& event);
    void WatchLentFocus();
    bool Key(const QKeyEvent& event);
    bool MousePaste(QEvent& event);
    void ShowContextMenu(const QContextMenuEvent& event);
    void TypeClipboard(QClipboard::Mode mode);

    QWidget* field_;
    QLineEdit* box_;
    OnKey onKey_;
    OnLeave onLeave_;
    OnEdit onEdit_;
    QMetaObject::Connection lentFocus_;
};
