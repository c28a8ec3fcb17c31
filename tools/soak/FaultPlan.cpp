/*
 * Names the soak's fault kinds, sorts them into hang-ups and faults on the check's read, and
 * supplies a seeded plan of which fault each cycle gets along with the random bytes the simulated
 * unit sends. Every random choice draws from the one generator the plan holds by reference, so the
 * same seed and the same sequence of calls repeat a run exactly.
 */
#include "FaultPlan.h"

#include <algorithm>

// Gives the text the summary table prints for each kind; a value outside the enumerators falls
// through to the empty string.
QString FaultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return QStringLiteral("none");
        case Fault::ScanNoReply:
            return QStringLiteral("no reply to the scan");
        case Fault::ScanRefused:
            return QStringLiteral("scan refused");
        case Fault::ScanMalformed:
            return QStringLiteral("malformed scan reply");
        case Fault::ScanSplit:
            return QStringLiteral("scan reply and frame split");
        case Fault::FrameTruncated:
            return QStringLiteral("broken frame (100 levels)");
        case Fault::FrameUnterminated:
            return QStringLiteral("unterminated frame (330 levels)");
        case Fault::FrameMissing:
            return QStringLiteral("frame missing");
        case Fault::CheckNoReply:
            return QStringLiteral("no reply to the check");
        case Fault::CheckRefused:
            return QStringLiteral("check refused");
        case Fault::CheckMalformed:
            return QStringLiteral("malformed check reply");
        case Fault::CheckSplit:
            return QStringLiteral("check reply split");
        case Fault::HangUpMidFrame:
            return QStringLiteral("hang-up in the frame");
        case Fault::HangUpMidReply:
            return QStringLiteral("hang-up in a reply");
        case Fault::HangUpBetweenCycles:
            return QStringLiteral("hang-up between cycles");
    }
    return QString();
}

bool IsHangUp(Fault fault) {
    return fault == Fault::HangUpMidFrame || fault == Fault::HangUpMidReply ||
           fault == Fault::HangUpBetweenCycles;
}

// HangUpMidReply counts here as well, since it lands in the check's reply; Next holds it back like
// the four check faults.
bool HitsCheck(Fault fault) {
    return fault == Fault::CheckNoReply || fault == Fault::CheckRefused ||
           fault == Fault::CheckMalformed || fault == Fault::CheckSplit ||
           fault == Fault::HangUpMidReply;
}

// Starting at 1 leaves None out, so the deck holds each of the 14 kinds once, in an order set by
// the generator's state.
FaultPlan::FaultPlan(std::mt19937& random, double rate) : random_(random), rate_(rate) {
    for (int kind = 1; kind <= kFaultKinds; ++kind) {
        deck_.push_back(static_cast<Fault>(kind));
    }
    std::shuffle(deck_.begin(), deck_.end(), random_);
}

Fault FaultPlan::Next(bool checkReads) {
    // With a rate of 0.1, about one call in ten goes on to pick a fault; the rest return None and
    // leave the deck untouched.
    if (std::bernoulli_distribution(rate_)(random_) == false) {
        return Fault::None;
    }
    if (!deck_.empty()) {
        // A check fault waits in the deck for a cycle whose check reads.
        const auto usable = std::find_if(deck_.begin(), deck_.end(),
                                         [&](Fault f) { return checkReads || !HitsCheck(f); });
        // When checkReads is false and only check faults remain, this cycle gets None even though
        // the draw asked for a fault.
        if (usable == deck_.end()) {
            return Fault::None;
        }
        const Fault fault = *usable;
        deck_.erase(usable);
        return fault;
    }
    // Once the deck is empty, kinds are drawn uniformly and redrawn until one fits the cycle; with
    // checkReads false, 9 of the 14 kinds fit, so the loop ends.
    for (;;) {
        const auto fault =
            static_cast<Fault>(std::uniform_int_distribution<int>(1, kFaultKinds)(random_));
        if (checkReads || !HitsCheck(fault)) {
            return fault;
        }
    }
}

QByteArray FaultPlan::Levels(int count) {
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray levels(count, '\0');
    for (char& level : levels) {
        level = static_cast<char>(byte(random_));
    }
    // Scanning left to right, each space, CR, LF run has its LF changed to 0x0B: levels 20 0D 0A
    // 41 become 20 0D 0B 41. The change cannot form a new run, since a run needs 0x0A in its third
    // place.
    for (int i = 0; i + 2 < count; ++i) {
        if (levels[i] == '\x20' && levels[i + 1] == '\x0D' && levels[i + 2] == '\x0A') {
            levels[i + 2] = '\x0B';
        }
    }
    return levels;
}

QByteArray FaultPlan::MalformedLine() {
    static const QList<QByteArray> lines = {
        QByteArrayLiteral("QQQ7 \r\n"),
        QByteArrayLiteral("\r\n"),
        QByteArrayLiteral("XY\r\n"),
        QByteArrayLiteral("\x01\x02\x7f\xff \r\n"),
    };
    // Each line ends in CR LF, so it arrives as a complete line; the pick draws from the shared
    // generator like every other choice.
    return lines[std::uniform_int_distribution<int>(0,
                                                    static_cast<int>(lines.size()) - 1)(random_)];
}

// Both bounds are inclusive, so GapMs(50, 200) can return 50 or 200; low must not exceed high.
int FaultPlan::GapMs(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}
