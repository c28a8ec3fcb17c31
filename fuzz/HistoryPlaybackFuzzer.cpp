// Plays a history file back as the Playback command and the forward steps do:
// the first line is dropped, then lines are applied in playback up to each
// scan line, and each record's date, time and position are worked out as the
// status bar shows them.
//
// Input: byte 0: bits 0-2 the regional settings the file is read under (see
// FuzzLocale); the rest is the file.
#include <QBuffer>
#include <cstddef>
#include <cstdint>

#include "CheckingSettingsTarget.h"
#include "FuzzCheck.h"
#include "FuzzLocales.h"
#include "main_window/files/RecordTime.h"
#include "main_window/files/ScanLine.h"
#include "main_window/files/SettingsStreamReader.h"

namespace {

// A record read back is written out again unchanged: its levels hold no
// blank, CR or LF, which are the bytes a scan line cannot carry.
void CheckRecordWritesBack(const QByteArray& levels, const QString& timeText) {
    FUZZ_CHECK(!levels.isEmpty() && levels.size() <= ScanLine::kMaxLevels);
    const QByteArray line = ScanLine::Encode(levels, timeText);
    FUZZ_CHECK(line.startsWith("Data "));
    const auto record = ScanLine::Decode(QString::fromLatin1(line.mid(5)));
    FUZZ_CHECK(record && record->Levels == levels && record->TimeText == timeText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const QLocale locale = FuzzLocale(data[0] & 0x07);
    QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);

    CheckingSettingsTarget target;
    target.setPlayback(true);
    target.setConnected(true);
    SettingsLineReader settings(target);
    settings.setPlaybackActive(true);
    settings.setLocale(locale);
    SettingsStreamReader reader(device, settings);
    reader.SkipHeader();

    while (reader.ReadToScanLine() == SettingsStreamReader::Outcome::ScanLine) {
        CheckRecordWritesBack(settings.DataBytes(), settings.DataTimeText());
        const auto when =
            RecordTime::RecordDateTime(settings.SettingsDate(), settings.DataTimeText(), locale);
        const double position =
            file.isEmpty() ? 1.0 : static_cast<double>(reader.BytesRead()) / file.size();
        FUZZ_CHECK(!RecordTime::PercentText(position, locale).isEmpty());
        if (when) {
            RecordTime::ShortDateText(when->date(), locale);
            RecordTime::LongTimeText(when->time(), locale);
        }
    }
    return 0;
}
