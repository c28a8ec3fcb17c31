// How the simulated unit answers each command: acknowledgements, refusals,
// echoed reads, the marker read and the scan.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "unit_link/UnitProtocol.h"
#include "unit_simulator/SimulatedUnit.h"
#include "utilities/GeneralUtilities.h"

namespace P = UnitProtocol;
using GeneralUtilities::FormatKHz3;
using GeneralUtilities::FormatMHz5;

namespace {

// A write is acknowledged with a space line and refused with a question mark line.
const QByteArray kAck = QByteArrayLiteral(" \r\n");
const QByteArray kRefused = QByteArrayLiteral("?\r\n");

// A signal on the simulated dial: its frequency, its mean level, and how many dB its level varies
// between scans.
struct Carrier {
    double Hz;
    double LevelDb;
    double FadingDb = 0;  // spread of its level from scan to scan
};
// Fixed on the dial, so they move across the scan when the centre or span do.
// The faint one at 145.25 MHz fades about -100 dB, the level byte 32.
constexpr Carrier kCarriers[] = {
    {144.800e6, -62}, {145.000e6, -48}, {145.250e6, -100, 1.0}, {145.500e6, -70},
    {145.650e6, -80}, {100.000e6, -55}, {433.920e6, -66},       {1296.200e6, -75},
};
constexpr double kNoiseFloorDb = -118;
// Added to a level in dB to give its byte: the -118 dB floor gives 14.
constexpr double kLevelOffsetDb = 132;

// Codes other than 1, 3 and 4, the default RBW of 2 among them, give 32 kHz.
double RbwHz(int code) {
    switch (code) {
        case 1:
            return 4e3;
        case 3:
            return 64e3;
        case 4:
            return 128e3;
        default:
            return 32e3;
    }
}

bool ToInt(const QString& text, int& value) {
    bool ok = false;
    // value is set even on failure, when toInt gives 0.
    value = text.toInt(&ok);
    return ok;
}

bool InRange(const QString& text, int low, int high, int& value) {
    return ToInt(text, value) && value >= low && value <= high;
}

bool ToNumber(const QString& text, double& value) {
    // Text with a space in it is refused before P::ParseWholeNumber sees it.
    return !text.contains(' ') && P::ParseWholeNumber(text, value);
}

FrequencyHz MarkerPoint(const SimulatedUnit::Parameters& p) {
    // The marker step: in Channel mode one channel step rounded to whole Hz, otherwise the span
    // over P::kScanPoints, so the default 3.2 MHz span over 320 points gives 10 kHz.
    if (p.MonitorMode == P::kMonitorChannel) {
        return FrequencyHz::FromWholeHz(p.Channels.Step.RoundHalfEven());
    }
    return FrequencyHz::FromWholeHz(p.Span).DividedToWholeHz(P::kScanPoints);
}

void MoveMarker(SimulatedUnit::Parameters& p, bool up) {
    const FrequencyHz step = MarkerPoint(p);
    FrequencyHz low = p.Channels.Start, high = p.Channels.End;
    if (p.MonitorMode != P::kMonitorChannel) {
        const FrequencyHz half = FrequencyHz::FromWholeHz(p.Span / 2);
        low = p.Centre - half;
        high = p.Centre + half;
    }
    // In Spectrum and Step modes the marker stays within centre ± span/2, with the defaults 143.4
    // to 146.6 MHz; in Channel mode it stays within the channel range.
    p.Marker = std::clamp(up ? p.Marker + step : p.Marker - step, low, high);
}

// One level per display point: 320 in Spectrum and Step modes, one per
// channel in Channel mode (144 to 146 MHz at 12.5 kHz is 161), at most 320.
int ScanPoints(const SimulatedUnit::Parameters& p) {
    // A zero or negative step would divide by zero, so it gets the full point count.
    if (p.MonitorMode != P::kMonitorChannel || p.Channels.Step.Hz() <= 0) {
        return P::kScanPoints;
    }
    // With the default channels: 2 MHz / 12.5 kHz = 160 steps, plus 1 for the end channel, gives
    // 161.
    const double channels =
        std::nearbyint((p.Channels.End - p.Channels.Start).Hz() / p.Channels.Step.Hz()) + 1;
    return static_cast<int>(std::clamp(channels, 1.0, static_cast<double>(P::kScanPoints)));
}

QByteArray Line(const QString& text) {
    // Characters outside Latin-1 do not survive toLatin1.
    return text.toLatin1() + "\r\n";
}

// A read's reply: the command's last three letters, the value, one character.
QByteArray Echo(const QString& command, const QString& value) {
    // The first letter is dropped, so a command "Rabc" with value 2 gives "abc2 \r\n".
    return Line(command.mid(1, 3) + value + ' ');
}

bool IsParameterRead(const QString& command) {
    // Version and scan replies are left out, so the read faults never touch them; commands that do
    // not start with R are writes and are not affected either.
    return command.startsWith('R') && !command.startsWith(QLatin1String(P::kVersion)) &&
           !command.startsWith(QLatin1String(P::kScan));
}

// "SGN-20 \r\n" -> "SGN-<NUL>20 \r\n"; "f145.00000\r\n" -> "f145.<NUL>00000\r\n"
void InsertNulInValue(QByteArray& reply) {
    // A marker reply has one lead character and ends in "\r\n"; the others have a three-letter
    // echo and end in " \r\n". "SGN-20 \r\n" has 9 bytes, first 3, end 6, so the NUL goes at 4; an
    // empty value leaves the reply as it is.
    const bool marker = reply.startsWith(P::kMarkerReplyLead);
    const qsizetype first = marker ? 1 : 3;
    const qsizetype end = reply.size() - (marker ? 2 : 3);
    if (end > first) {
        reply.insert(first + (end - first) / 2, '\0');
    }
}

}  // namespace

