#pragma once

#include <QHttpServer>
#include <QObject>
#include <QTcpServer>
#include <functional>

// A real HTTP server on a free loopback port that answers each path with a crafted reply,
// and remembers what the client sent.
class CraftedServer {
public:
    struct Seen {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    CraftedServer();
    QString baseUrl() const;  // ends in "/api"
    // Answers "/api" + path with this status and body.
    void reply(const QString& path, int status, const QByteArray& body,
               const QByteArray& contentType = "application/json");
    void replyJson(const QString& path, const char* json) { reply(path, 200, json); }
    const Seen& last() const { return m_last; }
    int requestCount() const { return m_count; }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    Seen m_last;
    int m_count = 0;
};

// A TCP server speaking just enough HTTP to misbehave: it never answers, or it cuts the
// body short and closes.
class RawServer : public QObject {
public:
    enum class Mode { neverAnswer, cutBody };
    explicit RawServer(Mode mode);
    QString baseUrl() const;

private:
    QTcpServer m_server;
    Mode m_mode;
};
