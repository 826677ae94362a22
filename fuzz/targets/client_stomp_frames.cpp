// The STOMP decoder with the client's limits on any byte stream, cut into messages as the first
// byte says. Decoding goes on after errors, as the client's does.
#include "net/socket/stomp_client.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t step = 1 + data[0] % 64;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    StompDecoder decoder(StompClient::kStompLimits);
    for (qsizetype at = 0; at < input.size(); at += qsizetype(step)) {
        const StompDecoded out = decodeStomp(decoder, input.mid(at, qsizetype(step)));
        for (const StompFrame& frame : out.frames) {
            // An escaped frame we encode must decode to itself.
            if (!StompFrame::escapesHeaders(frame.command)) continue;
            StompDecoder again(StompClient::kStompLimits);
            const StompDecoded back = decodeStomp(again, frame.encode());
            if (back.frames.size() != 1 || back.frames[0].command != frame.command ||
                back.frames[0].body != frame.body)
                __builtin_trap();
        }
        if (decoder.pending() > decoder.limits().maxBufferedBytes) __builtin_trap();
    }
    return 0;
}
