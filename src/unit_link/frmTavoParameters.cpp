// The unit and receiver parameters: one write and one read command each, with
// a cached copy of the last value sent or read.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "unit_link/UnitProtocol.h"
#include "unit_link/frmTavo.h"
#include "utilities/GeneralUtilities.h"
#include "utilities/Rounding.h"

using GeneralUtilities::LeadingNumber;
using UnitProtocol::FormatNumber;

namespace {

const FrequencyHz kFailedFrequency = FrequencyHz::FromWholeHz(-1);
constexpr double kHzPerMHz = 1e6;
constexpr double kHzPerKHz = 1e3;

// Rounds with nearbyint, which under the default rounding mode sends ties to even. NaN, infinities
// and anything outside T give nothing; for example, 32767.6 rounds to 32768 and fails for int16.
template <typename T>
std::optional<T> RoundedToFit(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<T>::min() || rounded > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return static_cast<T>(rounded);
}

// Fails when the 64-bit tick count cannot hold the value.
std::optional<FrequencyHz> FrequencyFromHz(double hz) {
    // 2^63 is the first magnitude an int64 tick count cannot hold. Because the test is >=, -2^63
    // is refused too.
    constexpr double kTickLimit = 0x1p63;
    const double ticks = hz * static_cast<double>(FrequencyHz::kTicksPerHz);
    if (!std::isfinite(ticks) || std::fabs(ticks) >= kTickLimit) {
        return std::nullopt;
    }
    return FrequencyHz::FromHz(hz);
}

double MHz(FrequencyHz f) {
    return static_cast<double>(f.Ticks()) / (FrequencyHz::kTicksPerHz * kHzPerMHz);
}
double KHz(FrequencyHz f) {
    return static_cast<double>(f.Ticks()) / (FrequencyHz::kTicksPerHz * kHzPerKHz);
}

// |ticks|, with a saturated minimum kept in range.
std::int64_t Magnitude(std::int64_t ticks) {
    // llabs of the minimum would overflow, so it maps to the maximum instead, one tick short of
    // the true magnitude.
    return ticks == std::numeric_limits<std::int64_t>::min()
               ? std::numeric_limits<std::int64_t>::max()
               : std::llabs(ticks);
}

// A reply's value as the unit sends it: one number and nothing else.
bool IsOneNumber(const QString& payload) {
    // Only whether the payload parses matters here; the number itself is discarded.
    double number = 0;
    return UnitProtocol::ParseWholeNumber(payload, number);
}

// "144.00000 12.500 146.00000"
bool IsThreeNumbers(const QString& payload) {
    // Outer blanks are trimmed, but a double blank inside leaves an empty field, which fails
    // IsOneNumber.
    const QStringList fields = payload.trimmed().split(QLatin1Char(' '));
    return fields.size() == 3 && std::all_of(fields.begin(), fields.end(), IsOneNumber);
}

// "145.50000" -> 145.5 MHz
std::optional<FrequencyHz> MHzPayload(const QString& payload) {
    // For example, LeadingNumber("145.50000") gives 145.5, times 1e6 is 145500000 Hz.
    return FrequencyFromHz(LeadingNumber(payload) * kHzPerMHz);
}

// Start MHz, channel step kHz, end MHz. A missing blank makes the value
// before it 0.
std::optional<ChannelData> ChannelPayload(const QString& payload) {
    QString p = payload;
    auto nextField = [&p]() {
        // For "144.00000 12.500 146.00000": the cut is 10, giving 144 and leaving "12.500
        // 146.00000"; the next cut is 7, giving 12.5 and leaving "146.00000" for the end. With a
        // cut of 0, p is unchanged and passes whole to the next field.
        const qsizetype cut = p.indexOf(' ') + 1;  // 0 when there is no blank
        const double value = LeadingNumber(p.left(cut));
        p = p.mid(cut);
        return value;
    };
    const double startMHz = nextField();
    const double stepKHz = nextField();
    const double endMHz = LeadingNumber(p);
    const auto start = FrequencyFromHz(startMHz * kHzPerMHz);
    const auto step = FrequencyFromHz(stepKHz * kHzPerKHz);
    const auto end = FrequencyFromHz(endMHz * kHzPerMHz);
    // A single field out of tick range fails the whole payload.
    if (!start || !step || !end) {
        return std::nullopt;
    }
    return ChannelData{*start, *step, *end};
}

QString Command(const char* name, const QString& argument) {
    return QLatin1String(name) + argument;
}
QString Command(const char* name, int argument) {
    return Command(name, QString::number(argument));
}

// "UMD5 \r\n" -> 5; the payload must be a number and nothing else.
std::optional<std::int16_t> WholeInt16(const QString& payload) {
    double number = 0;
    return UnitProtocol::ParseWholeNumber(payload, number) ? RoundedToFit<std::int16_t>(number)
                                                           : std::nullopt;
}

}  // namespace

