#pragma once

#include <QString>
#include <random>

#include "unit_simulator/SimulatedUnit.h"

class frmDisplay;

// Changes made on the simulated unit's own front panel, and whether the
// window's panels show the unit's settings.
namespace FrontPanelChanges {

// Picks one change that the unit could make and applies it to `p`; returns
// its name.
QString Apply(std::mt19937& random, SimulatedUnit::Parameters& p);

// Empty when the panels show every setting of `p` that a read-back brings
// into them; otherwise the first that differs, unit value against panel value.
QString PanelDifference(frmDisplay& window, const SimulatedUnit::Parameters& p);

}  // namespace FrontPanelChanges
