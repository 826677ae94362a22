/*
 * Encodes STOMP frames to bytes and cuts a byte stream back into frames. The decoder buffers what
 * it is fed, and next() takes one item off the front per call: a heart-beat, a frame or an error.
 * While a frame is incomplete the buffer stays as it is and parsing starts over from the frame's
 * beginning on the next call. Callers therefore feed first, then call next() until it reports
 * needMore, as decodeStomp() does.
 */
#include "net/socket/stomp_frame.h"

#include <QStringList>
#include <algorithm>

// An absent header and one with an empty value look the same here; hasHeader() tells them apart.
QString StompFrame::header(const QString& name) const {
    for (const auto& [k, v] : headers)
        if (k == name) return v;
    return {};
}

bool StompFrame::hasHeader(const QString& name) const {
    for (const auto& h : headers)
        if (h.first == name) return true;
    return false;
}

bool StompFrame::escapesHeaders(const QByteArray& command) {
    return command != "CONNECT" && command != "CONNECTED";
}

// Working byte by byte is sound because UTF-8 never uses these four ASCII values inside a longer
// character. The text "a:b" becomes a\cb.
QByteArray StompFrame::escape(const QString& text) {
    QByteArray out;
    for (char c : text.toUtf8()) {
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case ':':
                out += "\\c";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString StompFrame::unescape(const QByteArray& raw, bool* ok) {
    QByteArray out;
    *ok = true;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // A backslash at the very end has no partner; the NUL stands in for it and falls into the
        // default case as an error.
        const char next = ++i < raw.size() ? raw[i] : '\0';
        switch (next) {
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 'c':
                out += ':';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                *ok = false;
                return {};
        }
    }
    return QString::fromUtf8(out);
}

QByteArray StompFrame::encode() const {
    const bool escaped = escapesHeaders(command);
    // Unescaped frames cannot carry line breaks; dropping them keeps a value from adding headers.
    const auto raw = [](const QString& text) {
        QByteArray bytes = text.toUtf8();
        bytes.replace('\r', QByteArray()).replace('\n', QByteArray());
        return bytes;
    };
    QByteArray out = command + '\n';
    for (const auto& [k, v] : headers)
        out += (escaped ? escape(k) : raw(k)) + ':' + (escaped ? escape(v) : raw(v)) + '\n';
    // The size counts bytes, not characters. A content-length given by the caller is sent as it
    // is, so it must match the body.
    if (!body.isEmpty() && !hasHeader(QStringLiteral("content-length")))
        out += "content-length:" + QByteArray::number(body.size()) + '\n';
    out += '\n';
    out += body;
    out += '\0';
    return out;
}

StompDecoder::Result StompDecoder::fail(qsizetype from, const QString& why, QString* error) {
    // Resumes after the first NUL at or past from, or drops the whole buffer when there is none.
    // Either way a non-empty buffer shrinks, so a loop over next() cannot spin on the same bad
    // frame.
    const qsizetype nul = m_buffer.indexOf('\0', from);
    m_buffer.remove(0, nul < 0 ? m_buffer.size() : nul + 1);
    *error = why;
    return Result::error;
}

StompDecoder::Result StompDecoder::next(StompFrame* out, QString* error) {
    if (m_buffer.startsWith('\n')) {
        m_buffer.remove(0, 1);
        return Result::heartBeat;
    }
    if (m_buffer.startsWith("\r\n")) {
        m_buffer.remove(0, 2);
        return Result::heartBeat;
    }
    // A lone carriage return may be the first half of a CR LF heart-beat, so wait for the next
    // byte.
    if (m_buffer.isEmpty() || m_buffer == "\r") return Result::needMore;

    // Command and header lines, up to the blank line.
    QList<QByteArray> lines;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lf = m_buffer.indexOf('\n', pos);
        const qsizetype nul = m_buffer.indexOf('\0', pos);
        // A NUL before the next line feed means the frame ended without its blank line. Without
        // this check the search would run on into the following frame.
        if (nul >= 0 && (lf < 0 || nul < lf))
            return fail(pos, QStringLiteral("frame ends inside its headers"), error);
        if (lf < 0) {
            // The limit is tested only once the data runs out, to stop an endless header from
            // growing the buffer.
            if (m_buffer.size() > kMaxFrameBytes)
                return fail(pos, QStringLiteral("frame header too large"), error);
            return Result::needMore;
        }
        QByteArray line = m_buffer.mid(pos, lf - pos);
        if (line.endsWith('\r')) line.chop(1);
        pos = lf + 1;
        if (line.isEmpty()) break;
        lines.append(line);
    }
    const qsizetype bodyStart = pos;

    if (lines.isEmpty()) return fail(bodyStart, QStringLiteral("missing command"), error);
    StompFrame frame;
    frame.command = lines.takeFirst();
    const bool commandOk = std::all_of(frame.command.cbegin(), frame.command.cend(),
                                       [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!commandOk) return fail(bodyStart, QStringLiteral("malformed command"), error);
    const bool escaped = StompFrame::escapesHeaders(frame.command);
    for (const QByteArray& line : std::as_const(lines)) {
        const qsizetype colon = line.indexOf(':');
        // The first colon splits the line, so later ones stay in the value: "a:b:c" gives "a" and
        // "b:c". Position 0 would be an empty name and is refused like a missing colon.
        if (colon <= 0) return fail(bodyStart, QStringLiteral("malformed header line"), error);
        bool keyOk = true, valueOk = true;
        const QString key = escaped ? StompFrame::unescape(line.left(colon), &keyOk)
                                    : QString::fromUtf8(line.left(colon));
        const QString value = escaped ? StompFrame::unescape(line.mid(colon + 1), &valueOk)
                                      : QString::fromUtf8(line.mid(colon + 1));
        if (!keyOk || !valueOk)
            return fail(bodyStart, QStringLiteral("undefined escape sequence in a header"), error);
        frame.addHeader(key, value);
    }

    qsizetype end = -1;
    if (frame.hasHeader(QStringLiteral("content-length"))) {
        const QString text = frame.header(QStringLiteral("content-length"));
        bool ok = false;
        const qlonglong length = text.toLongLong(&ok);
        // toLongLong() accepts a leading plus sign, hence the separate test. The upper bound also
        // keeps the sum below from overflowing.
        if (!ok || length < 0 || length > kMaxFrameBytes || text.startsWith(u'+'))
            return fail(bodyStart, QStringLiteral("invalid content-length"), error);
        // The extra byte is the closing NUL. For "MESSAGE", "content-length:3" and a blank line,
        // each ending in a line feed, bodyStart is 26, so 30 bytes are needed and the NUL sits at
        // 29.
        if (m_buffer.size() < bodyStart + length + 1) return Result::needMore;
        end = bodyStart + qsizetype(length);
        // The search for the next frame starts at the declared end, so NULs inside the counted
        // body are not taken for its terminator.
        if (m_buffer.at(end) != '\0')
            return fail(end, QStringLiteral("body longer than its content-length"), error);
    } else {
        // Without a content-length the first NUL ends the body, so such a body cannot contain one.
        end = m_buffer.indexOf('\0', bodyStart);
        if (end < 0) {
            if (m_buffer.size() > kMaxFrameBytes)
                return fail(bodyStart, QStringLiteral("frame too large"), error);
            return Result::needMore;
        }
    }
    frame.body = m_buffer.mid(bodyStart, end - bodyStart);
    m_buffer.remove(0, end + 1);
    *out = std::move(frame);
    return Result::frame;
}

// An unfinished frame stays in the decoder, so pass the same one with the next piece of the
// stream.
StompDecoded decodeStomp(StompDecoder& decoder, const QByteArray& bytes) {
    StompDecoded out;
    decoder.feed(bytes);
    for (;;) {
        StompFrame frame;
        QString error;
        switch (decoder.next(&frame, &error)) {
            case StompDecoder::Result::frame:
                out.frames.append(std::move(frame));
                break;
            case StompDecoder::Result::heartBeat:
                ++out.heartBeats;
                break;
            case StompDecoder::Result::error:
                out.errors.append(error);
                break;
            case StompDecoder::Result::needMore:
                return out;
        }
    }
}