bool frmTavo::WriteSetting(const QString& command) {
    if (SendCommand(command)) {
        return true;
    }
    // A plain refusal is silent: the caller's read-back shows the unit's value.
    if (reply_ != QLatin1String(UnitProtocol::kRefusal)) {
        CommsFailure(command);
    }
    return false;
}

template <typename T, typename Convert>
T frmTavo::ReadValue(UnitValue value, T UnitValues::*field, const char* command, Convert convert,
                     T failed) {
    // A read that is never sent (no port, or the link down) asks the unit
    // nothing, so what its last read gave still stands.
    const bool asked = openPort_ != 0 && connected_;
    std::optional<T> read;
    bool valid = false;
    // asked must be read before SendCommand, because a missed reply clears connected_. A timed-out
    // read still records invalid, while a read never sent records nothing.
    if (SendCommand(QLatin1String(command))) {
        read = convert(reply_);
        // Converting is not enough. For example, "-20x" converts to -20 through LeadingNumber but
        // fails IsOneNumber, so -20 is cached yet the read is not valid.
        valid =
            read && (value == UnitValue::TavoChData ? IsThreeNumbers(reply_) : IsOneNumber(reply_));
    }
    if (asked) {
        lastReadValid_[static_cast<std::size_t>(value)] = valid;
    }
    // cache_ keeps a converted value even when it is not valid, and `failed` when nothing
    // converted; lastValidReads_ changes only on a valid read.
    cache_.*field = read.value_or(failed);
    if (valid) {
        lastValidReads_.*field = *read;
    }
    return cache_.*field;
}

void frmTavo::WriteInt16(const char* command, std::int16_t value, std::int16_t& cache) {
    if (WriteSetting(Command(command, value))) {
        // The cache changes only when the unit accepted the value, so a refused write leaves the
        // previous value.
        cache = value;
    }
}

// "SGN-20 \r\n" -> -20; a payload without a number reads as 0.
std::int16_t frmTavo::ReadLeadingInt16(UnitValue value, std::int16_t UnitValues::*field,
                                       const char* command) {
    return ReadValue<std::int16_t>(
        value, field, command,
        [](const QString& payload) { return RoundedToFit<std::int16_t>(LeadingNumber(payload)); },
        -1);
}

std::int16_t frmTavo::ReadWholeInt16(UnitValue value, std::int16_t UnitValues::*field,
                                     const char* command) {
    return ReadValue<std::int16_t>(value, field, command, WholeInt16, -1);
}

std::int16_t frmTavo::RXMode() {
    return ReadWholeInt16(UnitValue::RXMode, &UnitValues::RXMode, UnitProtocol::kReadRXMode);
}
void frmTavo::setRXMode(std::int16_t iMode) {
    WriteInt16(UnitProtocol::kWriteRXMode, iMode, cache_.RXMode);
}

std::int16_t frmTavo::RXType() {
    return ReadWholeInt16(UnitValue::RXType, &UnitValues::RXType, UnitProtocol::kReadRXType);
}
void frmTavo::setRXType(std::int16_t iType) {
    WriteInt16(UnitProtocol::kWriteRXType, iType, cache_.RXType);
}

// "UST12.500 \r\n" -> 12500 Hz
StepHz frmTavo::RXStep() {
    return ReadValue<StepHz>(
        UnitValue::RXStep, &UnitValues::RXStep, UnitProtocol::kReadRXStep,
        [](const QString& payload) {
            double kHz = 0;
            // floor(x + 0.5) rounds halves up, unlike RoundedToFit's ties-to-even. For example,
            // "12.500" becomes 12500.5, floored to 12500 Hz.
            return UnitProtocol::ParseWholeNumber(payload, kHz)
                       ? RoundedToFit<StepHz>(std::floor(kHz * kHzPerKHz + 0.5))
                       : std::nullopt;
        },
        -1);
}

void frmTavo::setRXStep(StepHz iStep) {
    // The step goes out as a single float: seven significant digits.
    const float kHz = static_cast<float>(iStep / kHzPerKHz);
    if (WriteSetting(Command(UnitProtocol::kWriteRXStep, FormatNumber(kHz, 7)))) {
        cache_.RXStep = iStep;
    }
}

