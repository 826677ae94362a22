// The STOMP decoder with the local platform's limits on any byte stream. The first byte chooses
// how the rest is cut into messages, so frames split at every place are tried. Like the broker,
// it stops at the first error.
#include "stomp/stomp_broker.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t step = 1 + data[0] % 64;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    StompDecoder decoder(StompBroker::kStompLimits);
    for (qsizetype at = 0; at < input.size(); at += qsizetype(step)) {
        decoder.feed(input.mid(at, qsizetype(step)));
        for (;;) {
            StompFrame frame;
            QString error;
            const auto r = decoder.next(&frame, &error);
            if (r == StompDecoder::Result::needMore) break;
            if (r == StompDecoder::Result::error) return 0;
            if (r != StompDecoder::Result::frame || !StompFrame::escapesHeaders(frame.command))
                continue;
            // An escaped frame the broker reads, written again, reads back the same, with the
            // length encode() gives an undeclared body.
            const QByteArray wire = frame.encode();
            if (wire.size() > decoder.limits().maxFrameBytes) continue;
            StompFrame expected = frame;
            if (!frame.body.isEmpty() && !frame.hasHeader(QStringLiteral("content-length")))
                expected.addHeader(QStringLiteral("content-length"),
                                   QString::number(frame.body.size()));
            StompDecoder again(StompBroker::kStompLimits);
            again.feed(wire);
            StompFrame back;
            QString e;
            if (again.next(&back, &e) != StompDecoder::Result::frame || back != expected)
                __builtin_trap();
        }
    }
    return 0;
}
