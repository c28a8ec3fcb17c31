#pragma once

#include "panels/KeyHandler.h"

class PanelEditState;
class QPoint;

// The key handler of a typed frequency field, whose entry is built from the
// keys alone. The handler is the only one to change the field's text:
// - every character typed or pasted (keyboard, middle button, the field's
//   own menu) goes to the panel's entry as its key would, and one the entry
//   leaves to the field is added at the end of the field's text, wherever
//   the caret or a selection is; Backspace takes off the last character;
// - a character typed or pasted while the whole text is selected begins a
//   new entry on an emptied field, dropping the one in progress unannounced;
// - Delete and Cut empty the field that way when the whole text is
//   selected, and do nothing otherwise;
// - of all other keys only caret moves, selection, Copy, Tab and the list's
//   own keys reach the field; the rest edit nothing (the window may still
//   take them), drops are refused, and the middle button pastes only when
//   released over the field; what an input method commits is typed as a
//   paste is;
// - the field shows at most the last kShownCharacters characters, so that a
//   paste of any size costs time in proportion to its length.
class TypedFieldKeys : public KeyHandler {
    Q_OBJECT
  public:
    static constexpr qsizetype kShownCharacters = 32;

    TypedFieldKeys(QWidget* field, PanelEditState& state, OnKey onKey, OnLeave onLeave);

  protected:
    bool Key(QKeyEvent& event) override;
    bool BoxEvent(QEvent& event) override;
    void TypeCommitted(const QString& text) override { Paste(text); }

  private:
    bool WholeTextSelected() const;
    void Paste(const QString& text);
    void Type(QStringView characters);
    void EmptyField();
    void ShowMenu(const QPoint& at);

    PanelEditState& editState_;
};
