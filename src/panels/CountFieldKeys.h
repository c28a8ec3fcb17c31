#pragma once

#include "panels/KeyHandler.h"

// The key handler of a count box, whose own text is the entry. Keys go to
// the panel, which may end the entry with them, and are then left to the box
// as usual; every change the operator makes to the text (keys, pastes from
// the keyboard, the mouse or the box's menu, drops, cut, delete, undo,
// redo) is reported through onEdit before the box's change notification.
class CountFieldKeys : public KeyHandler {
    Q_OBJECT
  public:
    using OnEdit = std::function<void()>;

    CountFieldKeys(QLineEdit* box, OnKey onKey, OnLeave onLeave, OnEdit onEdit);

  protected:
    bool BoxEvent(QEvent& event) override;
};
