/*
 * Turns a byte stream into STOMP frames, and frames back into bytes. The reader passes whatever
 * arrived to feed() and then calls next() until it answers NeedMore or Error; a heart-beat is a
 * result of its own. next() works in two stages, header block and then body, and keeps the stage,
 * the parsed headers and the scan offsets in members, so one frame may be spread over several
 * calls. An error is final for that parser.
 */
#include "stomp/stomp_frame.h"

#include <cstring>

namespace stomp {

// Works on bytes before decoding UTF-8, where no part of a multi-byte character can equal a
// backslash. The bytes a\cb become "a:b". An undefined escape returns an empty string and a lone
// backslash at the end returns the part decoded so far, both with *ok false, so callers must test
// *ok and not the text.
QString unescape(const QByteArray& raw, bool* ok) {
    QByteArray out;
    *ok = true;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i >= raw.size()) {
            *ok = false;
            break;
        }
        switch (raw[i]) {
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

QByteArray escape(const QString& value) {
    QByteArray out;
    for (char c : value.toUtf8()) {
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

}  // namespace stomp

// An absent header and one with an empty value both give an empty string; hasHeader() tells them
// apart.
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

// Adds no content-length. A body that holds a NUL needs that header from the caller, or a reader
// ends the frame at the first NUL.
QByteArray StompFrame::serialize() const {
    QByteArray out = command + '\n';
    // CONNECTED is read by 1.0 clients too, which do not unescape.
    const bool raw = command == "CONNECTED";
    for (const auto& [k, v] : headers)
        out += (raw ? k.toUtf8() : stomp::escape(k)) + ':' + (raw ? v.toUtf8() : stomp::escape(v)) +
               '\n';
    out += '\n';
    out += body;
    out += '\0';
    return out;
}

namespace {

// Digits only: no sign, no blanks, and few enough to fit 64 bits.
bool readLength(const QString& text, qint64* out) {
    // The largest 18-digit number is below 2^63, so the sum below cannot overflow.
    if (text.isEmpty() || text.size() > 18) return false;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    *out = value;
    return true;
}

}  // namespace

void StompParser::feed(const QByteArray& bytes) {
    if (m_broken) return;
    // m_pos moves to 0, so the absolute m_bodyStart moves with it. The scan offsets are relative
    // to these two and stay valid.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        if (m_bodyStart >= 0) m_bodyStart -= m_pos;
        m_pos = 0;
    }
    // Counted after consumed bytes are gone, so only unread data weighs against the limit.
    if (qint64(m_buffer.size()) + bytes.size() > kMaxBufferedBytes) {
        m_broken = true;
        m_buffer.clear();
        return;
    }
    m_buffer += bytes;
}

StompParser::Result StompParser::fail(const QString& why, QString* error) {
    m_broken = true;
    m_buffer.clear();
    m_pos = 0;
    *error = why;
    return Result::Error;
}

StompParser::Result StompParser::next(StompFrame* out, QString* error) {
    if (m_broken) return fail(QStringLiteral("too much unread data"), error);
    const char* d = m_buffer.constData();
    const qsizetype size = m_buffer.size();

    if (m_bodyStart < 0) {
        // A line end where a frame would start is a heart-beat. Those that follow a frame's NUL
        // are reported this way too, one per call.
        if (m_pos < size && d[m_pos] == '\n') {
            ++m_pos;
            return Result::HeartBeat;
        }
        if (m_pos + 1 < size && d[m_pos] == '\r' && d[m_pos + 1] == '\n') {
            m_pos += 2;
            return Result::HeartBeat;
        }
        // A lone '\r' may be the first half of a "\r\n" heart-beat, so it waits for the next byte.
        if (m_pos == size || (m_pos + 1 == size && d[m_pos] == '\r')) return Result::NeedMore;

        // The header block ends at an empty line ("\n" or "\r\n" right after a line end).
        qsizetype headEnd = -1, bodyStart = -1;
        for (qsizetype i = m_pos + m_headScan; i < size;) {
            const auto* hit = static_cast<const char*>(std::memchr(d + i, '\n', size_t(size - i)));
            if (!hit) break;
            const qsizetype lf = hit - d;
            // Looking back from each '\n' finds an empty line even if it was split between feeds.
            // For "SEND\n\n" the second '\n' is at 5, so headEnd is 4, the line end of the last
            // header line, and bodyStart is 6.
            if (lf > m_pos && d[lf - 1] == '\n') {
                headEnd = lf - 1;
            } else if (lf > m_pos + 1 && d[lf - 1] == '\r' && d[lf - 2] == '\n') {
                headEnd = lf - 2;
            }
            if (headEnd >= 0) {
                bodyStart = lf + 1;
                break;
            }
            i = lf + 1;
        }
        if (headEnd < 0) {
            if (size - m_pos > kMaxFrameBytes)
                return fail(QStringLiteral("frame header too large"), error);
            // These bytes were searched in vain; the next call resumes behind them.
            m_headScan = size - m_pos;
            return Result::NeedMore;
        }
        // The check above covers only an unfinished block; this one covers a block that is found
        // complete but too long.
        if (bodyStart - m_pos > kMaxFrameBytes)
            return fail(QStringLiteral("frame header too large"), error);

        StompFrame frame;
        bool first = true;
        bool escaped = true;
        for (qsizetype lineStart = m_pos; lineStart <= headEnd;) {
            qsizetype lineEnd = lineStart;
            while (lineEnd < headEnd && d[lineEnd] != '\n') ++lineEnd;
            QByteArray line(d + lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 1;
            if (line.endsWith('\r')) line.chop(1);
            if (first) {
                first = false;
                frame.command = line;
                if (frame.command.isEmpty() || frame.command.contains(':'))
                    return fail(QStringLiteral("malformed frame command"), error);
                // CONNECT and STOMP headers are taken literally, since STOMP 1.2 leaves them
                // unescaped for 1.0 clients.
                escaped = frame.command != "CONNECT" && frame.command != "STOMP";
                continue;
            }
            const qsizetype colon = line.indexOf(':');
            // Only the first colon separates. An empty name is refused, an empty value is allowed.
            if (colon <= 0) return fail(QStringLiteral("malformed header line"), error);
            bool keyOk = true, valueOk = true;
            const QString key = escaped ? stomp::unescape(line.left(colon), &keyOk)
                                        : QString::fromUtf8(line.left(colon));
            const QString value = escaped ? stomp::unescape(line.mid(colon + 1), &valueOk)
                                          : QString::fromUtf8(line.mid(colon + 1));
            if (!keyOk || !valueOk)
                return fail(QStringLiteral("undefined escape sequence in header"), error);
            frame.add(key, value);
        }

        m_bodyLength = -1;
        if (frame.hasHeader(QStringLiteral("content-length"))) {
            qint64 length = 0;
            if (!readLength(frame.header(QStringLiteral("content-length")), &length))
                return fail(QStringLiteral("invalid content-length"), error);
            // The 1 is the closing NUL. Refusing here, before the body arrives, avoids buffering a
            // frame that can only fail.
            if (qint64(bodyStart - m_pos) + length + 1 > kMaxFrameBytes)
                return fail(QStringLiteral("frame too large"), error);
            m_bodyLength = length;
        }
        // From here m_bodyStart marks the headers as done, so later calls go straight to the body.
        m_pending = std::move(frame);
        m_bodyStart = bodyStart;
        m_bodyScan = 0;
    }

    qsizetype end = -1;
    if (m_bodyLength >= 0) {
        // With a declared length the body may contain NULs; the byte right after it must be the
        // closing one.
        if (qint64(size - m_bodyStart) < m_bodyLength + 1) return Result::NeedMore;
        end = m_bodyStart + qsizetype(m_bodyLength);
        if (d[end] != '\0')
            return fail(QStringLiteral("frame body longer than content-length"), error);
    } else {
        const qsizetype from = m_bodyStart + m_bodyScan;
        const auto* nul =
            static_cast<const char*>(std::memchr(d + from, '\0', size_t(size - from)));
        if (!nul) {
            if (size - m_pos > kMaxFrameBytes)
                return fail(QStringLiteral("frame too large"), error);
            // Keeps a long body without content-length from being searched again from its start on
            // each call.
            m_bodyScan = size - m_bodyStart;
            return Result::NeedMore;
        }
        end = nul - d;
    }
    m_pending.body = QByteArray(d + m_bodyStart, end - m_bodyStart);
    *out = std::move(m_pending);
    m_pending = {};
    // Steps over the NUL. The bytes stay in the buffer until the next feed(), and the resets below
    // put the parser back in the header stage.
    m_pos = end + 1;
    m_bodyStart = -1;
    m_headScan = 0;
    m_bodyLength = -1;
    return Result::Frame;
}
