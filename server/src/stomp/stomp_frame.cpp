#include "stomp/stomp_frame.h"

namespace stomp {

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
constexpr int kMaxFrameBytes = 1024 * 1024;
}

StompParser::Result StompParser::next(StompFrame* out, QString* error) {
    if (m_buffer.startsWith("\r\n")) {
        m_buffer.remove(0, 2);
        return Result::HeartBeat;
    }
    if (m_buffer.startsWith('\n')) {
        m_buffer.remove(0, 1);
        return Result::HeartBeat;
    }
    if (m_buffer.isEmpty() || m_buffer == "\r") return Result::NeedMore;

    const int headEnd = [&] {
        int lf2 = m_buffer.indexOf("\n\n");
        int crlf2 = m_buffer.indexOf("\r\n\r\n");
        if (lf2 < 0) return crlf2 < 0 ? -1 : crlf2;
        return (crlf2 >= 0 && crlf2 < lf2) ? crlf2 : lf2;
    }();
    if (headEnd < 0) {
        if (m_buffer.size() > kMaxFrameBytes) {
            *error = QStringLiteral("frame header too large");
            return Result::Error;
        }
        return Result::NeedMore;
    }
    const int bodyStart = headEnd + (m_buffer.mid(headEnd, 4) == "\r\n\r\n" ? 4 : 2);

    QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    for (auto& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    StompFrame frame;
    frame.command = lines.takeFirst();
    if (frame.command.isEmpty() || frame.command.contains(':')) {
        *error = QStringLiteral("malformed frame command");
        return Result::Error;
    }
    const bool escaped = frame.command != "CONNECT" && frame.command != "STOMP";
    for (const auto& line : lines) {
        const int colon = line.indexOf(':');
        if (colon <= 0) {
            *error = QStringLiteral("malformed header line");
            return Result::Error;
        }
        bool ok = true;
        const QString key =
            escaped ? stomp::unescape(line.left(colon), &ok) : QString::fromUtf8(line.left(colon));
        const QString value = escaped ? stomp::unescape(line.mid(colon + 1), &ok)
                                      : QString::fromUtf8(line.mid(colon + 1));
        if (!ok) {
            *error = QStringLiteral("undefined escape sequence in header");
            return Result::Error;
        }
        frame.add(key, value);
    }

    int end;
    if (frame.hasHeader(QStringLiteral("content-length"))) {
        bool ok = false;
        const int len = frame.header(QStringLiteral("content-length")).toInt(&ok);
        if (!ok || len < 0) {
            *error = QStringLiteral("invalid content-length");
            return Result::Error;
        }
        if (m_buffer.size() < bodyStart + len + 1) return Result::NeedMore;
        if (m_buffer.at(bodyStart + len) != '\0') {
            *error = QStringLiteral("frame body longer than content-length");
            return Result::Error;
        }
        end = bodyStart + len;
    } else {
        end = m_buffer.indexOf('\0', bodyStart);
        if (end < 0) {
            if (m_buffer.size() > kMaxFrameBytes) {
                *error = QStringLiteral("frame too large");
                return Result::Error;
            }
            return Result::NeedMore;
        }
    }
    frame.body = m_buffer.mid(bodyStart, end - bodyStart);
    m_buffer.remove(0, end + 1);
    *out = std::move(frame);
    return Result::Frame;
}
