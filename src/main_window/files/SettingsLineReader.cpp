/*
 * Applies a settings or history file one line at a time. Each line is split at its first blank
 * into key and value; a Data line's levels and time are kept for the caller, and every other key
 * goes through a chain of handlers to the SettingsTarget. Outside playback values reach both the
 * unit and the panels, but in playback only the panels and chart. Start, Step and End are gathered
 * during a block and applied together when EndSettings comes.
 */
#include "main_window/files/SettingsLineReader.h"

#include <limits>

#include "main_window/files/ScanLine.h"
#include "main_window/files/SettingsText.h"
#include "utilities/GeneralUtilities.h"

using namespace SettingsText;

namespace {

// The poll timer takes intervals up to this many ms.
constexpr std::int32_t kLongestTimerInterval = 65535;

bool Is(const QString& key, const char* name) {
    return key == QLatin1String(name);
}

}  // namespace

SettingsLineReader::SettingsLineReader(SettingsTarget& target) : target_(target) {}

SettingsLineReader::Result SettingsLineReader::ApplySettingsLine(const QString& line) {
    const qsizetype blank = line.indexOf(' ');
    // A line without a blank is all key with an empty value, so "EndSettings" and "EndSettings "
    // read alike.
    const QString key = blank < 0 ? line : line.left(blank);
    const QString value = blank < 0 ? QString() : line.mid(blank + 1);

    if (Is(key, "Data")) {
        // A Data line without level characters or time carries no record.
        const auto record = ScanLine::Decode(value);
        // Such a line is reported as applied, not as a conversion failure.
        if (!record) {
            return Result::Applied;
        }
        dataBytes_ = record->Levels;
        dataTimeText_ = record->TimeText;
        return Result::DataLine;
    }
    return Apply(key, value) ? Result::Applied : Result::ConversionFailure;
}

bool SettingsLineReader::Apply(const QString& key, const QString& value) {
    if (Is(key, "StartSettings")) {
        settingsDate_ = value;
        // Resetting the range and its count keeps Start, Step or End lines of an earlier block out
        // of this block's end.
        scanRange_ = {};
        scanCount_ = 0;
        return true;
    }
    if (Is(key, "Poll")) {
        return ApplyPoll(value);
    }
    if (Is(key, "EndSettings")) {
        return EndOfBlock();
    }
    // Every other key passes through all four groups, each ignoring keys not its own. An unknown
    // key thus counts as applied, and a failure in one group skips the rest.
    return ApplyDisplayLine(key, value) && ApplyRangeLine(key, value) &&
           ApplyReceiverLine(key, value) && ApplyDataModeLine(key, value);
}

// Each of the groups below returns false on a conversion failure and true
// otherwise, also for a key that is not its own.

bool SettingsLineReader::ApplyDisplayLine(const QString& key, const QString& value) {
    // In playback the three switches still reach the chart, while Persistence, Palette and Update
    // lines are skipped altogether.
    const bool live = !playbackActive_;
    if (Is(key, "PersistenceOn")) {
        if (live) {
            target_.SetDialogPersistenceEnable(Flag(value));
        }
        target_.SetChartPeak(Flag(value));
    } else if (Is(key, "WaterfallOn")) {
        if (live) {
            target_.SetDialogWaterfallEnable(Flag(value));
        }
        target_.SetChartDisplayType(Flag(value) ? 1 : 0);
    } else if (Is(key, "MarkerOn")) {
        if (live) {
            target_.SetDialogMarkerEnable(Flag(value));
        }
        target_.SetChartMarkerEn(Flag(value));
    } else if (live && Is(key, "Persistence")) {
        const auto seconds = LeadingInteger<std::int32_t>(value);
        if (!seconds) {
            return false;
        }
        target_.SetDialogPersistence(*seconds);
        target_.SetChartTimespan(*seconds);
    } else if (live && Is(key, "Palette")) {
        const auto palette = LeadingInteger<std::int16_t>(value);
        if (!palette) {
            return false;
        }
        target_.SetDialogPaletteIndex(*palette);
        target_.SetChartPalette(*palette);
    } else if (live && Is(key, "Update")) {
        const auto seconds = LeadingInteger<std::int32_t>(value);
        if (!seconds) {
            return false;
        }
        target_.SetDialogUpdate(*seconds);
        target_.SetChartUpdate(*seconds);
    }
    return true;
}

