/*
 * Runs each link fuzz input on a single long-lived scripted line and clock. Run restarts both from
 * the input's script and timing, builds a new frmTavo on port 1, passes it to the body, and
 * destroys it when Run returns.
 */
#include "LinkHarness.h"

#include "FuzzCheck.h"
#include "unit_link/PortTable.h"

namespace {

constexpr int kPort = 1;
constexpr double kMidday = 12 * 3600.0;
constexpr double kHalfSecondToMidnight = 86399.5;

}  // namespace

LinkTiming LinkTiming::FromBytes(std::uint8_t flags, std::uint8_t pieceSize) {
    // Bit 3 of the flags selects the start just before midnight. The piece size is taken
    // unchanged, from 0 to 255.
    return {(flags & 0x08) != 0, pieceSize};
}

LinkHarness& LinkHarness::Instance() {
    // A function-local static, built on the first call and shared by every later input.
    static LinkHarness harness;
    return harness;
}

LinkHarness::LinkHarness() : clock_(line_) {}

void LinkHarness::Run(const QByteArray& script, LinkTiming timing,
                      const std::function<void(frmTavo&)>& body) {
    line_.Start(script, timing.PieceSize);
    clock_.Start(timing.NearMidnight ? kHalfSecondToMidnight : kMidday);
    frmTavo link(PortTable({{kPort, line_.DevicePath()}}), clock_, messages_);
    link.setCommPort(kPort);
    FUZZ_CHECK(link.CommPort() == kPort);
    body(link);
}
