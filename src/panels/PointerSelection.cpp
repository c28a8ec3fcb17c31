#include "panels/PointerSelection.h"

#include <QClipboard>
#include <QGuiApplication>

// This file holds PointerSelection alone: the tests link a definition of
// their own in its place.
std::optional<QString> PointerSelection() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        return clipboard->text(QClipboard::Selection);
    }
    return std::nullopt;
}
