#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QString>

// A loopback HTTP server with one path whose answer a test can change between requests
// (a route of QHttpServer cannot be replaced once added).
class SwitchServer {
public:
    explicit SwitchServer(const QString& path);
    QString baseUrl() const;  // ends in "/api"
    void answer(int status, const QByteArray& body,
                const QByteArray& contentType = "application/json");
    int requestCount() const { return m_count; }
    QByteArray lastBody() const { return m_lastBody; }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    int m_status = 500;
    QByteArray m_body;
    QByteArray m_contentType = "text/plain";
    QByteArray m_lastBody;
    int m_count = 0;
};
