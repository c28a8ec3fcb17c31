/*
 * Turns key presses into a running frequency value. Digits and a point gather in EntryText, and a
 * unit key or any other key sets the factor and ends the entry. The text is then read back as an
 * exact decimal in 128-bit integers, capped at 3.5 GHz, and rounded to ticks.
 */
#include "panels/ParseKey.h"

namespace {

constexpr std::int64_t kMaximumHz = 3'500'000'000;
constexpr qsizetype kKeptDigits = 10;

void Append(EntryState& entry, QChar c) {
    entry.EntryText += c;
    // Long entries keep only their last ten characters.
    if (entry.EntryText.size() >= 8) {
        entry.EntryText = entry.EntryText.right(kKeptDigits);
    }
}

// The leading number of an entry text ("12.5.3" reads 12.5) as an exact
// decimal: digits and the count of digits after the point.
struct Decimal {
    __int128 digits = 0;
    int decimals = 0;
};

Decimal LeadingDecimal(const QString& text) {
    Decimal d;
    bool point = false;
    for (QChar c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            d.digits = d.digits * 10 + (c.unicode() - '0');
            d.decimals += point ? 1 : 0;
        } else {
            break;
        }
    }
    return d;
}

__int128 PowerOfTen(int n) {
    __int128 p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

// digits * factor / 10^decimals in 1/10000 Hz, halves to even.
FrequencyHz ToFrequency(const Decimal& d, std::int32_t factor) {
    const __int128 numerator = d.digits * factor * FrequencyHz::kTicksPerHz;
    const __int128 divisor = PowerOfTen(d.decimals);
    __int128 q = numerator / divisor;
    // A remainder of exactly half a tick rounds q to the even neighbour: 3 becomes 4, 2 stays 2.
    const __int128 twice = 2 * (numerator % divisor);
    if (twice > divisor || (twice == divisor && q % 2 != 0)) {
        ++q;
    }
    return FrequencyHz::FromTicks(static_cast<std::int64_t>(q));
}

void EndWithFactor(EntryState& entry, std::int32_t factor) {
    entry.UnitFactor = factor;
    entry.Editing = false;
}

}  // namespace

FrequencyHz ParseKey(EntryState& entry, std::int16_t key, QChar defaultUnit) {
    if (!entry.Editing) {
        entry.Editing = true;
        entry.EntryText.clear();
        entry.UnitFactor = 1;
    }

    if (key >= '0' && key <= '9') {
        Append(entry, QChar(key));
    } else if (key == KeyCode::Backspace) {
        entry.EntryText.chop(1);
    } else if (key == '.' || key == ',') {
        // A point switches the unit to kilohertz, so "12.5" reads as 12.5 kHz unless a unit key
        // follows.
        entry.UnitFactor = 1000;
        entry.EntryText += '.';
    } else if (key == 'K' || key == 'k') {
        EndWithFactor(entry, 1000);
    } else if (key == 'M' || key == 'm') {
        EndWithFactor(entry, 1'000'000);
    } else if (key == KeyCode::Blank) {
        // Blanks are ignored inside a number.
    } else {
        // Enter, Escape and letters all land here. A default unit of 'M' (either case) gives MHz,
        // and any other default gives kHz.
        EndWithFactor(entry, defaultUnit.toUpper() == 'M' ? 1'000'000 : 1000);
    }

    // The cap scales with the decimals. With factor 1000 the limit is 3,500,000, and "3500000.5"
    // reads as 35000005 against 35000000, so the text becomes "3500000" and its fraction is
    // dropped.
    const std::int64_t limit = kMaximumHz / entry.UnitFactor;
    const Decimal typed = LeadingDecimal(entry.EntryText);
    if (typed.digits > limit * PowerOfTen(typed.decimals)) {
        entry.EntryText = QString::number(limit);
    }
    // The text is read again here because the cap may have replaced it.
    return ToFrequency(LeadingDecimal(entry.EntryText), entry.UnitFactor);
}
