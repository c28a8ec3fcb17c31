// The scan download: the "RIFD" reply line, then a binary frame of level
// bytes ending in 20 0D 0A, recognised by position, by that end mark, by one
// second of silence or by the ceiling on the whole download.
#include <algorithm>
#include <chrono>
#include <thread>

#include "unit_link/UnitProtocol.h"
#include "unit_link/frmTavo.h"
#include "utilities/Clock.h"

namespace {

// At 9600 baud a byte comes every 1.15 ms; waking for each would cost more
// than the download is worth. Gathering for a few milliseconds keeps the wait
// cheap and still ends the download soon after the end mark.
constexpr std::chrono::milliseconds kGatherTime(3);

bool EndsWithFrameEnd(const QByteArray& buffer, int count) {
    return count > 3 && std::equal(UnitProtocol::kFrameEnd.begin(), UnitProtocol::kFrameEnd.end(),
                                   buffer.constData() + count - 3);
}

}  // namespace

// What arrives                                    -> result
// "RIFD" fails                                    -> one byte 0
// n >= 2 level bytes, then 20 0D 0A               -> the n level bytes
// 324 bytes without the end mark                  -> the first 321
// k bytes (4 < k < 324), then a second of silence -> the first k - 3
// k bytes (4 < k < 324) by the 5 s ceiling        -> the first k - 3, as for silence
// at most 4 bytes                                 -> the 325-byte buffer, zero-filled
QByteArray frmTavo::GetData() {
    QByteArray buffer(UnitProtocol::kFrameBuffer, '\0');
    int count = 0;
    if (!SendCommand(QLatin1String(UnitProtocol::kScan))) {
        return QByteArray(1, '\0');
    }
    const float start = clock_.SecondsOfDay();
    float lastBytes = start;
    // The silence limit restarts with every byte; the ceiling does not.
    const auto timeLeft = [&] {
        return std::min(UnitProtocol::kFrameSilence - SecondsSince(lastBytes),
                        UnitProtocol::kFrameCeiling - SecondsSince(start));
    };
    char chunk[UnitProtocol::kFrameBuffer];
    bool complete = false;
    while (!complete && timeLeft() > 0) {
        const qint64 waiting = port_.BytesWaiting();
        if (waiting < 0) {
            break;  // the device has gone: what arrived counts as a silent end
        }
        if (waiting == 0) {
            if (WaitForInput(timeLeft()) == SerialPort::WaitResult::Gone) {
                break;
            }
            continue;
        }
        const qint64 n = port_.Read(chunk, std::min<qint64>(waiting, sizeof chunk));
        if (n < 0) {
            break;
        }
        if (n > 0) {
            lastBytes = clock_.SecondsOfDay();
        }
        for (qint64 i = 0; i < n && !complete; ++i) {
            buffer[count++] = chunk[i];
            complete = count == UnitProtocol::kFrameLimit || EndsWithFrameEnd(buffer, count);
        }
        if (!complete) {
            std::this_thread::sleep_for(kGatherTime);
        }
    }
    if (count > 4) {
        return buffer.left(count - 3);
    }
    return buffer;
}
