#include "main_window/files/UnitValuesHeld.h"

#include <QLocale>
#include <algorithm>
#include <optional>

#include "main_window/files/SettingsBlockWriter.h"
#include "unit_link/frmTavo.h"

namespace {

using UnitValue = frmTavo::UnitValue;

// The unit value a block line carries; nothing for the window's own lines
// and the block's frame.
std::optional<UnitValue> CarriedValue(const QString& key) {
    struct Row {
        const char* key;
        UnitValue value;
    };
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
        if (key == QLatin1String(row.key)) {
            return row.value;
        }
    }
    return std::nullopt;
}

// The lines of a block of these values that carry unit values. Which lines
// there are follows the values: the range of the monitor mode, the receiver
// lines of its type, the sample count of its data mode.
QStringList UnitLines(const SettingsValues& values) {
    QStringList lines = SettingsBlockLines(values, false, QLocale::c());
    lines.removeIf([](const QString& line) { return !CarriedValue(line.section(' ', 0, 0)); });
    return lines;
}

// The values with the unit's last valid reads in place of the panels'.
SettingsValues WithUnitReads(SettingsValues v, const frmTavo::UnitValues& read) {
    v.MonitorMode = read.TavoMonitorMode;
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

bool UnitValuesHeld(const SettingsValues& values, const frmTavo& link) {
    const QStringList lines = UnitLines(values);
    const bool readWell = std::all_of(lines.begin(), lines.end(), [&link](const QString& line) {
        return link.LastReadValid(*CarriedValue(line.section(' ', 0, 0)));
    });
    return readWell && lines == UnitLines(WithUnitReads(values, link.LastValidReads()));
}
