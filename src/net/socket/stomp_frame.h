#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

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

// Cuts a byte stream into frames and heart-beat EOLs. A WebSocket message may carry several
// frames, and a frame may arrive split over messages.
class StompDecoder {
public:
    enum class Result { frame, heartBeat, needMore, error };
    static constexpr qsizetype kMaxFrameBytes = 1024 * 1024;

    void feed(const QByteArray& bytes) { m_buffer += bytes; }
    // error: *error says why; the bad frame (up to its NUL) is dropped and decoding goes on.
    Result next(StompFrame* out, QString* error);
    void clear() { m_buffer.clear(); }
    qsizetype pending() const { return m_buffer.size(); }

private:
    Result fail(qsizetype from, const QString& why, QString* error);

    QByteArray m_buffer;
};

// Everything one input yields, for callers that take whole messages.
struct StompDecoded {
    QList<StompFrame> frames;
    int heartBeats = 0;
    QStringList errors;
};
StompDecoded decodeStomp(StompDecoder& decoder, const QByteArray& bytes);
