#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One STOMP 1.2 frame. Header names and values are held unescaped.
struct StompFrame {
    QByteArray command;
    QList<QPair<QString, QString>> headers;  // wire order; the first of a repeated name wins
    QByteArray body;

    StompFrame() = default;
    StompFrame(QByteArray command, QList<QPair<QString, QString>> headers = {},
               QByteArray body = {})
        : command(std::move(command)), headers(std::move(headers)), body(std::move(body)) {}

    QString header(const QString& name) const;
    bool hasHeader(const QString& name) const;
    void addHeader(const QString& name, const QString& value) { headers.append({name, value}); }

    // A non-empty body gets a content-length unless one is given, so NULs in it survive.
    QByteArray encode() const;

    // CONNECT and CONNECTED are read by 1.0 peers too, which know no escaping.
    static bool escapesHeaders(const QByteArray& command);
    static QByteArray escape(const QString& text);
    static QString unescape(const QByteArray& raw, bool* ok);

    bool operator==(const StompFrame&) const = default;
};

// What a peer may make one side hold; each side chooses its own.
struct StompLimits {
    // A whole frame, from its command to its NUL, declared length or not.
    qsizetype maxFrameBytes;
    // Unread bytes held at once: a partial frame plus what came with it.
    qsizetype maxBufferedBytes;
};

// Cuts a byte stream into frames and heart-beat EOLs. A message may carry several frames, and a
// frame may arrive split over messages. Linear in the bytes fed: the read position only moves
// forward, an incomplete frame is searched on from where the last search stopped, and consumed
// bytes are dropped once per feed, not once per frame.
class StompDecoder {
public:
    enum class Result { frame, heartBeat, needMore, error };

    explicit StompDecoder(const StompLimits& limits) : m_limits(limits) {}
    const StompLimits& limits() const { return m_limits; }

    // Past maxBufferedBytes everything held and fed is dropped, and next() reports it.
    void feed(const QByteArray& bytes);
    // error: *error says why. The refused frame is dropped through its NUL, also when that NUL
    // comes in a later feed, so its rest is never read as frames; decoding goes on after it.
    Result next(StompFrame* out, QString* error);
    void clear();
    qsizetype pending() const { return m_buffer.size() - m_pos; }

private:
    Result fail(qsizetype from, const QString& why, QString* error);
    void restart();

    StompLimits m_limits;
    QByteArray m_buffer;
    qsizetype m_pos = 0;         // start of the frame being read
    qsizetype m_headScan = 0;    // bytes after m_pos searched for the blank line in vain
    qsizetype m_bodyStart = -1;  // set once the current frame's headers are read
    qsizetype m_bodyScan = 0;    // bytes after m_bodyStart searched for the NUL in vain
    qint64 m_bodyLength = -1;    // declared content-length, or -1
    StompFrame m_pending;        // the current frame's command and headers
    bool m_overflowed = false;
    bool m_skipping = false;  // the NUL of a refused frame is still to come
};

// Everything one input yields, for callers that take whole messages.
struct StompDecoded {
    QList<StompFrame> frames;
    int heartBeats = 0;
    QStringList errors;
};
StompDecoded decodeStomp(StompDecoder& decoder, const QByteArray& bytes);
