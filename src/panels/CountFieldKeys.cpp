#include "panels/CountFieldKeys.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "panels/PointerSelection.h"

CountFieldKeys::CountFieldKeys(QLineEdit* box, OnKey onKey, OnLeave onLeave, OnEdit onEdit)
    : KeyHandler(box, std::move(onKey), std::move(onLeave)) {
    // The box reports edits before the change itself.
    connect(box, &QLineEdit::textEdited, this, std::move(onEdit));
}

// The middle button pastes where it is released, as the box itself does
// where the window system has a selection.
bool CountFieldKeys::BoxEvent(QEvent& event) {
    if (event.type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto& release = static_cast<QMouseEvent&>(event);
    if (release.button() != Qt::MiddleButton || !Box()->rect().contains(release.pos())) {
        return false;
    }
    if (const auto selection = PointerSelection()) {
        Box()->deselect();
        Box()->setCursorPosition(Box()->cursorPositionAt(release.pos()));
        Box()->insert(*selection);
        return true;
    }
    return false;
}
