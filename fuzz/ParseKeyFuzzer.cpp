// Feeds key presses to one typed frequency entry.
//
// Input: the first byte picks the field's default unit ("K" or "k" for
// kilohertz, anything else for megahertz);
// then one key per byte, except that a byte of 0xF0 or more is followed by
// two bytes holding any 16-bit key code, low byte first.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "panels/ParseKey.h"

namespace {

constexpr std::int64_t kLimitTicks = 3'500'000'000LL * FrequencyHz::kTicksPerHz;

bool IsDigit(std::int16_t key) {
    return key >= '0' && key <= '9';
}

// Keys that go on with the entry; every other key ends it.
bool ContinuesEntry(std::int16_t key) {
    return IsDigit(key) || key == KeyCode::Backspace || key == '.' || key == ',' ||
           key == KeyCode::Blank;
}

void CheckEntry(const EntryState& entry, std::int16_t key, FrequencyHz value) {
    FUZZ_CHECK(value.Ticks() >= 0 && value.Ticks() <= kLimitTicks);
    FUZZ_CHECK(entry.UnitFactor == 1 || entry.UnitFactor == 1000 || entry.UnitFactor == 1'000'000);
    FUZZ_CHECK(entry.Editing == ContinuesEntry(key));
    for (QChar c : entry.EntryText) {
        FUZZ_CHECK((c >= '0' && c <= '9') || c == '.');
    }
    if (IsDigit(key)) {
        FUZZ_CHECK(entry.EntryText.size() <= 10);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QChar defaultUnit = data[0] == 'K' || data[0] == 'k' ? QChar('K') : QChar('M');
    EntryState entry;
    std::size_t i = 1;
    while (i < size) {
        std::int16_t key = data[i++];
        if (key >= 0xF0) {
            if (size - i < 2) {
                break;
            }
            key = static_cast<std::int16_t>(data[i] | (data[i + 1] << 8));
            i += 2;
        }
        const FrequencyHz value = ParseKey(entry, key, defaultUnit);
        CheckEntry(entry, key, value);
    }
    return 0;
}
