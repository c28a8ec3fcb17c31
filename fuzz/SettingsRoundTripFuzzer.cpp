// Writes the window's settings as a settings block, under some regional
// settings, and reads the block back under the same ones: every value the
// window can hold must come back unchanged, through the file's single-byte
// characters.
//
// Input: byte 0: bits 0-2 the regional settings (see FuzzLocale); the rest
// gives the values, a few bytes each (missing bytes read as 0).
#include <QDate>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzCheck.h"
#include "FuzzLocales.h"
#include "main_window/files/SettingsBlockWriter.h"
#include "main_window/files/SettingsLineReader.h"

namespace {

// Frequency draws its ticks from zero up to this many hertz worth of ticks, both ends included.
constexpr std::int64_t kLargestTypedHz = 3'500'000'000;

// Takes the input a few bytes at a time.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Reads `count` bytes as one number, first byte highest; each byte past the input counts as 0,
    // so Next(2) on the lone byte 0x12 gives 0x1200.
    std::uint64_t Next(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = value << 8 | (position_ < size_ ? data_[position_++] : 0);
        }
        return value;
    }
    // Only the lowest bit of one byte is used, so 0x02 reads as false.
    bool Flag() { return Next(1) & 1; }
    template <typename T, std::size_t N>
    T OneOf(const std::array<T, N>& values) {
        // One byte modulo the array's size picks the entry: with nine values, byte 20 picks
        // values[2].
        return values[Next(1) % N];
    }
    // A frequency a panel can hold: up to 3.5 GHz, in whole hertz or with four
    // decimals.
    FrequencyHz Frequency(bool whole) {
        // Five bytes taken modulo one more than the limit stay within zero to the limit; whole
        // frequencies then drop any fraction of a hertz by integer division of the ticks.
        const std::int64_t ticks =
            static_cast<std::int64_t>(Next(5) % (kLargestTypedHz * FrequencyHz::kTicksPerHz + 1));
        return whole ? FrequencyHz::FromWholeHz(ticks / FrequencyHz::kTicksPerHz)
                     : FrequencyHz::FromTicks(ticks);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

SettingsValues ValuesFrom(Bytes& in) {
    SettingsValues v;
    // Two bytes pick one of 36600 days; CheckReadBack never compares the date.
    v.Date = QDate(2000, 1, 1).addDays(static_cast<qint64>(in.Next(2) % 36600));
    v.PersistenceEnable = in.Flag();
    // Nine choices, so the byte wraps around at 9.
    v.Persistence = in.OneOf(std::array{5, 10, 30, 60, 300, 600, 1800, 3600, -1});
    v.WaterfallEnable = in.Flag();
    v.PaletteIndex = static_cast<std::int16_t>(in.Next(1) % 6);
    v.Update = in.OneOf(std::array{1, 2, 5, 10, 30, 60});
    v.MarkerEnable = in.Flag();
    v.Poll = in.OneOf(std::array{250, 500, 1000, 2000, 5000, 10000});
    // Modes 1 to 3; mode 3 turns CheckReadBack to the channel range, one input in three.
    v.MonitorMode = static_cast<std::int16_t>(in.Next(1) % 3 + 1);
    // Span, step and marker are read back by their leading number, with '.'
    // as the point, so only whole hertz read back everywhere.
    v.Span = in.Frequency(true);
    v.Centre = in.Frequency(false);
    v.Start = in.Frequency(false);
    v.Step = in.Frequency(true);
    v.End = in.Frequency(false);
    v.MarkerFrequency = in.Frequency(true);
    // Receivers 1 to 11; CheckReadBack compares receiver mode, step and attenuation only above 2.
    v.Receiver = static_cast<std::int16_t>(in.Next(1) % 11 + 1);
    v.RXMode = static_cast<std::int16_t>(in.Next(1) % 17 + 1);
    // Three bytes give up to 16777215, folded into 0 to 10000000.
    v.RXStep = static_cast<std::int32_t>(in.Next(3) % 10'000'001);
    v.RXAtten = in.Flag();
    v.RBW = static_cast<std::int16_t>(in.Next(1) % 4 + 1);
    v.Amp = in.OneOf(std::array<std::int16_t, 4>{0, -10, -20, -30});
    v.DataMode = static_cast<std::int16_t>(in.Next(1) % 4 + 1);
    // Samples 2 to 31, compared only in data modes 2 and 4.
    v.Samples = static_cast<std::int16_t>(in.Next(1) % 30 + 2);
    return v;
}

// Keeps what a block sets on the panels and the dialogs.
class ReadBack final : public SettingsTarget {
  public:
    // Gathers what the reader sets on panels and dialogs; every unit and chart setter except the
    // receiver frequency does nothing, so only those values are compared.
    SettingsValues v;
    FrequencyHz centreFromRange;

    void Pause() override {}
    bool UnitConnected() override { return false; }
    void ReadUnitSettings() override {}
    void ApplyChartSettings() override {}
    void SetUnitMonitorMode(std::int16_t) override {}
    void SetUnitSpan(std::int32_t) override {}
    void SetUnitCentre(FrequencyHz) override {}
    void SetUnitChannelData(const ScanRangeValues&) override {}
    void SetUnitMarkerFreq(FrequencyHz) override {}
    void SetUnitRXType(std::int16_t) override {}
    void SetUnitRXMode(std::int16_t) override {}
    void SetUnitRXStep(std::int32_t) override {}
    void SetUnitRXAtten(bool) override {}
    void SetUnitRBW(std::int16_t) override {}
    void SetUnitAmp(std::int16_t) override {}
    void SetUnitDataMode(std::int16_t) override {}
    void SetUnitSamples(std::int16_t) override {}
    void SetDialogPersistenceEnable(bool x) override { v.PersistenceEnable = x; }
    void SetDialogPersistence(std::int32_t x) override { v.Persistence = x; }
    void SetDialogWaterfallEnable(bool x) override { v.WaterfallEnable = x; }
    void SetDialogPaletteIndex(std::int16_t x) override { v.PaletteIndex = x; }
    void SetDialogUpdate(std::int32_t x) override { v.Update = x; }
    void SetDialogMarkerEnable(bool x) override { v.MarkerEnable = x; }
    void SetCommPoll(std::int32_t x) override { v.Poll = x; }
    void SetPollTimerInterval(std::int32_t) override {}
    void SetChartPeak(bool) override {}
    void SetChartTimespan(std::int32_t) override {}
    void SetChartDisplayType(std::int16_t) override {}
    void SetChartPalette(std::int16_t) override {}
    void SetChartUpdate(std::int32_t) override {}
    void SetChartMarkerEn(bool) override {}
    void SetChartPoll(std::int16_t) override {}
    // The marker frequency is kept as the chart's receiver frequency, and ChartRXFreq returns that
    // same field.
    void SetChartRXFreq(FrequencyHz x) override { v.MarkerFrequency = x; }
    FrequencyHz ChartRXFreq() override { return v.MarkerFrequency; }
    void SetMonitorMode(std::int16_t x) override { v.MonitorMode = x; }
    void SetSpan(FrequencyHz x) override { v.Span = x; }
    void SetCentre(FrequencyHz x) override { v.Centre = x; }
    void SetStart(FrequencyHz x) override { v.Start = x; }
    void SetEnd(FrequencyHz x) override { v.End = x; }
    void SetStep(FrequencyHz x) override { v.Step = x; }
    void SetReceiverFrequency(FrequencyHz) override {}
    void SetReceiverType(std::int16_t x) override { v.Receiver = x; }
    void SetReceiverMode(std::int16_t x) override { v.RXMode = x; }
    void SetReceiverStep(std::int32_t x) override { v.RXStep = x; }
    void SetReceiverAtten(bool x) override { v.RXAtten = x; }
    void SetRBW(std::int16_t x) override { v.RBW = x; }
    void SetAmp(std::int16_t x) override { v.Amp = x; }
    void SetDataMode(std::int16_t x) override { v.DataMode = x; }
    void SetSamples(std::int16_t x) override { v.Samples = x; }
};

// Compares written against read field by field. Some values are compared only in the modes where
// they come back: span and centre outside monitor mode 3, the channel range and marker in mode 3.
void CheckReadBack(const SettingsValues& w, const SettingsValues& r) {
    FUZZ_CHECK(r.PersistenceEnable == w.PersistenceEnable);
    FUZZ_CHECK(r.Persistence == w.Persistence);
    FUZZ_CHECK(r.WaterfallEnable == w.WaterfallEnable);
    FUZZ_CHECK(r.PaletteIndex == w.PaletteIndex);
    FUZZ_CHECK(r.Update == w.Update);
    FUZZ_CHECK(r.MarkerEnable == w.MarkerEnable);
    FUZZ_CHECK(r.Poll == w.Poll);
    FUZZ_CHECK(r.MonitorMode == w.MonitorMode);
    if (w.MonitorMode != 3) {
        FUZZ_CHECK(r.Span == w.Span);
        FUZZ_CHECK(r.Centre == w.Centre);
    } else {
        // The channel range comes back at the block's end, the channel step
        // in the centre field and the span worked out.
        FUZZ_CHECK(r.Start == w.Start);
        FUZZ_CHECK(r.Step == w.Step);
        FUZZ_CHECK(r.End == w.End);
        // The centre field holds the channel step in mode 3.
        FUZZ_CHECK(r.Centre == w.Step);
        // Start 100 Hz and End 300 Hz must give a span of 200 Hz.
        FUZZ_CHECK(r.Span == w.End - w.Start);
        FUZZ_CHECK(r.MarkerFrequency == w.MarkerFrequency);
    }
    FUZZ_CHECK(r.Receiver == w.Receiver);
    if (w.Receiver > 2) {
        FUZZ_CHECK(r.RXMode == w.RXMode);
        FUZZ_CHECK(r.RXStep == w.RXStep);
        FUZZ_CHECK(r.RXAtten == w.RXAtten);
    }
    FUZZ_CHECK(r.RBW == w.RBW);
    FUZZ_CHECK(r.Amp == w.Amp);
    FUZZ_CHECK(r.DataMode == w.DataMode);
    if (w.DataMode == 2 || w.DataMode == 4) {
        FUZZ_CHECK(r.Samples == w.Samples);
    }
}

}  // namespace

// Byte 0 picks the regional settings and later bytes give the values, so an input of one byte
// still writes and reads a block, its values all drawn from zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const QLocale locale = FuzzLocale(data[0] & 0x07);
    Bytes in(data + 1, size - 1);
    const SettingsValues written = ValuesFrom(in);

    ReadBack target;
    SettingsLineReader reader(target);
    reader.setLocale(locale);
    // Each line goes through toLatin1 and back, so a character outside Latin-1 reaches the reader
    // changed, as a file would hold it.
    for (const QString& line : SettingsBlockLines(written, false, locale)) {
        // Through the file's bytes: one character each.
        const QString read = QString::fromLatin1(line.toLatin1());
        // A failing line prints the locale's name and the line itself before aborting, so the
        // crash output shows which line did not read back.
        if (reader.ApplySettingsLine(read) == SettingsLineReader::Result::ConversionFailure) {
            std::fprintf(stderr, "line does not read back under %s: %s\n",
                         qPrintable(locale.name()), qPrintable(line));
            std::abort();
        }
    }
    // Compared only once the whole block has been read, since the channel range comes back at the
    // block's end.
    CheckReadBack(written, target.v);
    return 0;
}
