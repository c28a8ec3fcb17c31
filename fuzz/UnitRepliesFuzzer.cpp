// Plays the unit's side of a run of exchanges: the link connects and then
// makes the operations the input names, each taking its replies from the
// bytes the unit sends.
//
// Input: byte 0: bits 0-2 the number of operations less one, bit 3 starts the
// clock half a second before midnight; byte 1: the size of the pieces the
// unit's bytes arrive in (0: as many as the line takes); then one byte per
// operation (see kOperations); the rest is everything the unit sends, the
// reply to the connection attempt first.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "FuzzCheck.h"
#include "LinkHarness.h"

namespace {

constexpr double kLargestFileHz = 922337203685477.0;

// A scan is one byte 0 when the command failed, the zero-filled buffer when
// at most four bytes came, and otherwise what came less its last three bytes.
void CheckScan(const QByteArray& scan) {
    FUZZ_CHECK((scan.size() == 1 && scan[0] == '\0') || scan.size() == 325 ||
               (scan.size() >= 2 && scan.size() <= 321));
}

// Reads set nothing but their cache: the status text stays as it was.
template <typename Read>
void CheckedRead(frmTavo& link, Read read) {
    const QString status = link.Status();
    read(link);
    FUZZ_CHECK(link.Status() == status);
}

using Operation = void (*)(frmTavo&);

const Operation kOperations[] = {
    [](frmTavo& l) { l.Connect(); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.RXMode(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.RXType(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.RXStep(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.RXAtten(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoAmp(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoRBW(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoDataMode(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoSamples(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoMonitorMode(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoCentre(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoSpan(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoChData(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { r.TavoMarkerFreq(); }); },
    [](frmTavo& l) { CheckedRead(l, [](frmTavo& r) { CheckScan(r.GetData()); }); },
    [](frmTavo& l) { l.setRXMode(5); },
    [](frmTavo& l) { l.setRXType(4); },
    [](frmTavo& l) { l.setRXStep(8330); },
    [](frmTavo& l) { l.setRXAtten(true); },
    [](frmTavo& l) { l.setTavoAmp(-20); },
    [](frmTavo& l) { l.setTavoRBW(2); },
    [](frmTavo& l) { l.setTavoDataMode(2); },
    [](frmTavo& l) { l.setTavoDataMode(4); },
    [](frmTavo& l) { l.setTavoSamples(8); },
    [](frmTavo& l) { l.setTavoMonitorMode(1); },
    [](frmTavo& l) { l.setTavoMonitorMode(3); },
    [](frmTavo& l) { l.setTavoCentre(FrequencyHz::FromWholeHz(145'500'000)); },
    [](frmTavo& l) { l.setTavoSpan(10'000'000); },
    [](frmTavo& l) {
        l.setTavoChData({FrequencyHz::FromWholeHz(144'000'000), FrequencyHz::FromWholeHz(12'500),
                         FrequencyHz::FromWholeHz(146'000'000)});
    },
    [](frmTavo& l) { l.setTavoMarkerFreq(FrequencyHz::FromWholeHz(145'500'000)); },
    [](frmTavo& l) { l.setTavoMarkerFreq(FrequencyHz::FromTicks(-1)); },
    // The farthest marker frequencies a settings file can ask for.
    [](frmTavo& l) { l.setTavoMarkerFreq(FrequencyHz::FromHz(kLargestFileHz)); },
    [](frmTavo& l) { l.setTavoMarkerFreq(FrequencyHz::FromHz(-kLargestFileHz)); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const LinkTiming timing = LinkTiming::FromBytes(data[0], data[1]);
    const std::size_t count = (data[0] & 0x07) + 1;
    if (size < 2 + count) {
        return 0;
    }
    const std::uint8_t* operations = data + 2;
    const QByteArray script(reinterpret_cast<const char*>(data + 2 + count),
                            static_cast<qsizetype>(size - 2 - count));
    LinkHarness::Instance().Run(script, timing, [&](frmTavo& link) {
        link.Connect();
        for (std::size_t i = 0; i < count; ++i) {
            kOperations[operations[i] % std::size(kOperations)](link);
        }
    });
    return 0;
}
