/*
 * Picks which unit-carried lines of a settings block go into a file at exit. UnitLinesAtExit
 * renders the block twice, from the panels' values and from the unit's last valid reads. It holds
 * a panel line only where the read of its value is valid and the same line is among the read
 * lines. UnitLinesEditOf then turns the held lines into lines to put and keys to remove. It treats
 * a mode line and the lines that depend on it as one group, so a changed mode is written only with
 * all of its group's lines.
 */
#include "main_window/files/UnitLinesAtExit.h"

#include <algorithm>
#include <optional>

#include "main_window/files/SettingsBlockWriter.h"
#include "main_window/files/SettingsLinesReplaced.h"
#include "unit_link/frmTavo.h"

namespace {

using UnitValue = frmTavo::UnitValue;

// The unit value a block line carries; nothing for the window's own lines
// and the block's frame.
std::optional<UnitValue> CarriedValue(const QByteArray& key) {
    struct Row {
        const char* key;
        UnitValue value;
    };
    // Start, Step and End all map to the channel data value, so the validity of that one read
    // decides all three lines.
    static constexpr Row kRows[] = {
        {"MonitorMode", UnitValue::TavoMonitorMode},
        {"Span", UnitValue::TavoSpan},
        {"Centre", UnitValue::TavoCentre},
        {"Start", UnitValue::TavoChData},
        {"Step", UnitValue::TavoChData},
        {"End", UnitValue::TavoChData},
        {"MarkerFrequency", UnitValue::TavoMarkerFreq},
        {"Receiver", UnitValue::RXType},
        {"RXMode", UnitValue::RXMode},
        {"RXStep", UnitValue::RXStep},
        {"RXAtten", UnitValue::RXAtten},
        {"RBW", UnitValue::TavoRBW},
        {"Amp", UnitValue::TavoAmp},
        {"DataMode", UnitValue::TavoDataMode},
        {"Samples", UnitValue::TavoSamples},
    };
    for (const Row& row : kRows) {
        // The whole key is compared byte for byte, so a difference in case or any extra character
        // gives no match.
        if (key == row.key) {
            return row.value;
        }
    }
    return std::nullopt;
}

struct Group {
    QByteArray Head;
    // Every line that some mode of the head has and another lacks.
    QList<QByteArray> Dependents;
};

const QList<Group>& Groups() {
    // A key listed as a dependent is never put on its own; it goes only with its head's group in
    // UnitLinesEditOf.
    static const QList<Group> kGroups{
        {"MonitorMode", {"Span", "Centre", "Start", "Step", "End", "MarkerFrequency"}},
        {"Receiver", {"RXMode", "RXStep", "RXAtten"}},
        {"DataMode", {"Samples"}},
    };
    return kGroups;
}

const Group* GroupWithDependent(const QByteArray& key) {
    for (const Group& group : Groups()) {
        if (group.Dependents.contains(key)) {
            return &group;
        }
    }
    return nullptr;
}

const Group* GroupWithHead(const QByteArray& key) {
    for (const Group& group : Groups()) {
        if (group.Head == key) {
            return &group;
        }
    }
    return nullptr;
}

// The block's lines of a value that carry unit values.
QList<QByteArray> UnitLines(const SettingsValues& values, const QLocale& locale) {
    QList<QByteArray> lines;
    // Only lines whose key carries a unit value are kept; the block's frame and the window's own
    // lines drop out here.
    for (const QString& line : SettingsBlockLines(values, false, locale)) {
        const QByteArray text = line.toLatin1();
        if (CarriedValue(SettingsLineKey(text))) {
            lines << text;
        }
    }
    return lines;
}

// The values with the unit's last valid reads in place of the panels'.
SettingsValues WithUnitReads(SettingsValues v, const frmTavo::UnitValues& read) {
    v.MonitorMode = read.TavoMonitorMode;
    // The span is read in whole hertz and is turned into a FrequencyHz to match the field.
    v.Span = FrequencyHz::FromWholeHz(read.TavoSpan);
    v.Centre = read.TavoCentre;
    v.Start = read.TavoChData.Start;
    v.Step = read.TavoChData.Step;
    v.End = read.TavoChData.End;
    v.MarkerFrequency = read.TavoMarkerFreq;
    v.Receiver = read.RXType;
    v.RXMode = read.RXMode;
    v.RXStep = read.RXStep;
    v.RXAtten = read.RXAtten;
    v.RBW = read.TavoRBW;
    v.Amp = read.TavoAmp;
    v.DataMode = read.TavoDataMode;
    v.Samples = read.TavoSamples;
    return v;
}

}  // namespace

