// Downloads scans from a unit that sends whatever the input holds after its
// reply to the connection attempt: the "RIFD" reply lines and frames, in
// pieces, with silences wherever the input runs out.
//
// Input: byte 0: bit 3 starts the clock half a second before midnight; byte
// 1: the size of the pieces the unit's bytes arrive in (0: as many as the
// line takes); the rest is what the unit sends for up to three downloads.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "LinkHarness.h"

namespace {

constexpr int kDownloads = 3;
constexpr int kBuffer = 325;
constexpr int kLongestScan = 321;

// Every byte of a scan came from the line, in order, after a reply line; the
// scan is one byte 0 when the command failed, the zero-filled buffer when at
// most four bytes came, and otherwise what came less its last three bytes.
void CheckScan(const QByteArray& scan, const QByteArray& sent) {
    if (scan.size() == 1) {
        FUZZ_CHECK(scan[0] == '\0');
        return;
    }
    FUZZ_CHECK(scan.size() == kBuffer || (scan.size() >= 2 && scan.size() <= kLongestScan));
    if (scan.size() != kBuffer) {
        FUZZ_CHECK(sent.contains(scan));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const LinkTiming timing = LinkTiming::FromBytes(data[0], data[1]);
    const QByteArray frames(reinterpret_cast<const char*>(data + 2),
                            static_cast<qsizetype>(size - 2));
    const QByteArray script = QByteArrayLiteral("IVE Ver1.00 \r\n") + frames;
    LinkHarness::Instance().Run(script, timing, [&](frmTavo& link) {
        FUZZ_CHECK(link.Connect() && link.Version() == QLatin1String("Ver1.00"));
        for (int i = 0; i < kDownloads; ++i) {
            if (!link.Connected()) {
                break;
            }
            CheckScan(link.GetData(), frames);
        }
    });
    return 0;
}
