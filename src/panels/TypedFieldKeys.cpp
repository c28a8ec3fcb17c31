#include "panels/TypedFieldKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <initializer_list>

#include "panels/PanelEditState.h"
#include "panels/ParseKey.h"
#include "panels/PointerSelection.h"

namespace {

// Keys that leave the text as it is: caret moves, selection and Copy, and
// Tab and a list's own keys, which move the focus or pick a row.
bool LeavesTheTextAlone(const QKeyEvent& event) {
    for (QKeySequence::StandardKey key : {QKeySequence::MoveToNextChar,
                                          QKeySequence::MoveToPreviousChar,
                                          QKeySequence::MoveToNextWord,
                                          QKeySequence::MoveToPreviousWord,
                                          QKeySequence::MoveToStartOfLine,
                                          QKeySequence::MoveToEndOfLine,
                                          QKeySequence::MoveToStartOfBlock,
                                          QKeySequence::MoveToEndOfBlock,
                                          QKeySequence::MoveToStartOfDocument,
                                          QKeySequence::MoveToEndOfDocument,
                                          QKeySequence::SelectNextChar,
                                          QKeySequence::SelectPreviousChar,
                                          QKeySequence::SelectNextWord,
                                          QKeySequence::SelectPreviousWord,
                                          QKeySequence::SelectStartOfLine,
                                          QKeySequence::SelectEndOfLine,
                                          QKeySequence::SelectStartOfBlock,
                                          QKeySequence::SelectEndOfBlock,
                                          QKeySequence::SelectStartOfDocument,
                                          QKeySequence::SelectEndOfDocument,
                                          QKeySequence::SelectAll,
                                          QKeySequence::Deselect,
                                          QKeySequence::Copy}) {
        if (event.matches(key)) {
            return true;
        }
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            return modifiers == Qt::NoModifier || modifiers == Qt::AltModifier;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_F4:
            return modifiers == Qt::NoModifier;
        default:
            return false;
    }
}

// A menu entry with its shortcut shown as the desktop writes it.
QAction* AddItem(QMenu* menu, const QString& text, QKeySequence::StandardKey key) {
    return menu->addAction(text + QLatin1Char('\t') +
                           QKeySequence(key).toString(QKeySequence::NativeText));
}

}  // namespace

TypedFieldKeys::TypedFieldKeys(QWidget* field, PanelEditState& state, OnKey onKey, OnLeave onLeave)
    : KeyHandler(field, std::move(onKey), std::move(onLeave)), editState_(state) {
    // A drop would move text in past the entry.
    Box()->setAcceptDrops(false);
    Box()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Box(), &QWidget::customContextMenuRequested, this, &TypedFieldKeys::ShowMenu);
}

bool TypedFieldKeys::Key(QKeyEvent& event) {
    if (event.matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text());
        return true;
    }
    const bool cut = event.matches(QKeySequence::Cut);
    if (cut || event.matches(QKeySequence::Delete)) {
        if (WholeTextSelected()) {
            if (cut) {
                Box()->copy();
            }
            editState_.DropEntry();
            EmptyField();
        }
        return true;
    }
    if (const auto code = KeyPressCode(event)) {
        const QChar c(static_cast<char16_t>(*code));
        // Typing over the whole text replaces it, as in any text box.
        if ((c.isPrint() || *code == KeyCode::Backspace) && WholeTextSelected()) {
            editState_.DropEntry();
        }
        Type(QStringView(&c, 1));
        return true;
    }
    if (LeavesTheTextAlone(event)) {
        return false;
    }
    // Any other key edits nothing here; left unaccepted, it goes on to the
    // panel and the window as a key the field does not use.
    event.ignore();
    return true;
}

// The middle button pastes the pointer selection where it is released over
// the field, typed as a keyboard paste is; the field itself never pastes.
bool TypedFieldKeys::BoxEvent(QEvent& event) {
    const QMouseEvent* release = MiddleRelease(event);
    if (release == nullptr) {
        return false;
    }
    if (Box()->rect().contains(release->position().toPoint())) {
        if (const auto selection = PointerSelection()) {
            Paste(*selection);
        }
    }
    return true;
}

bool TypedFieldKeys::WholeTextSelected() const {
    return Box()->hasSelectedText() && Box()->selectionLength() == Box()->text().size();
}

void TypedFieldKeys::Paste(const QString& text) {
    if (WholeTextSelected()) {
        editState_.DropEntry();
    }
    Type(text);
}

// Each character goes to the entry as its key would. What the entry leaves
// to the field is gathered and shown once, so a long paste is laid out once.
// The key that completes an entry ends the typing: the field then shows the
// committed value. The field shows the entry's own text, whatever a write
// showed there meanwhile.
void TypedFieldKeys::Type(QStringView characters) {
    QString shown = editState_.Editing() ? editState_.TypedText() : QString();
    for (QChar c : characters) {
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        const auto code = lineEnd ? KeyCode::Enter : static_cast<std::int16_t>(c.unicode());
        // A key with no entry in progress begins one on an emptied field.
        if (!editState_.Editing()) {
            shown.clear();
        }
        if (FeedKey(code)) {
            return;
        }
        if (code == KeyCode::Backspace) {
            shown.chop(1);
        } else if (c.isPrint()) {
            shown += c;
            if (shown.size() > 2 * kShownCharacters) {
                shown.remove(0, shown.size() - kShownCharacters);
            }
        }
    }
    shown = shown.right(kShownCharacters);
    Box()->setText(shown);
    editState_.SetTypedText(std::move(shown));
}

void TypedFieldKeys::EmptyField() {
    Box()->setText(QString());
}

// The field's own menu: its Paste types the clipboard, and the edits the
// entry cannot follow are left out.
void TypedFieldKeys::ShowMenu(const QPoint& at) {
    auto* menu = new QMenu(Box());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = AddItem(menu, tr("&Copy"), QKeySequence::Copy);
    copy->setEnabled(Box()->hasSelectedText());
    connect(copy, &QAction::triggered, Box(), &QLineEdit::copy);
    QAction* paste = AddItem(menu, tr("&Paste"), QKeySequence::Paste);
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, this,
            [this] { Paste(QGuiApplication::clipboard()->text()); });
    menu->addSeparator();
    QAction* all = AddItem(menu, tr("Select All"), QKeySequence::SelectAll);
    all->setEnabled(!Box()->text().isEmpty());
    connect(all, &QAction::triggered, Box(), &QLineEdit::selectAll);
    menu->popup(Box()->mapToGlobal(at));
}
