#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QFocusEvent;
class QKeyEvent;
class QString;
class QLineEdit;
class QMouseEvent;
class QWidget;

// The code a text box would report for a key press before inserting it, or
// nothing for keys that produce no character (arrows, Delete, Tab...) and for
// shortcuts: a key pressed with Ctrl, Alt or Meta held is not typed.
std::optional<std::int16_t> KeyPressCode(const QKeyEvent& event);

// The text box of a field: the field itself or an editable list's line edit.
QLineEdit* TextBoxOf(QWidget* field);

// Routes a field's key presses and focus loss to its panel: the key handler
// sees each key before the box inserts it and may discard it; the leave
// routine runs when the focus moves to another control of the window, also
// when it goes there by way of the menu bar. The field takes no input
// method, so that its keys reach it as keys whatever mode an input method is
// in; text an input method commits all the same goes to TypeCommitted.
class KeyHandler : public QObject {
    Q_OBJECT
  public:
    using OnKey = std::function<bool(std::int16_t key)>;  // true discards the key
    using OnLeave = std::function<void()>;

    KeyHandler(QWidget* field, OnKey onKey, OnLeave onLeave);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key press on the field; true discards it (an ignored one goes on to
    // the field's parents).
    virtual bool Key(QKeyEvent& event);
    // An event on the field's text box itself (the mouse works there); true
    // swallows it.
    virtual bool BoxEvent(QEvent& /*event*/) { return false; }
    // Text an input method committed to the field, its full-width forms
    // already turned into plain characters; dropped unless the field types it.
    virtual void TypeCommitted(const QString& /*text*/) {}
    // The event as a middle-button release, wherever it was released; null
    // for any other event.
    static const QMouseEvent* MiddleRelease(const QEvent& event);

    QWidget* Field() const { return field_; }
    QLineEdit* Box() const { return box_; }
    bool FeedKey(std::int16_t code) { return onKey_(code); }

  private:
    static bool LeavesTheField(const QFocusEvent& event);
    bool InputMethodEvent(QObject* watched, QEvent& event);
    void WatchLentFocus();

    QWidget* field_;
    QLineEdit* box_;
    OnKey onKey_;
    OnLeave onLeave_;
    QMetaObject::Connection lentFocus_;
};
