#pragma once

#include <QString>

class QWidget;

// What a desktop knows each program by: its name, which is also its window
// title and the name of its per-user data folder, and the desktop entry and
// icon that the install ships, so that a task bar shows the program's icon
// and matches its window to the entry.
struct ProgramIdentity {
    QString Name;
    QString DesktopEntry;

    static ProgramIdentity Program();
    // The demo's own name keeps it apart from the real program on a task bar
    // and keeps its settings in a folder of their own.
    static ProgramIdentity Demo();

    // Every window and dialog without an icon of its own shows the
    // application's icon.
    void ApplyToApplication() const;
    void ApplyToWindow(QWidget& window) const;
};
