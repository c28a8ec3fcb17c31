#pragma once

#include <Qt>
#include <optional>

// The application-wide pointer shape that replaces every control's own; no
// shape means each control shows its own. Kept at most one level deep.
namespace ScreenPointer {

void Set(std::optional<Qt::CursorShape> shape);
std::optional<Qt::CursorShape> Current();

}  // namespace ScreenPointer
