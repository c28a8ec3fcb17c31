#pragma once

class QComboBox;
class QGridLayout;
class QLabel;
class QString;
class QWidget;

// Places a label above its control in a grid whose rows come in pairs:
// field row r uses grid rows 2r (label) and 2r + 1 (control). A field may
// span several columns.
void AddLabelledField(QGridLayout* grid, int row, int column, QLabel* label, QWidget* control,
                      int columnSpan = 1);

// An editable list that inserts, completes and picks nothing on its own:
// the panels decide what typed text means. Made so before the panel's next
// control is: the list's text part then follows the list in the Tab chain,
// where Shift+Tab, which takes the last field before the focus, finds it
// together with its list.
void MakePlainEditable(QComboBox* combo);

// The panels sit in small fixed places of the main window: a grid for such a
// panel, with thin margins and gaps and its fields packed to the top.
QGridLayout* CompactGrid(QWidget* panel);

// Gives each list the panel holds a narrow drop-down arrow and little room
// around its text; the style lives as long as the panel, so it is made once
// the lists exist.
void MakeListsCompact(QWidget* panel);

// Keeps a control wide enough to show sample whole, in whatever font and
// style the control has at the time.
void FitToText(QWidget* control, const QString& sample);
