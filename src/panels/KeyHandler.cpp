#include "panels/KeyHandler.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

#include "panels/ParseKey.h"

namespace {

constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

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

QLineEdit* TextBoxOf(QWidget* field) {
    if (auto* list = qobject_cast<QComboBox*>(field)) {
        return list->lineEdit();
    }
    return qobject_cast<QLineEdit*>(field);
}

KeyHandler::KeyHandler(QWidget* field, OnKey onKey, OnLeave onLeave)
    : QObject(field),
      field_(field),
      box_(TextBoxOf(field)),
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
    for (QWidget* w : {field, static_cast<QWidget*>(box_)}) {
        if (w != nullptr) {
            w->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
    }
}

bool KeyHandler::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == field_ || watched == box_) && InputMethodEvent(watched, *event)) {
        return true;
    }
    if (watched == box_ && BoxEvent(*event)) {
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

bool KeyHandler::Key(QKeyEvent& event) {
    if (const auto code = KeyPressCode(event)) {
        return onKey_(*code);
    }
    // An Alt letter that no menu took types nothing.
    const QString text = event.text();
    return (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier &&
           !text.isEmpty() && text.front().isPrint();
}

// An input method is offered every key before the window sees it, and takes
// it when the focus object says it accepts input methods; a line edit says
// so whatever its attributes, so the field answers for it. What an input
// method commits all the same is typed; its composing text is not shown.
bool KeyHandler::InputMethodEvent(QObject* watched, QEvent& event) {
    if (event.type() == QEvent::InputMethodQuery) {
        auto& query = static_cast<QInputMethodQueryEvent&>(event);
        const auto* widget = static_cast<const QWidget*>(watched);
        for (unsigned bit = 1; bit != 0; bit <<= 1U) {
            if ((query.queries() & bit) != 0) {
                const auto asked = static_cast<Qt::InputMethodQuery>(bit);
                query.setValue(asked, asked == Qt::ImEnabled ? QVariant(false)
                                                             : widget->inputMethodQuery(asked));
            }
        }
        query.accept();
        return true;
    }
    if (event.type() == QEvent::InputMethod) {
        const QString committed = static_cast<QInputMethodEvent&>(event).commitString();
        if (!committed.isEmpty()) {
            TypeCommitted(committed.normalized(QString::NormalizationForm_KC));
        }
        return true;
    }
    return false;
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

const QMouseEvent* KeyHandler::MiddleRelease(const QEvent& event) {
    if (event.type() != QEvent::MouseButtonRelease) {
        return nullptr;
    }
    const auto& release = static_cast<const QMouseEvent&>(event);
    return release.button() == Qt::MiddleButton ? &release : nullptr;
}
