#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <random>
#include <vector>

// The ways the simulated unit misbehaves during the soak.
enum class Fault {
    None,
    ScanNoReply,          // nothing answers the scan command
    ScanRefused,          // "?" to the scan command
    ScanMalformed,        // a reply line without the echo
    ScanSplit,            // reply and frame in three pieces with gaps
    FrameTruncated,       // 100 levels, then silence
    FrameUnterminated,    // 330 levels without the end mark
    FrameMissing,         // the reply line and no frame
    CheckNoReply,         // nothing answers the check's read
    CheckRefused,         // "?" to the check's read
    CheckMalformed,       // a reply line without the echo to the check's read
    CheckSplit,           // the check's reply in two pieces
    HangUpMidFrame,       // the device disappears after 100 levels
    HangUpMidReply,       // the device disappears in the check's reply
    HangUpBetweenCycles,  // the device disappears between two cycles
};

inline constexpr int kFaultKinds = static_cast<int>(Fault::HangUpBetweenCycles);

QString FaultName(Fault fault);
bool IsHangUp(Fault fault);
// Faults aimed at the check's read, which must follow a whole scan.
bool HitsCheck(Fault fault);

// Decides, from a fixed seed, which cycle gets which fault, and makes the
// scans the unit sends. Every kind comes once, in shuffled order, before
// kinds repeat at random.
class FaultPlan {
  public:
    FaultPlan(std::mt19937& random, double rate);

    // The fault for a cycle that can take one; `checkReads` tells whether
    // that cycle's check sends a command.
    Fault Next(bool checkReads);

    // Level bytes of any value; a run that looks like the end mark is broken
    // up so that the frame ends only where the unit ends it.
    QByteArray Levels(int count);
    // A reply line that no read accepts.
    QByteArray MalformedLine();
    int GapMs(int low, int high);

  private:
    std::mt19937& random_;
    double rate_;
    std::vector<Fault> deck_;
};