bool SettingsLineReader::ApplyPoll(const QString& value) {
    const auto ms = GeneralUtilities::LeadingNumberThatFits(value);
    if (!ms) {
        return false;
    }
    if (!playbackActive_) {
        const auto poll = ToInteger<std::int32_t>(*ms);
        if (!poll) {
            return false;
        }
        // The unit's poll is set before the range check, so a value such as 70000 reaches
        // SetCommPoll yet leaves the timer alone and fails the line. The chart's 16-bit poll is
        // converted after the timer is set, so its failure comes too late to undo the timer.
        target_.SetCommPoll(*poll);
        if (*poll < 0 || *poll > kLongestTimerInterval) {
            return false;
        }
        target_.SetPollTimerInterval(*poll);
    }
    const auto chartPoll = ToInteger<std::int16_t>(*ms);
    if (!chartPoll) {
        return false;
    }
    target_.SetChartPoll(*chartPoll);
    return true;
}

bool SettingsLineReader::ApplyRangeLine(const QString& key, const QString& value) {
    const bool live = !playbackActive_;
    if (Is(key, "MonitorMode")) {
        // The pause comes before the value is checked, so a MonitorMode line that fails to convert
        // still leaves the unit paused.
        PauseOutsidePlayback();
        const auto mode = LeadingInteger<std::int16_t>(value);
        if (!mode) {
            return false;
        }
        if (live) {
            target_.SetUnitMonitorMode(*mode);
        }
        target_.SetMonitorMode(*mode);
    } else if (Is(key, "Span")) {
        if (live) {
            // The unit takes the span as a leading integer before the panel's frequency is read,
            // so a value rejected by that second reading has already reached the unit.
            const auto hz = LeadingInteger<std::int32_t>(value);
            if (!hz) {
                return false;
            }
            target_.SetUnitSpan(*hz);
        }
        const auto span = LeadingFrequency(value);
        if (!span) {
            return false;
        }
        target_.SetSpan(*span);
    } else if (Is(key, "Centre")) {
        PauseOutsidePlayback();
        // The centre is read in the reader's locale, unlike Span and MarkerFrequency, and it also
        // moves the receiver frequency.
        const auto centre = LocaleFrequency(value, Locale());
        if (!centre) {
            return false;
        }
        if (live) {
            target_.SetUnitCentre(*centre);
        }
        target_.SetCentre(*centre);
        target_.SetReceiverFrequency(*centre);
    } else if (Is(key, "Start") || Is(key, "Step") || Is(key, "End")) {
        // The channel step alone is read as a leading number.
        const bool step = Is(key, "Step");
        const auto hz = step ? LeadingFrequency(value) : LocaleFrequency(value, Locale());
        // EndOfBlock applies the range only at exactly three lines, and they need not be distinct.
        // Start twice and Step once also count three, leaving End at its reset value. The check
        // against the int16 maximum keeps the count from overflowing.
        if (!hz || scanCount_ == std::numeric_limits<std::int16_t>::max()) {
            return false;
        }
        FrequencyHz& part = step               ? scanRange_.Step
                            : Is(key, "Start") ? scanRange_.Start
                                               : scanRange_.End;
        part = *hz;
        ++scanCount_;
    } else if (Is(key, "MarkerFrequency")) {
        const auto marker = LeadingFrequency(value);
        if (!marker) {
            return false;
        }
        // The marker is not sent to the unit here; outside playback, EndOfBlock passes the chart's
        // marker to the unit with a scan range.
        target_.SetChartRXFreq(*marker);
        target_.SetReceiverFrequency(*marker);
    }
    return true;
}

