#pragma once

#include <QString>
#include <optional>

// The text a middle-button click pastes: the window system's primary
// selection, or nothing where it has none. A platform without one (the
// offscreen platform the tests run on) can be given a stand-in.
std::optional<QString> PointerSelection();
void SetPointerSelectionStandIn(std::optional<QString> text);
