#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

#include "utilities/FrequencyHz.h"

// Key codes as a text box reports them before inserting the character.
namespace KeyCode {
constexpr std::int16_t Backspace = 8;
constexpr std::int16_t Enter = 13;
constexpr std::int16_t Escape = 27;
constexpr std::int16_t Blank = 32;
}  // namespace KeyCode

// The state of one key-by-key frequency entry. A panel keeps one for all of
// its typed fields; `Editing` doubles as the panel's "change still to be
// announced" flag.
struct EntryState {
    bool Editing = false;         // an entry is in progress
    QString EntryText;            // digits and '.' typed so far
    std::int32_t UnitFactor = 1;  // 1, 1000 or 1000000: turns EntryText into hertz
};

// Feeds one key to the entry and returns the value typed so far. The entry
// ends (Editing becomes false) on a unit key ('K', 'M') or on any key that
// cannot continue a number, which applies `defaultUnit` ('K' or 'M'). The
// value never exceeds 3.5 GHz.
FrequencyHz ParseKey(EntryState& entry, std::int16_t key, QChar defaultUnit);