// Works on a snapshot of the settings taken under the lock and writes it back afterwards, so Reply
// runs without the lock.
SimulatedUnit::Script SimulatedUnit::Answer(const QString& command) {
    Parameters p;
    int splitGapMs = 0;
    FrameFault fault = FrameFault::None;
    bool refuseReads = false;
    bool nulInValues = false;
    std::optional<ReadFault> readFault;
    {
        std::lock_guard lock(mutex_);
        p = parameters_;
        splitGapMs = splitGapMs_;
        fault = frameFault_;
        refuseReads = refuseReads_;
        nulInValues = nulInValues_;
        // The armed fault is used up only by a command that matches it exactly; any other command
        // leaves it waiting.
        if (nextReadFault_ && nextReadFault_->first == command) {
            readFault = nextReadFault_->second;
            nextReadFault_.reset();
        }
    }
    QByteArray reply = Reply(command, p);
    // The early return also skips the write-back, so nothing Reply changed is kept.
    if (readFault == ReadFault::NoReply) {
        return {};
    }
    if (IsParameterRead(command)) {
        // A refusal wins over a NUL when both are set.
        if (refuseReads || readFault == ReadFault::Refused) {
            reply = kRefused;
        } else if (nulInValues || readFault == ReadFault::Unreadable) {
            InsertNulInValue(reply);
        }
    }
    {
        std::lock_guard lock(mutex_);
        // Stores what a write changed; a read leaves p as it was.
        parameters_ = p;
    }
    Script script;
    if (splitGapMs > 0 && reply.size() > 1) {
        // A 9-byte reply goes out as 4 bytes, then 5 bytes after the gap.
        script.Pieces = {reply.left(reply.size() / 2), reply.mid(reply.size() / 2)};
        script.GapMs = splitGapMs;
    } else {
        script.Pieces = {reply};
    }
    // The frame is added to the last piece, so in a split reply the whole frame goes out with the
    // second half.
    if (command == QLatin1String(P::kScan)) {
        const QByteArray end(P::kFrameEnd.data(), P::kFrameEnd.size());
        switch (fault) {
            case FrameFault::None:
                script.Pieces.back() += ScanLevels(p, ScanPoints(p)) + end;
                break;
            case FrameFault::Missing:
                break;
            case FrameFault::Truncated:
                script.Pieces.back() += ScanLevels(p, 100);
                break;
            case FrameFault::Unterminated:
                // More levels than a full scan, and no end mark after them.
                script.Pieces.back() += ScanLevels(p, 330);
                break;
            case FrameFault::HangUp:
                script.Pieces.back() += ScanLevels(p, 100);
                // Send closes the device once these partial levels are out.
                script.HangUpAfter = true;
                break;
        }
    }
    return script;
}

