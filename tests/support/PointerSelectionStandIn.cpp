#include "PointerSelectionStandIn.h"

#include "panels/PointerSelection.h"

namespace {

std::optional<QString>& StandIn() {
    static std::optional<QString> text;
    return text;
}

}  // namespace

// Linked as an object file, this definition is found before the panels
// library is searched, so the library's own is never taken.
std::optional<QString> PointerSelection() {
    return StandIn();
}

void SetPointerSelectionStandIn(std::optional<QString> text) {
    StandIn() = std::move(text);
}
