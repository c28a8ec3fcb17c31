#include "panels/KeyHandler.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>
#include <initializer_list>

#include "panels/ParseKey.h"

namespace {

constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

QLineEdit* TextBox(QWidget* field) {
    if (auto* list = qobject_cast<QComboBox*>(field)) {
        return list->lineEdit();
    }
    return qobject_cast<QLineEdit*>(field);
}

}  // namespace

std::optional<std::int16_t> KeyPressCode(const QKeyEvent& event) {
    if ((event.modifiers() & kShortcutModifiers) != Qt::NoModifier) {
        return std::nullopt;
    }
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

bool ChangesText(const QKeyEvent& event) {
    for (QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (event.matches(edit)) {
            return true;
        }
    }
    return false;
}

KeyHandler::KeyHandler(QWidget* field, OnKey onKey, OnLeave onLeave)
    : QObject(field),
      field_(field),
      box_(TextBox(field)),
      onKey_(std::move(onKey)),
      onLeave_(std::move(onLeave)) {
    // An editable list keeps the focus itself and hands keys and focus
    // changes to its line edit directly, so watching the list sees them all
    // exactly once.
    field->installEventFilter(this);
    // The mouse, though, works on the list's line edit itself.
    if (box_ != nullptr && box_ != field) {
        box_->installEventFilter(this);
    }
}

bool KeyHandler::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && !onEdit_ && onKey_ && MousePaste(*event)) {
        return true;
    }
    if (watched != field_) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && onKey_) {
        return Key(*static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::FocusOut && onLeave_) {
        const auto& focusOut = *static_cast<QFocusEvent*>(event);
        if (focusOut.reason() == Qt::MenuBarFocusReason) {
            WatchLentFocus();
        } else if (LeavesTheField(focusOut)) {
            onLeave_();
        }
    }
    return QObject::eventFilter(watched, event);
}

// True discards the key.
bool KeyHandler::Key(const QKeyEvent& event) {
    if (onEdit_) {
        if (ChangesText(event)) {
            onEdit_();
        }
    } else if (event.matches(QKeySequence::Paste)) {
        TypeClipboard(QClipboard::Clipboard);
        return true;
    }
    if (const auto code = KeyPressCode(event)) {
        return onKey_(*code);
    }
    // An Alt letter that no menu took types nothing.
    const QString text = event.text();
    return (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier &&
           !text.isEmpty() && text.front().isPrint();
}

// The box pastes on its own with the middle button, from its context menu and
// by a drop. The first two are typed as a keyboard paste is; a drop is
// refused, as it moves text rather than pasting it.
bool KeyHandler::MousePaste(QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent&>(event).button() != Qt::MiddleButton ||
                !QApplication::clipboard()->supportsSelection()) {
                return false;
            }
            TypeClipboard(QClipboard::Selection);
            return true;
        case QEvent::ContextMenu:
            ShowContextMenu(static_cast<QContextMenuEvent&>(event));
            return true;
        case QEvent::DragEnter:
            event.ignore();
            return true;
        default:
            return false;
    }
}

// The box's own menu, whose Paste types the clipboard.
void KeyHandler::ShowContextMenu(const QContextMenuEvent& event) {
    QMenu* menu = box_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        // The Paste item is the one wired to the box's paste; Qt has wired it
        // by name and by member pointer in different versions.
        if (disconnect(action, SIGNAL(triggered()), box_, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, box_, &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this,
                    [this] { TypeClipboard(QClipboard::Clipboard); });
        }
    }
    menu->popup(event.globalPos());
}

// Each character goes to the key handler as its key would; the box takes
// those the handler leaves to it. The key that completes an entry ends the
// paste.
void KeyHandler::TypeClipboard(QClipboard::Mode mode) {
    if (box_ == nullptr) {
        return;
    }
    const QString pasted = QApplication::clipboard()->text(mode);
    for (QChar c : pasted) {
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        const auto code = lineEnd ? KeyCode::Enter : static_cast<std::int16_t>(c.unicode());
        if (onKey_(code)) {
            return;
        }
        if (c.isPrint()) {
            box_->insert(QString(c));
        }
    }
}

// A menu opened from the keyboard holds the focus in its menu bar and hands it
// back when it closes; the field is left only if the focus then goes to
// another control of the window.
void KeyHandler::WatchLentFocus() {
    if (lentFocus_) {
        return;
    }
    lentFocus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr || now->window() != field_->window() ||
            qobject_cast<QMenuBar*>(now) != nullptr) {
            return;
        }
        disconnect(lentFocus_);
        if (now != field_ && !field_->isAncestorOf(now)) {
            onLeave_();
        }
    });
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