bool frmTavo::RXAtten() {
    return ReadValue<bool>(
        UnitValue::RXAtten, &UnitValues::RXAtten, UnitProtocol::kReadRXAtten,
        [](const QString& payload) -> std::optional<bool> {
            const auto code = WholeInt16(payload);
            if (!code) {
                return std::nullopt;
            }
            // Any whole number other than kAttenOn reads as off.
            return *code == UnitProtocol::kAttenOn;
        },
        false);
}

void frmTavo::setRXAtten(bool bAtten) {
    const int code = bAtten ? UnitProtocol::kAttenOn : UnitProtocol::kAttenOff;
    if (WriteSetting(Command(UnitProtocol::kWriteRXAtten, code))) {
        cache_.RXAtten = bAtten;
    }
}

std::int16_t frmTavo::TavoAmp() {
    return ReadLeadingInt16(UnitValue::TavoAmp, &UnitValues::TavoAmp, UnitProtocol::kReadAmp);
}
void frmTavo::setTavoAmp(std::int16_t value) {
    WriteInt16(UnitProtocol::kWriteAmp, value, cache_.TavoAmp);
}

std::int16_t frmTavo::TavoRBW() {
    return ReadLeadingInt16(UnitValue::TavoRBW, &UnitValues::TavoRBW, UnitProtocol::kReadRBW);
}
void frmTavo::setTavoRBW(std::int16_t value) {
    WriteInt16(UnitProtocol::kWriteRBW, value, cache_.TavoRBW);
}

std::int16_t frmTavo::TavoDataMode() {
    return ReadLeadingInt16(UnitValue::TavoDataMode, &UnitValues::TavoDataMode,
                            UnitProtocol::kReadDataMode);
}
void frmTavo::setTavoDataMode(std::int16_t value) {
    WriteInt16(UnitProtocol::kWriteDataMode, value, cache_.TavoDataMode);
}

// Only Avg and Med take a sample count; in the other data modes the count is
// neither sent nor asked for.
std::int16_t frmTavo::TavoSamples() {
    // The command is chosen by the cached data mode, not one read now, so TavoDataMode must be
    // read or set first.
    switch (cache_.TavoDataMode) {
        case UnitProtocol::kDataModeAvg:
            return ReadLeadingInt16(UnitValue::TavoSamples, &UnitValues::TavoSamples,
                                    UnitProtocol::kReadAvgSamples);
        case UnitProtocol::kDataModeMed:
            return ReadLeadingInt16(UnitValue::TavoSamples, &UnitValues::TavoSamples,
                                    UnitProtocol::kReadMedSamples);
        default:
            // The cached count is returned without asking the unit, and LastReadValid for it is
            // left as it was.
            return cache_.TavoSamples;
    }
}

void frmTavo::setTavoSamples(std::int16_t value) {
    switch (cache_.TavoDataMode) {
        case UnitProtocol::kDataModeAvg:
            WriteInt16(UnitProtocol::kWriteAvgSamples, value, cache_.TavoSamples);
            break;
        case UnitProtocol::kDataModeMed:
            WriteInt16(UnitProtocol::kWriteMedSamples, value, cache_.TavoSamples);
            break;
        default:
            break;
    }
}

std::int16_t frmTavo::TavoMonitorMode() {
    return ReadLeadingInt16(UnitValue::TavoMonitorMode, &UnitValues::TavoMonitorMode,
                            UnitProtocol::kReadMonitorMode);
}
void frmTavo::setTavoMonitorMode(std::int16_t value) {
    WriteInt16(UnitProtocol::kWriteMonitorMode, value, cache_.TavoMonitorMode);
}

// "SCF145.50000 \r\n" -> 145.5 MHz
FrequencyHz frmTavo::TavoCentre() {
    return ReadValue<FrequencyHz>(UnitValue::TavoCentre, &UnitValues::TavoCentre,
                                  UnitProtocol::kReadCentre, MHzPayload, kFailedFrequency);
}

void frmTavo::setTavoCentre(FrequencyHz value) {
    // Hertz go out as MHz; for example, 145500000 Hz becomes 145.5 before FormatNumber.
    if (WriteSetting(Command(UnitProtocol::kWriteCentre, FormatNumber(MHz(value))))) {
        cache_.TavoCentre = value;
    }
}

// "SSP0.16000 \r\n" -> 160000 Hz
StepHz frmTavo::TavoSpan() {
    return ReadValue<StepHz>(
        UnitValue::TavoSpan, &UnitValues::TavoSpan, UnitProtocol::kReadSpan,
        [](const QString& payload) {
            // For example, "0.16000" times 1e6 gives 160000 Hz.
            return RoundedToFit<StepHz>(LeadingNumber(payload) * kHzPerMHz);
        },
        -1);
}

