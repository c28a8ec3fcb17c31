#pragma once

#include <QString>
#include <optional>

// A program linked with this file reads the pointer selection from here
// instead of the window system's primary selection, which the offscreen
// platform does not have: the middle button then pastes `text`, or nothing
// for no text.
void SetPointerSelectionStandIn(std::optional<QString> text);
