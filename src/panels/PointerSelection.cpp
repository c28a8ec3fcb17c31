#include "panels/PointerSelection.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

std::optional<QString>& StandIn() {
    static std::optional<QString> text;
    return text;
}

}  // namespace

std::optional<QString> PointerSelection() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        return clipboard->text(QClipboard::Selection);
    }
    return StandIn();
}

void SetPointerSelectionStandIn(std::optional<QString> text) {
    StandIn() = std::move(text);
}
