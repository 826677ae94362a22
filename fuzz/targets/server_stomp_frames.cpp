// The local platform's STOMP reader on any byte stream. The first byte chooses how the rest is
// cut into messages, so frames split at every place are tried.
#include "stomp/stomp_frame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t step = 1 + data[0] % 64;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    StompParser parser;
    for (qsizetype at = 0; at < input.size(); at += qsizetype(step)) {
        parser.feed(input.mid(at, qsizetype(step)));
        for (;;) {
            StompFrame frame;
            QString error;
            const auto r = parser.next(&frame, &error);
            if (r == StompParser::Result::NeedMore) break;
            if (r == StompParser::Result::Error) return 0;
            if (r == StompParser::Result::Frame) {
                // What the broker sends back must read back the same.
                StompParser again;
                again.feed(frame.serialize());
                StompFrame back;
                QString e;
                const bool plainCommand = std::all_of(frame.command.cbegin(), frame.command.cend(),
                                                      [](char c) { return c >= 'A' && c <= 'Z'; });
                if (plainCommand && frame.command != "CONNECT" && frame.command != "STOMP" &&
                    frame.command != "CONNECTED" &&
                    !frame.hasHeader(QStringLiteral("content-length")) &&
                    !frame.body.contains('\0') &&
                    again.next(&back, &e) == StompParser::Result::Frame &&
                    (back.command != frame.command || back.body != frame.body))
                    __builtin_trap();
            }
        }
    }
    return 0;
}