QByteArray SimulatedUnit::Reply(const QString& command, Parameters& p) {
    // The first four characters name the command; the rest is its value.
    const QString name = command.left(4);
    const QString arg = command.mid(4);
    int code = 0;
    double number = 0;

    // Reads.
    if (name == P::kVersion)
        return Line(QStringLiteral("IVE ") + p.Firmware + ' ');
    if (name == P::kScan)
        return Echo(name, QString());
    if (name == P::kReadRXMode)
        return Echo(name, QString::number(p.RXMode));
    if (name == P::kReadRXType)
        return Echo(name, QString::number(p.RXType));
    if (name == P::kReadRXStep)
        return Echo(name, FormatKHz3(static_cast<double>(p.RXStep)));
    if (name == P::kReadRXAtten)
        return Echo(name, QString::number(p.RXAtten ? P::kAttenOn : P::kAttenOff));
    if (name == P::kReadAmp)
        return Echo(name, QString::number(p.Amp));
    if (name == P::kReadRBW)
        return Echo(name, QString::number(p.RBW));
    if (name == P::kReadDataMode)
        return Echo(name, QString::number(p.DataMode));
    if (name == P::kReadAvgSamples)
        return Echo(name, QString::number(p.AvgSamples));
    if (name == P::kReadMedSamples)
        return Echo(name, QString::number(p.MedSamples));
    if (name == P::kReadMonitorMode)
        return Echo(name, QString::number(p.MonitorMode));
    if (name == P::kReadCentre)
        return Echo(name, FormatMHz5(p.Centre));
    if (name == P::kReadSpan)
        return Echo(name, FormatMHz5(static_cast<double>(p.Span)));
    if (name == P::kReadChannels) {
        return Echo(name, FormatMHz5(p.Channels.Start) + ' ' + FormatKHz3(p.Channels.Step) + ' ' +
                              FormatMHz5(p.Channels.End));
    }
    if (name == P::kReadMarker)
        return Line(QLatin1Char(P::kMarkerReplyLead) + FormatMHz5(p.Marker));

    // Writes: " " when taken, "?" when the unit does not accept the value.
    bool taken = false;
    if (name == P::kWriteRXMode && InRange(arg, P::kReceiverModeMin, P::kReceiverModeMax, code)) {
        p.RXMode = code;
        taken = true;
    } else if (name == P::kWriteRXType &&
               InRange(arg, P::kReceiverTypeMin, P::kReceiverTypeMax, code)) {
        p.RXType = code;
        taken = true;
    } else if (name == P::kWriteRXStep && ToNumber(arg, number) && number > 0 && number <= 1000) {
        // The value is read as kHz and stored in Hz: "12.5" gives 12500.
        p.RXStep = static_cast<StepHz>(std::lround(number * 1000));
        taken = true;
    } else if (name == P::kWriteRXAtten && InRange(arg, P::kAttenOn, P::kAttenOff, code)) {
        p.RXAtten = code == P::kAttenOn;
        taken = true;
    } else if (name == P::kWriteAmp && ToInt(arg, code) && P::IsAmpLevel(code)) {
        p.Amp = code;
        taken = true;
    } else if (name == P::kWriteRBW && InRange(arg, P::kRBWMin, P::kRBWMax, code)) {
        p.RBW = code;
        taken = true;
    } else if (name == P::kWriteDataMode &&
               InRange(arg, P::kDataModeNormal, P::kDataModeMed, code)) {
        p.DataMode = code;
        taken = true;
    } else if (name == P::kWriteAvgSamples && p.DataMode == P::kDataModeAvg &&
               InRange(arg, P::kAvgSamplesMin, P::kAvgSamplesMax, code)) {
        p.AvgSamples = code;
        taken = true;
    } else if (name == P::kWriteMedSamples && p.DataMode == P::kDataModeMed &&
               InRange(arg, P::kMedSamplesMin, P::kMedSamplesMax, code)) {
        p.MedSamples = code;
        taken = true;
    } else if (name == P::kWriteMonitorMode &&
               InRange(arg, P::kMonitorSpectrum, P::kMonitorChannel, code)) {
        p.MonitorMode = code;
        taken = true;
    } else if (name == P::kWriteCentre && ToNumber(arg, number) && number > 0 && number <= 3500) {
        // The value is read as MHz; the marker moves to the new centre.
        p.Centre = FrequencyHz::FromHz(number * 1e6);
        p.Marker = p.Centre;
        taken = true;
    } else if (name == P::kWriteSpan && ToNumber(arg, number) && number > 0 && number <= 100) {
        p.Span = static_cast<StepHz>(std::lround(number * 1e6));
        taken = true;
    } else if (command.startsWith(QLatin1String(P::kWriteChannels))) {
        // Start in MHz, step in kHz, end in MHz, split at single spaces; a double space makes an
        // empty field, which is refused.
        const QStringList fields = command.mid(5).split(' ');
        double start = 0, step = 0, end = 0;
        if (fields.size() == 3 && ToNumber(fields[0], start) && ToNumber(fields[1], step) &&
            ToNumber(fields[2], end) && start > 0 && step > 0 && end > start && end <= 3500) {
            p.Channels = {FrequencyHz::FromHz(start * 1e6), FrequencyHz::FromHz(step * 1e3),
                          FrequencyHz::FromHz(end * 1e6)};
            // The marker is pulled inside the new channel range.
            p.Marker = std::clamp(p.Marker, p.Channels.Start, p.Channels.End);
            taken = true;
        }
    } else if (name == P::kMarkerStep && InRange(arg, P::kMarkerDown, P::kMarkerUp, code)) {
        MoveMarker(p, code == P::kMarkerUp);
        taken = true;
    } else if (command == QLatin1String(P::kMarkerSet)) {
        taken = true;
    }
    return taken ? kAck : kRefused;
}

