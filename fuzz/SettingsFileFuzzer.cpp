// Loads a settings file as the File menu's Load Settings does: the first line
// is dropped and every further line applied, outside playback, until the end
// of the file or a value that does not convert.
//
// Input: byte 0: bits 0-2 the regional settings the file is read under (see
// FuzzLocale), bit 3 whether the unit is connected; the rest is the file.
#include <QBuffer>
#include <cstddef>
#include <cstdint>

#include "CheckingSettingsTarget.h"
#include "FuzzCheck.h"
#include "FuzzLocales.h"
#include "main_window/files/ScanLine.h"
#include "main_window/files/SettingsStreamReader.h"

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
    SettingsStreamReader reader(device, settings);
    reader.SkipHeader();
    const auto outcome = reader.ApplyAll();

    FUZZ_CHECK(outcome != SettingsStreamReader::Outcome::ScanLine);
    FUZZ_CHECK(settings.DataBytes().size() <= ScanLine::kMaxLevels);
    if (outcome == SettingsStreamReader::Outcome::End) {
        // Every line is counted with two bytes for its end, the last one too.
        FUZZ_CHECK(reader.BytesRead() >= file.size());
    }
    return 0;
}
