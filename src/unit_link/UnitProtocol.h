#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// The Tavo900's command protocol: every command name, code set, limit and
// number format in one place, shared by the link and the simulated unit.
namespace UnitProtocol {

// Every command is four letters, its argument, then CR LF; every reply is one
// line ending in CR LF.
inline constexpr char kLineEnd[] = "\r\n";
inline constexpr char kRefusal[] = "?";

// Seconds a command waits for its reply line, and a scan download for its
// next byte.
inline constexpr float kReplyTimeout = 1.0f;
inline constexpr float kFrameSilence = 1.0f;
// Seconds a whole scan download may take, however its bytes trickle in: far
// above the 0.38 s of a frame at 9600 baud, yet a unit sending a byte now and
// then cannot hold the window still for minutes.
inline constexpr float kFrameCeiling = 5.0f;

// Scan frame: level bytes, then 20 0D 0A; no header, length or checksum.
inline constexpr int kScanPoints = 320;
inline constexpr int kFrameLimit = 324;
inline constexpr int kFrameBuffer = 325;
inline constexpr std::array<char, 3> kFrameEnd = {'\x20', '\x0D', '\x0A'};

// The marker moves at most this many display points per write.
inline constexpr int kMarkerStepLimit = 320;

// Connection and scan.
inline constexpr char kVersion[] = "RIVE";
inline constexpr char kScan[] = "RIFD";

// Receiver.
inline constexpr char kWriteRXMode[] = "WUMD";
inline constexpr char kReadRXMode[] = "RUMD";
inline constexpr char kWriteRXType[] = "WURX";
inline constexpr char kReadRXType[] = "RURX";
inline constexpr char kWriteRXStep[] = "WUST";
inline constexpr char kReadRXStep[] = "RUST";
inline constexpr char kWriteRXAtten[] = "WUAT";
inline constexpr char kReadRXAtten[] = "RUAT";
inline constexpr int kAttenOn = 1;
inline constexpr int kAttenOff = 2;

// Acquisition.
inline constexpr char kWriteAmp[] = "WSGN";
inline constexpr char kReadAmp[] = "RSGN";
inline constexpr char kWriteRBW[] = "WSBW";
inline constexpr char kReadRBW[] = "RSBW";
inline constexpr char kWriteDataMode[] = "WSDM";
inline constexpr char kReadDataMode[] = "RSDM";
inline constexpr char kWriteAvgSamples[] = "WSAV";
inline constexpr char kReadAvgSamples[] = "RSAV";
inline constexpr char kWriteMedSamples[] = "WSME";
inline constexpr char kReadMedSamples[] = "RSME";
inline constexpr char kWriteMonitorMode[] = "WUOM";
inline constexpr char kReadMonitorMode[] = "RUOM";
inline constexpr char kWriteCentre[] = "WSCF";
inline constexpr char kReadCentre[] = "RSCF";
inline constexpr char kWriteSpan[] = "WSSP";
inline constexpr char kReadSpan[] = "RSSP";
inline constexpr char kWriteChannels[] = "WUCS ";
inline constexpr char kReadChannels[] = "RUCS";

// Marker: one display point up or down, then the final "marker set".
inline constexpr char kMarkerStep[] = "WUDS";
inline constexpr int kMarkerDown = 1;
inline constexpr int kMarkerUp = 2;
inline constexpr char kMarkerSet[] = "WUMC";
inline constexpr char kReadMarker[] = "RICD";
inline constexpr char kMarkerReplyLead = 'f';

// Code sets the unit accepts.
inline constexpr int kReceiverModeMin = 1, kReceiverModeMax = 17;
inline constexpr int kReceiverTypeMin = 1, kReceiverTypeMax = 11;
inline constexpr std::array<int, 4> kAmpLevels = {0, -10, -20, -30};
inline constexpr int kRBWMin = 1, kRBWMax = 4;
inline constexpr int kDataModeNormal = 1, kDataModeAvg = 2, kDataModeMax = 3, kDataModeMed = 4;
inline constexpr int kMonitorSpectrum = 1, kMonitorStep = 2, kMonitorChannel = 3;
inline constexpr int kAvgSamplesMin = 2, kAvgSamplesMax = 31;
inline constexpr int kMedSamplesMin = 2, kMedSamplesMax = 4;

inline bool IsAmpLevel(int dB) {
    for (int level : kAmpLevels) {
        if (level == dB) {
            return true;
        }
    }
    return false;
}

// A number as the unit reads it: '.' as the point whatever the locale, the
// fraction only when there is one, no exponent, no grouping, at most
// `significantDigits` significant digits ("145.5", "0.16", "-20").
QString FormatNumber(double value, int significantDigits = 15);

// A text that is one number as a whole, blanks around it allowed; false when
// it is not (empty, trailing letters, not finite).
bool ParseWholeNumber(const QString& text, double& value);

}  // namespace UnitProtocol
