#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>

#include "main_window/files/SettingsValues.h"

class frmTavo;

// What the exit puts into the default settings file of the block's unit
// lines.
struct UnitLinesEdit {
    // Lines that take the place of the file's lines of their keys, in the
    // block's order.
    QList<QByteArray> Put;
    // Keys whose lines go: the range of another monitor mode, the receiver
    // lines of another receiver type, the sample count of another data mode.
    QList<QByteArray> Removed;
    // Every unit line of the block was held.
    bool Whole = false;
};

struct HeldLine {
    QByteArray Text;
    bool Held = false;
};

// A line is held when the panels show the value that the unit's last read of
// it gave, and that read was valid. Lines that depend on one another go
// together: a mode line with the lines that only its mode has (the monitor
// mode with its range, the receiver type with its mode, step and attenuator,
// the data mode with its sample count). While the file's mode line reads as
// the block's, each of its lines goes in on its own; a mode line that differs
// goes in only with all of its lines held, and then takes the other modes'
// lines out, so that the file never holds one mode with another's lines.
UnitLinesEdit UnitLinesEditOf(const QList<HeldLine>& unitLines, const QByteArray& file);

// The block's unit lines for `values`, written in `locale` and each marked
// held or not against the unit's last reads, and what they make of `file`.
UnitLinesEdit UnitLinesAtExit(const SettingsValues& values, const frmTavo& link,
                              const QByteArray& file, const QLocale& locale);
