#pragma once

#include "panels/KeyHandler.h"

// The key handler of a count box, whose own text is the entry. Keys go to
// the panel, which may end the entry with them, and are then left to the box
// as usual; a character the box inserts for its key is the box's own change.
// What an input method commits goes in character by character as keys do.
// Every other change the operator makes to the text (pastes from the
// keyboard, the mouse or the box's menu, drops, cut, delete, undo, redo) is
// reported through onEdit before the box's change notification.
class CountFieldKeys : public KeyHandler {
    Q_OBJECT
  public:
    using OnEdit = std::function<void()>;

    CountFieldKeys(QLineEdit* box, OnKey onKey, OnLeave onLeave, OnEdit onEdit);

  protected:
    bool Key(QKeyEvent& event) override;
    bool BoxEvent(QEvent& event) override;
    void TypeCommitted(const QString& text) override;

  private:
    // Feeds a character's key to the panel and, unless it is discarded,
    // inserts the key's text as the box would.
    void TypeCharacter(std::int16_t code, const QString& text);

    OnEdit onEdit_;
    bool insertingKey_ = false;
};
