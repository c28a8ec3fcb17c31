#pragma once

#include "main_window/files/SettingsValues.h"

class frmTavo;

// Whether the default settings file may be replaced at exit: every unit value
// that a settings block of these values holds was given by the unit's last
// read of that value, and that read was valid. Otherwise the panels may hold
// built-in or failure values, and the file keeps what the last good run saved
// until the value reads well again.
bool UnitValuesHeld(const SettingsValues& values, const frmTavo& link);
