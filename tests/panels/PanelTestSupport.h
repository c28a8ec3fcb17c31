#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <iomanip>
#include <ostream>
#include <string>

#include "utilities/FrequencyHz.h"

class QComboBox;
class QWidget;

namespace PanelTest {

// Sends each character as a real key press to the widget: '\r' is Enter,
// '\b' Backspace, '\x1b' Escape, anything else the key of that character.
void Type(QWidget* widget, const QString& keys);

// The keys of Type as a test case's name: "12.5\r" is 12Point5Enter.
std::string KeysName(const char* keys);

// Picks a row of a list the way the operator does: opens the popup and clicks
// the row.
void PickRow(QComboBox* list, int row);

// Shows the window and waits until it is active, so focus changes arrive.
void ShowActive(QWidget* window);

// Moves the focus from wherever it is to the given widget with a mouse click.
void ClickInto(QWidget* widget);

// Opens a list's drop-down as the operator does and waits until it shows.
enum class Opening { ArrowClick, AltDown };
void OpenDropDown(QComboBox* list, Opening how);
inline void PrintTo(Opening how, std::ostream* os) {
    *os << (how == Opening::ArrowClick ? "ArrowClick" : "AltDown");
}

// Clicks a row of the open drop-down. The pointer travels onto the row
// first, as a hand does: a release right after the click that opened the
// drop-down is taken for the end of that click.
void ClickRow(QComboBox* list, int row);

// Turns the mouse wheel by whole notches (positive: away from the user) with
// the pointer over the middle of the widget. The wheel reaches the control
// under the pointer and then its parents in turn while nobody accepts it, as
// one from the window system does.
void TurnWheel(QWidget* over, int notches);

// The reasons of the focus-out events a widget receives.
class FocusOutReasons : public QObject {
  public:
    explicit FocusOutReasons(QWidget* watched);
    QList<Qt::FocusReason> reasons;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace PanelTest

// Readable frequencies in failure messages.
inline void PrintTo(const FrequencyHz& f, std::ostream* os) {
    *os << std::fixed << std::setprecision(4) << f.Hz() << " Hz";
}
