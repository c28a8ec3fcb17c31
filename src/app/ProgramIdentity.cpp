/*
 * Supplies the two fixed identities, program and demo, and applies one of them: to the application
 * as its name, desktop entry and built-in icon, and to a window as its title.
 */
#include "app/ProgramIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

ProgramIdentity ProgramIdentity::Program() {
    return {QStringLiteral("Tavo900"), QStringLiteral("tavo900")};
}

ProgramIdentity ProgramIdentity::Demo() {
    return {QStringLiteral("Tavo900 demo"), QStringLiteral("tavo900-demo")};
}

void ProgramIdentity::ApplyToApplication() const {
    QGuiApplication::setApplicationName(Name);
    QGuiApplication::setDesktopFileName(DesktopEntry);
    // The icon file that the install puts in the icon theme, built in.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tavo900.svg")));
}

void ProgramIdentity::ApplyToWindow(QWidget& window) const {
    window.setWindowTitle(Name);
}
