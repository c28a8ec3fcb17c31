#include "panels/LabelledField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

void AddLabelledField(QGridLayout* grid, int row, int column, QLabel* label, QWidget* control) {
    if (label) {
        grid->addWidget(label, 2 * row, column);
    }
    grid->addWidget(control, 2 * row + 1, column);
}

void MakePlainEditable(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
}
