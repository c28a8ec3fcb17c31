#pragma once

#include <QString>
#include <optional>

// The text a middle-button click pastes: the window system's primary
// selection, or nothing where it has none.
std::optional<QString> PointerSelection();
