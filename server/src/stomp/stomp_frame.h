#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct StompFrame {
    QByteArray command;
    QList<QPair<QString, QString>> headers;  // in wire order; the first of a repeated name wins
    QByteArray body;

    QString header(const QString& name) const;
    bool hasHeader(const QString& name) const;
    void add(const QString& name, const QString& value) { headers.append({name, value}); }

    QByteArray serialize() const;
};

// Splits a byte stream into STOMP 1.2 frames. Bytes may arrive split or batched in any way.
// Work is linear in the bytes fed: the read position moves forward, a frame still incomplete
// is searched only from where the last search stopped, and consumed bytes are dropped once per
// feed rather than once per frame.
class StompParser {
public:
    enum class Result { Frame, HeartBeat, NeedMore, Error };

    // A frame (command, headers and body) may not be larger, whether or not it declares its
    // content-length.
    static constexpr qint64 kMaxFrameBytes = 1024 * 1024;
    // Unread bytes a stream may hold at once: one whole frame plus what came with it.
    static constexpr qint64 kMaxBufferedBytes = 4 * kMaxFrameBytes;

    void feed(const QByteArray& bytes);
    // Frame: *out is set. Error: *error is set and the stream is beyond repair.
    Result next(StompFrame* out, QString* error);
    qint64 buffered() const { return m_buffer.size() - m_pos; }

private:
    Result fail(const QString& why, QString* error);

    QByteArray m_buffer;
    qsizetype m_pos = 0;         // start of the frame being read
    qsizetype m_headScan = 0;    // bytes after m_pos known to hold no end of the header block
    qsizetype m_bodyStart = -1;  // set once the headers of the current frame are read
    qsizetype m_bodyScan = 0;    // bytes after m_bodyStart known to hold no NUL
    qint64 m_bodyLength = -1;    // the declared content-length, or -1
    StompFrame m_pending;        // the current frame's command and headers
    bool m_broken = false;
};

namespace stomp {
QString unescape(const QByteArray& raw, bool* ok);
QByteArray escape(const QString& value);
}  // namespace stomp
