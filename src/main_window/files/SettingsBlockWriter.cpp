/*
 * Lays out one settings block as key and value lines in a fixed order, each value formatted for
 * the given locale. Which of the optional lines appear follows from the values themselves.
 */
#include "main_window/files/SettingsBlockWriter.h"

#include "main_window/files/SettingsText.h"
#include "utilities/GeneralUtilities.h"

using namespace SettingsText;

QStringList SettingsBlockLines(const SettingsValues& v, bool recording, const QLocale& locale) {
    QStringList lines;
    auto add = [&lines](const char* key, const QString& value) {
        lines << QLatin1String(key) + ' ' + value;
    };
    auto frequency = [&locale](FrequencyHz hz) { return FrequencyText(hz, locale); };

    add("StartSettings", DateText(v.Date, locale));
    if (!recording) {
        add("PersistenceOn", BooleanText(v.PersistenceEnable));
        add("Persistence", IntegerText(v.Persistence));
        add("WaterfallOn", BooleanText(v.WaterfallEnable));
        add("Palette", IntegerText(v.PaletteIndex));
        add("Update", IntegerText(v.Update));
        add("MarkerOn", BooleanText(v.MarkerEnable));
    }
    add("Poll", IntegerText(v.Poll));
    add("MonitorMode", IntegerText(v.MonitorMode));
    // Monitor mode 3 gives its range as start, step, end and marker; every other mode gives it as
    // span and centre, so a block holds one set or the other.
    if (v.MonitorMode != 3) {
        add("Span", frequency(v.Span));
        add("Centre", frequency(v.Centre));
    } else {
        add("Start", frequency(v.Start));
        add("Step", frequency(v.Step));
        add("End", frequency(v.End));
        add("MarkerFrequency", frequency(v.MarkerFrequency));
    }
    add("Receiver", GeneralUtilities::RXName(v.Receiver));
    // Only receiver codes above 2 add mode, step and attenuator lines; for the others the name
    // stands alone.
    if (v.Receiver > 2) {
        add("RXMode", GeneralUtilities::ModeName(v.RXMode));
        add("RXStep", IntegerText(v.RXStep));
        add("RXAtten", BooleanText(v.RXAtten));
    }
    add("RBW", IntegerText(v.RBW));
    add("Amp", IntegerText(v.Amp));
    add("DataMode", IntegerText(v.DataMode));
    if (v.DataMode == 2 || v.DataMode == 4) {
        add("Samples", IntegerText(v.Samples));
    }
    // An empty value still gets the joining blank, so the last line is "EndSettings " with a
    // trailing blank.
    add("EndSettings", QString());
    return lines;
}
