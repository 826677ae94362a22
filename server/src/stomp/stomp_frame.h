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
class StompParser {
public:
    enum class Result { Frame, HeartBeat, NeedMore, Error };

    void feed(const QByteArray& bytes) { m_buffer += bytes; }
    // Frame: *out is set. Error: *error is set and the stream is beyond repair.
    Result next(StompFrame* out, QString* error);

private:
    QByteArray m_buffer;
};

namespace stomp {
QString unescape(const QByteArray& raw, bool* ok);
QByteArray escape(const QString& value);
}  // namespace stomp
