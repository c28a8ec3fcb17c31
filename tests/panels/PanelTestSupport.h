#pragma once

#include <QString>
#include <iomanip>
#include <ostream>

#include "utilities/FrequencyHz.h"

class QComboBox;
class QWidget;

namespace PanelTest {

// Sends each character as a real key press to the widget: '\r' is Enter,
// '\b' Backspace, '\x1b' Escape, anything else the key of that character.
void Type(QWidget* widget, const QString& keys);

// Picks a row of a list the way the operator does: opens the popup and clicks
// the row.
void PickRow(QComboBox* list, int row);

// Shows the window and waits until it is active, so focus changes arrive.
void ShowActive(QWidget* window);

// Moves the focus from wherever it is to the given widget with a mouse click.
void ClickInto(QWidget* widget);

}  // namespace PanelTest

// Readable frequencies in failure messages.
inline void PrintTo(const FrequencyHz& f, std::ostream* os) {
    *os << std::fixed << std::setprecision(4) << f.Hz() << " Hz";
}
