#include "panels/KeyHandler.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "panels/ParseKey.h"

std::optional<std::int16_t> KeyPressCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return std::nullopt;
        case Qt::Key_Backspace:
            return KeyCode::Backspace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return KeyCode::Enter;
        case Qt::Key_Escape:
            return KeyCode::Escape;
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.front() == QChar(0x7F)) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(text.front().unicode());
}

KeyHandler::KeyHandler(QWidget* field, OnKey onKey, OnLeave onLeave)
    : QObject(field), onKey_(std::move(onKey)), onLeave_(std::move(onLeave)) {
    // An editable list keeps the focus itself and hands keys and focus
    // changes to its line edit directly, so watching the list sees them all
    // exactly once.
    field->installEventFilter(this);
}

bool KeyHandler::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && onKey_) {
        if (const auto code = KeyPressCode(*static_cast<QKeyEvent*>(event))) {
            return onKey_(*code);
        }
    } else if (event->type() == QEvent::FocusOut && onLeave_) {
        if (LeavesTheField(*static_cast<QFocusEvent*>(event))) {
            onLeave_();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool KeyHandler::LeavesTheField(const QFocusEvent& event) {
    // Opening a list's drop-down sends two focus-outs: one for the popup and
    // then, when the drop-down's rows take the focus, one with an ordinary
    // reason. Neither leaves the field, and switching to another window does
    // not either.
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        return false;
    }
    const QWidget* next = QApplication::focusWidget();
    return next == nullptr || next->window()->windowType() != Qt::Popup;
}