bool SettingsLineReader::ApplyReceiverLine(const QString& key, const QString& value) {
    const bool live = !playbackActive_;
    if (Is(key, "Receiver")) {
        // RXCode gives a code for any text, so a Receiver line never fails to convert, and neither
        // does RXMode.
        const std::int16_t type = GeneralUtilities::RXCode(value);
        if (live) {
            target_.SetUnitRXType(type);
        }
        target_.SetReceiverType(type);
    } else if (Is(key, "RXMode")) {
        const std::int16_t mode = GeneralUtilities::ModeCode(value);
        PauseOutsidePlayback();
        if (live) {
            target_.SetUnitRXMode(mode);
        }
        target_.SetReceiverMode(mode);
    } else if (Is(key, "RXStep")) {
        PauseOutsidePlayback();
        const auto hz = LeadingInteger<std::int32_t>(value);
        if (!hz) {
            return false;
        }
        if (live) {
            target_.SetUnitRXStep(*hz);
        }
        target_.SetReceiverStep(*hz);
    } else if (Is(key, "RXAtten")) {
        PauseOutsidePlayback();
        if (live) {
            target_.SetUnitRXAtten(Flag(value));
        }
        target_.SetReceiverAtten(Flag(value));
    }
    return true;
}

bool SettingsLineReader::ApplyDataModeLine(const QString& key, const QString& value) {
    using UnitWrite = void (SettingsTarget::*)(std::int16_t);
    // RBW, Amp, DataMode and Samples share one shape: a 16-bit leading integer, sent to a unit
    // setter outside playback and always to a panel setter. The table of member pointers holds
    // these pairs.
    struct Row {
        const char* key;
        UnitWrite unit;
        UnitWrite panel;
    };
    static constexpr Row kRows[] = {
        {"RBW", &SettingsTarget::SetUnitRBW, &SettingsTarget::SetRBW},
        {"Amp", &SettingsTarget::SetUnitAmp, &SettingsTarget::SetAmp},
        {"DataMode", &SettingsTarget::SetUnitDataMode, &SettingsTarget::SetDataMode},
        {"Samples", &SettingsTarget::SetUnitSamples, &SettingsTarget::SetSamples},
    };
    for (const Row& row : kRows) {
        if (!Is(key, row.key)) {
            continue;
        }
        const auto number = LeadingInteger<std::int16_t>(value);
        if (!number) {
            return false;
        }
        if (!playbackActive_) {
            (target_.*row.unit)(*number);
        }
        (target_.*row.panel)(*number);
    }
    return true;
}

bool SettingsLineReader::EndOfBlock() {
    if (scanCount_ == 3) {
        const ScanRangeValues range = scanRange_;
        if (!playbackActive_) {
            target_.SetUnitChannelData(range);
            target_.Pause();
            target_.SetUnitMarkerFreq(target_.ChartRXFreq());
        }
        target_.SetStart(range.Start);
        // Here the centre control is given the step value.
        target_.SetCentre(range.Step);
        target_.SetEnd(range.End);
        std::int64_t spanTicks = 0;
        // The span is End minus Start in ticks. If the difference overflows 64 bits the block
        // fails before span and step are set, though Start, Centre and End already hold the new
        // values.
        if (__builtin_sub_overflow(range.End.Ticks(), range.Start.Ticks(), &spanTicks)) {
            return false;
        }
        target_.SetSpan(FrequencyHz::FromTicks(spanTicks));
        target_.SetStep(range.Step);
    }
    // Outside playback with a connected unit, its settings are read back; in playback or without a
    // unit, the chart settings are applied instead.
    if (!playbackActive_ && target_.UnitConnected()) {
        target_.ReadUnitSettings();
    } else {
        target_.ApplyChartSettings();
    }
    return true;
}

void SettingsLineReader::PauseOutsidePlayback() {
    if (!playbackActive_) {
        target_.Pause();
    }
}