UnitLinesEdit UnitLinesEditOf(const QList<HeldLine>& unitLines, const QByteArray& file) {
    UnitLinesEdit edit;
    // An empty list also counts as whole, since all_of is true over no elements.
    edit.Whole = std::all_of(unitLines.begin(), unitLines.end(),
                             [](const HeldLine& line) { return line.Held; });
    for (const HeldLine& line : unitLines) {
        const QByteArray key = SettingsLineKey(line.Text);
        // Dependents are handled through their head. An unheld line is never put, and an unheld
        // head leaves its whole group out.
        if (GroupWithDependent(key) != nullptr || !line.Held) {
            continue;
        }
        const Group* group = GroupWithHead(key);
        if (group == nullptr) {
            edit.Put << line.Text;
            continue;
        }
        // The head's line plus whichever of its dependents the block has, since a mode's block may
        // lack some of them.
        QList<HeldLine> lines;
        for (const HeldLine& other : unitLines) {
            const QByteArray otherKey = SettingsLineKey(other.Text);
            if (otherKey == key || group->Dependents.contains(otherKey)) {
                lines << other;
            }
        }
        // The file already has this exact mode line, so each held line is put alone and unheld
        // dependents keep the file's text. A file without the key gives nullopt, which counts as a
        // mode change.
        if (FirstLineOf(file, key) == line.Text) {
            for (const HeldLine& other : lines) {
                if (other.Held) {
                    edit.Put << other.Text;
                }
            }
            continue;
        }
        // The mode changes: unless every line of the group is held, none is put, and the file
        // keeps its old mode with its old lines.
        if (!std::all_of(lines.begin(), lines.end(), [](const HeldLine& l) { return l.Held; })) {
            continue;
        }
        for (const HeldLine& other : lines) {
            edit.Put << other.Text;
        }
        // Dependents that the new mode's block lacks are removed, so no line of the old mode stays
        // behind. For example, if the new MonitorMode block has no Centre line, Centre goes to
        // Removed.
        for (const QByteArray& dependent : group->Dependents) {
            if (std::none_of(lines.begin(), lines.end(), [&dependent](const HeldLine& l) {
                    return SettingsLineKey(l.Text) == dependent;
                })) {
                edit.Removed << dependent;
            }
        }
    }
    return edit;
}

UnitLinesEdit UnitLinesAtExit(const SettingsValues& values, const frmTavo& link,
                              const QByteArray& file, const QLocale& locale) {
    const QList<QByteArray> shown = UnitLines(values, locale);
    const QList<QByteArray> read = UnitLines(WithUnitReads(values, link.LastValidReads()), locale);
    QList<HeldLine> lines;
    for (const QByteArray& line : shown) {
        const QByteArray key = SettingsLineKey(line);
        // Every shown line has a carried value, since UnitLines kept only those, so the
        // dereference always finds one. A line is held when its read is valid and the unit's value
        // renders to exactly the same text as the panel's.
        const bool held = link.LastReadValid(*CarriedValue(key)) &&
                          std::any_of(read.begin(), read.end(),
                                      [&line](const QByteArray& r) { return r == line; });
        lines << HeldLine{line, held};
    }
    return UnitLinesEditOf(lines, file);
}
