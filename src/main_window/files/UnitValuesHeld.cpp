#include "main_window/files/UnitValuesHeld.h"

#include <QLocale>
#include <algorithm>
#include <optional>

#include "main_window/files/SettingsBlockWriter.h"
#include "unit_link/frmTavo.h"

namespace {

using UnitValue = frmTavo::UnitValue;

// The unit value a block line carries; nothing for the display lines and
// the block's own.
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

}  // namespace

bool UnitValuesHeld(const SettingsValues& values, const frmTavo& link) {
    // The lines decide which values count: the range of the monitor mode,
    // the receiver lines of its type, the sample count of its data mode.
    const QStringList lines = SettingsBlockLines(values, false, QLocale::c());
    return std::all_of(lines.begin(), lines.end(), [&link](const QString& line) {
        const auto value = CarriedValue(line.section(' ', 0, 0));
        return !value || link.LastReadValid(*value);
    });
}