void frmTavo::setTavoSpan(StepHz value) {
    if (WriteSetting(Command(UnitProtocol::kWriteSpan, FormatNumber(value / kHzPerMHz)))) {
        cache_.TavoSpan = value;
    }
}

// "UCS144.00000 12.500 146.00000 \r\n"
ChannelData frmTavo::TavoChData() {
    return ReadValue<ChannelData>(
        UnitValue::TavoChData, &UnitValues::TavoChData, UnitProtocol::kReadChannels, ChannelPayload,
        ChannelData{kFailedFrequency, kFailedFrequency, kFailedFrequency});
}

void frmTavo::setTavoChData(const ChannelData& Ch) {
    // Start and end go out in MHz and the step in kHz, separated by single blanks, matching what
    // ChannelPayload reads back.
    const QString argument = FormatNumber(MHz(Ch.Start)) + ' ' + FormatNumber(KHz(Ch.Step)) + ' ' +
                             FormatNumber(MHz(Ch.End));
    if (WriteSetting(Command(UnitProtocol::kWriteChannels, argument))) {
        cache_.TavoChData = Ch;
    }
}

// "f145.50000\r\n" -> 145.5 MHz
FrequencyHz frmTavo::TavoMarkerFreq() {
    return ReadValue<FrequencyHz>(UnitValue::TavoMarkerFreq, &UnitValues::TavoMarkerFreq,
                                  UnitProtocol::kReadMarker, MHzPayload, kFailedFrequency);
}

// One display point of the scan, in whole hertz.
FrequencyHz frmTavo::MarkerStep() const {
    // In channel mode one point is the channel step rounded half-even to whole hertz; otherwise it
    // is the span split into kScanPoints whole-hertz parts.
    if (cache_.TavoMonitorMode == UnitProtocol::kMonitorChannel) {
        return FrequencyHz::FromWholeHz(cache_.TavoChData.Step.RoundHalfEven());
    }
    return FrequencyHz::FromWholeHz(cache_.TavoSpan).DividedToWholeHz(UnitProtocol::kScanPoints);
}

// The unit's marker cannot be set, only moved point by point; it lands on the
// point nearest the value asked for.
void frmTavo::setTavoMarkerFreq(FrequencyHz value) {
    // Measured from the cached marker, which moves only by steps the unit accepted, so the cache
    // must match the unit's marker for the count to be right.
    const std::int64_t delta = (value - cache_.TavoMarkerFreq).Ticks();
    const std::int64_t step = MarkerStep().Ticks();
    // With no point size or no distance, nothing goes out, not even the final marker set.
    if (step == 0 || delta == 0) {
        return;
    }
    const std::int64_t distance = Magnitude(delta);
    const std::int64_t size = Magnitude(step);
    const std::int64_t whole = distance / size;
    const std::int64_t remainder = distance % size;
    // Targets more than kMarkerStepLimit points away send nothing; exactly the limit is still
    // allowed.
    if (whole > UnitProtocol::kMarkerStepLimit ||
        (whole == UnitProtocol::kMarkerStepLimit && remainder > 0)) {
        return;
    }
    // A point of negative size (what a failed read of the range leaves) gives
    // a negative count: no step goes out, only the final "marker set".
    std::int64_t count = 0;
    if (step > 0) {
        count = whole;
        const std::int64_t rest = size - remainder;
        // Rounds to the nearest point, with ties going to an even count. With a 12500 Hz point,
        // 31250 Hz gives 2 remainder 6250, a tie with an even count, so 2 steps; 43750 Hz gives 3,
        // an odd tie, so 4 steps.
        if (remainder > rest || (remainder == rest && count % 2 == 1)) {
            ++count;
        }
    }
    const bool up = delta > 0;
    const QString stepCommand = Command(UnitProtocol::kMarkerStep,
                                        up ? UnitProtocol::kMarkerUp : UnitProtocol::kMarkerDown);
    const FrequencyHz oneStep = FrequencyHz::FromTicks(up ? step : -step);
    for (std::int64_t i = 0; i < count; ++i) {
        // A refused step leaves the cache where it was, but the loop still sends the remaining
        // steps.
        if (WriteSetting(stepCommand)) {
            cache_.TavoMarkerFreq += oneStep;
        }
    }
    // Sent after the steps whether or not they were accepted.
    WriteSetting(QLatin1String(UnitProtocol::kMarkerSet));
}
