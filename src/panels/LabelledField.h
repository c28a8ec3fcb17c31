#pragma once

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

// Places a label above its control in a grid whose rows come in pairs:
// field row r uses grid rows 2r (label) and 2r + 1 (control).
void AddLabelledField(QGridLayout* grid, int row, int column, QLabel* label, QWidget* control);

// An editable list that inserts nothing and completes nothing on its own:
// the panels decide what typed text means.
void MakePlainEditable(QComboBox* combo);
