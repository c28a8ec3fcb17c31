#include "panels/CountFieldKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "panels/PointerSelection.h"

CountFieldKeys::CountFieldKeys(QLineEdit* box, OnKey onKey, OnLeave onLeave, OnEdit onEdit)
    : KeyHandler(box, std::move(onKey), std::move(onLeave)), onEdit_(std::move(onEdit)) {
    // The box reports edits before the change itself.
    connect(box, &QLineEdit::textEdited, this, [this] {
        if (!insertingKey_) {
            onEdit_();
        }
    });
}

// A character key is inserted here, as the box would insert it, so that its
// change is told from the operator's other edits.
bool CountFieldKeys::Key(QKeyEvent& event) {
    const auto code = KeyPressCode(event);
    if (!code) {
        return KeyHandler::Key(event);
    }
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint()) {
        return FeedKey(*code);
    }
    TypeCharacter(*code, text);
    return true;
}

void CountFieldKeys::TypeCommitted(const QString& text) {
    for (QChar c : text) {
        TypeCharacter(static_cast<std::int16_t>(c.unicode()), QString(c));
    }
}

void CountFieldKeys::TypeCharacter(std::int16_t code, const QString& text) {
    if (FeedKey(code) || !text.front().isPrint()) {
        return;
    }
    insertingKey_ = true;
    Box()->insert(text);
    insertingKey_ = false;
}

// The middle button pastes where it is released over the box; the box
// itself never pastes, so a release outside it pastes nothing.
bool CountFieldKeys::BoxEvent(QEvent& event) {
    const QMouseEvent* release = MiddleRelease(event);
    if (release == nullptr) {
        return false;
    }
    const QPoint at = release->position().toPoint();
    if (Box()->rect().contains(at)) {
        if (const auto selection = PointerSelection()) {
            Box()->deselect();
            Box()->setCursorPosition(Box()->cursorPositionAt(at));
            Box()->insert(*selection);
        }
    }
    return true;
}
