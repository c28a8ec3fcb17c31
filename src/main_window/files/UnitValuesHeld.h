#pragma once

#include "main_window/files/SettingsValues.h"

class frmTavo;

// Whether the default settings file may take the unit's lines at exit: every
// unit value that a settings block of these values holds is the value that
// the unit's last read of it gave, and that read was valid. Otherwise the
// panels may hold built-in, failure or played-back values, or values sent
// but never confirmed, and the file keeps the unit lines that the last good
// run saved.
bool UnitValuesHeld(const SettingsValues& values, const frmTavo& link);
