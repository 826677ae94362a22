/*
 * Turns STOMP frames into wire bytes and cuts a byte stream back into frames. Bytes enter through
 * feed, which first drops what earlier reads consumed, and next is then called until it answers
 * needMore; decodeStomp runs that loop for one input. A frame is read in two stages, head then
 * body, and the offsets reached survive between calls, so a split frame resumes where it stopped.
 * Refused input goes through fail, which moves past the next NUL or leaves a flag for feed to
 * finish the skipping.
 */
#include "stomp/stomp_frame.h"

#include <algorithm>
#include <cstring>

// Names match exactly, case included. A missing header reads as empty, just like a header with an
// empty value; hasHeader tells them apart.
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

// Both encode and StompDecoder::next ask here, so writing and reading agree on which commands
// carry escapes.
bool StompFrame::escapesHeaders(const QByteArray& command) {
    return command != "CONNECT" && command != "CONNECTED";
}

// Works on UTF-8 bytes. Bytes of a multi-byte character are all above 0x7F, so none can be
// mistaken for one of the four escaped characters.
QByteArray StompFrame::escape(const QString& text) {
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    for (char c : utf8) {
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

// Goes left to right, so an escaped backslash is used up before the byte after it is looked at:
// the raw bytes \\c become \c, not a backslash and a colon. On a bad escape *ok is false and the
// result is empty.
QString StompFrame::unescape(const QByteArray& raw, bool* ok) {
    QByteArray out;
    *ok = true;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // A backslash at the very end yields NUL here, which matches no case and is refused like
        // an unknown escape.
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
    // The length counts bytes, NULs included: a body of a, NUL, b gives content-length:3.
    if (!body.isEmpty() && !hasHeader(QStringLiteral("content-length")))
        out += "content-length:" + QByteArray::number(body.size()) + '\n';
    out += '\n';
    out += body;
    // Appended as a char; as a C string it would be empty and the frame would lose its terminator.
    out += '\0';
    return out;
}

namespace {

// Decimal digits only: no sign, no blanks, few enough for 64 bits.
bool readLength(const QString& text, qint64* out) {
    // Eighteen digits reach at most 999999999999999999, below the qint64 limit of about 9.22e18,
    // so neither this loop nor the later sum with the head size can overflow.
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

// Forgets the progress inside one frame but leaves m_buffer, m_pos and both flags alone; callers
// set those themselves.
void StompDecoder::restart() {
    m_headScan = 0;
    m_bodyStart = -1;
    m_bodyScan = 0;
    m_bodyLength = -1;
    m_pending = {};
}

void StompDecoder::clear() {
    m_buffer.clear();
    m_pos = 0;
    m_overflowed = false;
    m_skipping = false;
    restart();
}

void StompDecoder::feed(const QByteArray& bytes) {
    qsizetype from = 0;
    // Bytes up to the awaited NUL belong to a frame already refused. Without a NUL the whole input
    // is dropped and skipping goes on.
    if (m_skipping) {
        const qsizetype nul = bytes.indexOf('\0');
        if (nul < 0) return;
        m_skipping = false;
        from = nul + 1;
    }
    const qsizetype count = bytes.size() - from;
    // Consumed bytes go before the size check, so only unread ones count against the cap.
    // m_bodyStart is a buffer index and shifts along; the two scan offsets are relative and stay
    // valid.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        if (m_bodyStart >= 0) m_bodyStart -= m_pos;
        m_pos = 0;
    }
    if (m_buffer.size() + count > m_limits.maxBufferedBytes) {
        // Dropped bytes that end on a NUL (and EOLs) are taken to end a frame; otherwise the
        // frame they end inside must not be read from its middle.
        qsizetype last = bytes.size();
        while (last > from && (bytes[last - 1] == '\n' || bytes[last - 1] == '\r')) --last;
        // Input of line ends alone does not show whether a frame is open, so the held bytes
        // decide: if there are any, the line ends fell inside their frame.
        const bool open = last > from ? bytes[last - 1] != '\0' : !m_buffer.isEmpty();
        // The order matters: clear empties m_buffer, which the line above reads, and resets the
        // flags set below.
        clear();
        m_overflowed = true;
        m_skipping = open;
        return;
    }
    if (from == 0)
        m_buffer += bytes;
    else
        m_buffer.append(bytes.constData() + from, count);
}

// The search for the closing NUL starts at from, so bytes before it are dropped unseen. If no NUL
// is held yet, the rest of the buffer goes too and feed discards up to the NUL later.
StompDecoder::Result StompDecoder::fail(qsizetype from, const QString& why, QString* error) {
    const qsizetype nul = m_buffer.indexOf('\0', from);
    m_skipping = nul < 0;
    m_pos = nul < 0 ? m_buffer.size() : nul + 1;
    restart();
    if (m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    }
    *error = why;
    return Result::error;
}

StompDecoder::Result StompDecoder::next(StompFrame* out, QString* error) {
    // An overflow is reported once, ahead of anything fed since.
    if (m_overflowed) {
        m_overflowed = false;
        *error = QStringLiteral("too much unread data");
        return Result::error;
    }
    const char* d = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    // An unfinished frame is at least one byte (its NUL) longer than what has come of it.
    const qsizetype maxUnfinished = m_limits.maxFrameBytes - 1;

    // A line end counts as a heart-beat only between frames; once m_bodyStart is set, it is body
    // data.
    if (m_bodyStart < 0) {
        if (m_pos < size && d[m_pos] == '\n') {
            ++m_pos;
            return Result::heartBeat;
        }
        if (m_pos + 1 < size && d[m_pos] == '\r' && d[m_pos + 1] == '\n') {
            m_pos += 2;
            return Result::heartBeat;
        }
        // A lone CR at the end may be half of a CRLF, so it is held until the next byte decides.
        if (m_pos == size || (m_pos + 1 == size && d[m_pos] == '\r')) return Result::needMore;

        // Command and header lines, up to the blank line; a NUL before it ends a broken frame.
        qsizetype headEnd = -1, bodyStart = -1;
        // Looking back from each LF finds the blank line even when its line ends came in different
        // feeds. For SEND, LF, k:v, LF, LF the match is at index 9, giving headEnd 8 and bodyStart
        // 10.
        for (qsizetype i = m_pos + m_headScan; i < size; ++i) {
            if (d[i] == '\0')
                return fail(i, QStringLiteral("frame ends inside its headers"), error);
            if (d[i] != '\n') continue;
            if (i > m_pos && d[i - 1] == '\n')
                headEnd = i - 1;
            else if (i > m_pos + 1 && d[i - 1] == '\r' && d[i - 2] == '\n')
                headEnd = i - 2;
            if (headEnd >= 0) {
                bodyStart = i + 1;
                break;
            }
        }
        if (headEnd < 0) {
            if (size - m_pos > maxUnfinished)
                return fail(m_pos, QStringLiteral("frame header too large"), error);
            m_headScan = size - m_pos;
            return Result::needMore;
        }
        // A head that arrives complete never met the check above. Ten bytes of head need a cap of
        // at least 11, as the NUL counts too.
        if (bodyStart - m_pos > maxUnfinished)
            return fail(bodyStart, QStringLiteral("frame header too large"), error);

        QList<QByteArray> lines = QByteArray(d + m_pos, headEnd - m_pos).split('\n');
        for (auto& line : lines)
            if (line.endsWith('\r')) line.chop(1);
        StompFrame frame;
        frame.command = lines.takeFirst();
        const bool commandOk =
            !frame.command.isEmpty() && std::all_of(frame.command.cbegin(), frame.command.cend(),
                                                    [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!commandOk) return fail(bodyStart, QStringLiteral("malformed command"), error);
        const bool escaped = StompFrame::escapesHeaders(frame.command);
        for (const QByteArray& line : std::as_const(lines)) {
            const qsizetype colon = line.indexOf(':');
            // Covers a missing colon (-1) and an empty name (0). Only the first colon splits, so
            // later ones stay in the value.
            if (colon <= 0) return fail(bodyStart, QStringLiteral("malformed header line"), error);
            bool keyOk = true, valueOk = true;
            const QString key = escaped ? StompFrame::unescape(line.left(colon), &keyOk)
                                        : QString::fromUtf8(line.left(colon));
            const QString value = escaped ? StompFrame::unescape(line.mid(colon + 1), &valueOk)
                                          : QString::fromUtf8(line.mid(colon + 1));
            if (!keyOk || !valueOk)
                return fail(bodyStart, QStringLiteral("undefined escape sequence in a header"),
                            error);
            frame.addHeader(key, value);
        }

        m_bodyLength = -1;
        if (frame.hasHeader(QStringLiteral("content-length"))) {
            qint64 length = 0;
            if (!readLength(frame.header(QStringLiteral("content-length")), &length))
                return fail(bodyStart, QStringLiteral("invalid content-length"), error);
            // Refuses on the head alone, without waiting for the body: 23 bytes of head, a length
            // of 2 and the NUL need a cap of 26.
            if (qint64(bodyStart - m_pos) + length + 1 > m_limits.maxFrameBytes)
                return fail(bodyStart, QStringLiteral("frame too large"), error);
            m_bodyLength = length;
        }
        // From here on, needMore leaves the parsed head in place and the next call goes straight
        // to the body.
        m_pending = std::move(frame);
        m_bodyStart = bodyStart;
        m_bodyScan = 0;
    }

    qsizetype end = -1;
    if (m_bodyLength >= 0) {
        // Waits for the NUL along with the body, which keeps d[end] inside the buffer.
        if (qint64(size - m_bodyStart) < m_bodyLength + 1) return Result::needMore;
        end = m_bodyStart + qsizetype(m_bodyLength);
        if (d[end] != '\0')
            return fail(end, QStringLiteral("body longer than its content-length"), error);
    } else {
        const qsizetype from = m_bodyStart + m_bodyScan;
        const auto* nul =
            static_cast<const char*>(std::memchr(d + from, '\0', size_t(size - from)));
        if (!nul) {
            if (size - m_pos > maxUnfinished)
                return fail(m_bodyStart, QStringLiteral("frame too large"), error);
            m_bodyScan = size - m_bodyStart;
            return Result::needMore;
        }
        end = nul - d;
        // A frame that came whole in one feed was never held unfinished against the cap.
        if (end + 1 - m_pos > m_limits.maxFrameBytes)
            return fail(end, QStringLiteral("frame too large"), error);
    }
    // The body is copied out before restart resets m_bodyStart.
    m_pending.body = QByteArray(d + m_bodyStart, end - m_bodyStart);
    *out = std::move(m_pending);
    m_pos = end + 1;
    restart();
    return Result::frame;
}

// The loop ends because results other than needMore consume bytes or clear the overflow flag. An
// unfinished frame stays in the decoder, so one stream must keep using the same decoder.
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