// Levels in dB + 132, one byte per display point: a noise floor with the
// carriers that fall inside the scan. The floor and the faint carrier give
// the bytes 10, 13 and 32 now and then, as a unit's scans can; only their
// run 20 0D 0A is broken up, which would end the frame early.
QByteArray SimulatedUnit::ScanLevels(const Parameters& p, int count) {
    // The distributions are made fresh for each scan, but they all draw from noise_, whose fixed
    // seed makes the same series of scans give the same bytes.
    std::normal_distribution<double> noise(0.0, 2.0);
    std::normal_distribution<double> fading(0.0, 1.0);
    double carrierDb[std::size(kCarriers)];
    for (std::size_t k = 0; k < std::size(kCarriers); ++k) {
        // Fading is drawn once per carrier per scan, so a carrier keeps one level across the whole
        // scan.
        carrierDb[k] = kCarriers[k].LevelDb + kCarriers[k].FadingDb * fading(noise_);
    }
    const double rbw = RbwHz(p.RBW);
    QByteArray levels(count, '\0');
    for (int i = 0; i < count; ++i) {
        double hz = 0;
        if (p.MonitorMode == P::kMonitorChannel) {
            hz = p.Channels.Start.Hz() + i * p.Channels.Step.Hz();
        } else {
            // With centre 145 MHz and span 3.2 MHz, point 0 is at 143.4 MHz and each point is 10
            // kHz on.
            hz = p.Centre.Hz() - p.Span / 2.0 + i * (p.Span / static_cast<double>(P::kScanPoints));
        }
        // Levels are added as linear power; the floor varies around -118 dB with a 2 dB standard
        // deviation.
        double power = std::pow(10.0, (kNoiseFloorDb + noise(noise_)) / 10.0);
        for (std::size_t k = 0; k < std::size(kCarriers); ++k) {
            const double x = (hz - kCarriers[k].Hz) / rbw;
            // Each carrier falls off by 6 dB times the square of its distance in filter widths:
            // one RBW away is 6 dB down, two are 24 dB down.
            power += std::pow(10.0, (carrierDb[k] - 6.0 * x * x) / 10.0);
        }
        int level = static_cast<int>(std::lround(10.0 * std::log10(power) + kLevelOffsetDb));
        // The lowest level is 1, so a level byte is never zero.
        level = std::clamp(level, 1, 255);
        levels[i] = static_cast<char>(level);
        if (i >= 2 && levels[i - 2] == P::kFrameEnd[0] && levels[i - 1] == P::kFrameEnd[1] &&
            levels[i] == P::kFrameEnd[2]) {
            // Only the last byte of the run is raised by one, turning the end mark's last byte
            // into a different value.
            levels[i] = static_cast<char>(level + 1);
        }
    }
    return levels;
}
