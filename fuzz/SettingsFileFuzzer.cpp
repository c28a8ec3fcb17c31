// Loads a settings file line by line as the File menu's Load Settings does:
// the first line is dropped and every further line applied, outside
// playback, until the end of the file or a value that does not convert.
//
// Input: byte 0: bits 0-2 the regional settings the file is read under (see
// FuzzLocale), bit 3 whether the unit is connected; the rest is the file.
#include <QBuffer>
#include <cstddef>
#include <cstdint>

#include "CheckingSettingsTarget.h"
#include "FuzzCheck.h"
#include "FuzzLocales.h"
#include "main_window/files/LineReader.h"
#include "main_window/files/ScanLine.h"
#include "main_window/files/SettingsLineReader.h"

namespace {

using Result = SettingsLineReader::Result;

bool SameRange(const ScanRangeValues& a, const ScanRangeValues& b) {
    return a.Start == b.Start && a.Step == b.Step && a.End == b.End;
}

// The rules of the channel range and of scan lines, whatever the line holds.
void CheckLine(const QString& line, Result result, const SettingsLineReader& settings,
               std::int16_t countBefore, const ScanRangeValues& rangeBefore) {
    const QString key = line.section(' ', 0, 0);
    if (result == Result::ConversionFailure) {
        FUZZ_CHECK(settings.ScanCount() == countBefore);
        FUZZ_CHECK(SameRange(settings.ScanRange(), rangeBefore));
        return;
    }
    if (key == QLatin1String("StartSettings")) {
        FUZZ_CHECK(settings.ScanCount() == 0 && SameRange(settings.ScanRange(), {}));
    } else if (key == QLatin1String("Start") || key == QLatin1String("Step") ||
               key == QLatin1String("End")) {
        FUZZ_CHECK(settings.ScanCount() == countBefore + 1);
    } else {
        FUZZ_CHECK(settings.ScanCount() == countBefore);
        FUZZ_CHECK(SameRange(settings.ScanRange(), rangeBefore));
    }
    if (result == Result::DataLine) {
        FUZZ_CHECK(key == QLatin1String("Data"));
        FUZZ_CHECK(!settings.DataBytes().isEmpty() &&
                   settings.DataBytes().size() <= ScanLine::kMaxLevels);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);

    CheckingSettingsTarget target;
    target.setConnected((data[0] & 0x08) != 0);
    SettingsLineReader settings(target);
    settings.setLocale(FuzzLocale(data[0] & 0x07));
    LineReader lines(device);
    lines.ReadLine();  // the header, whatever it says
    while (const auto line = lines.ReadLine()) {
        const QString text = QString::fromLatin1(line->Text);
        const std::int16_t countBefore = settings.ScanCount();
        const ScanRangeValues rangeBefore = settings.ScanRange();
        const Result result = settings.ApplySettingsLine(text);
        CheckLine(text, result, settings, countBefore, rangeBefore);
        if (result == Result::ConversionFailure) {
            break;
        }
    }
    return 0;
}
