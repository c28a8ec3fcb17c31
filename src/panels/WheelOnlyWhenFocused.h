#pragma once

class QWidget;

// The mouse wheel changes a list of the panel only while that list has the
// focus, and never gives it the focus: a wheel turned over a list the
// operator has not clicked passes on to the window.
void WheelOnlyWhenFocused(QWidget* panel);
