/*
 * Drives one application-wide override cursor through QGuiApplication, whose override cursors form
 * a stack; Set keeps that stack at most one entry deep and Current reads its top.
 */
#include "chart/ScreenPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace ScreenPointer {

void Set(std::optional<Qt::CursorShape> shape) {
    const QCursor* current = QGuiApplication::overrideCursor();
    if (!shape) {
        // Clearing pops every entry, so no stacked shape survives.
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
        return;
    }
    if (current == nullptr) {
        QGuiApplication::setOverrideCursor(QCursor(*shape));
    } else if (current->shape() != *shape) {
        QGuiApplication::changeOverrideCursor(QCursor(*shape));
    }
}

std::optional<Qt::CursorShape> Current() {
    const QCursor* current = QGuiApplication::overrideCursor();
    if (current == nullptr) {
        return std::nullopt;
    }
    return current->shape();
}

}  // namespace ScreenPointer
