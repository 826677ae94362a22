/*
 * Two local servers for client tests: one gives prepared HTTP replies and records the request, the
 * other breaks the exchange on purpose at the TCP level. Both listen on port 0, so the system
 * picks a free port, and baseUrl() reports the one it chose. Replies are sent from the event loop,
 * which a test has to keep running while it waits.
 */
#include "crafted_server.h"

#include <QHttpServerResponse>
#include <QTcpSocket>

// The first match wins, ignoring case as HTTP header names do. A missing header and an empty one
// both give an empty value; hasHeader() tells them apart.
QByteArray CraftedServer::Seen::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool CraftedServer::Seen::hasHeader(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

CraftedServer::CraftedServer() {
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
}

QString CraftedServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

void CraftedServer::reply(const QString& path, int status, const QByteArray& body,
                          const QByteArray& contentType) {
    // The handler runs long after reply() has returned, so status, body and content type are
    // captured by copy.
    m_server.route(QStringLiteral("/api") + path, [=, this](const QHttpServerRequest& request) {
        // Only requests that reach a registered path are counted, and m_last keeps just the latest
        // of them.
        ++m_count;
        m_last.method = request.method() == QHttpServerRequest::Method::Get    ? "GET"
                        : request.method() == QHttpServerRequest::Method::Post ? "POST"
                        : request.method() == QHttpServerRequest::Method::Put  ? "PUT"
                                                                               : "OTHER";
        m_last.path = request.url().path();
        m_last.query = request.query();
        m_last.body = request.body();
        m_last.headers = request.headers();
        return QHttpServerResponse(contentType, body, QHttpServerResponder::StatusCode(status));
    });
}

RawServer::RawServer(Mode mode) : m_mode(mode) {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            // The socket stays open with nobody reading it, so the client connects and then has to
            // run into its own timeout.
            if (m_mode == Mode::neverAnswer) continue;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                // The header promises 200 bytes but only 15 follow, so the client sees the
                // connection close in the middle of the JSON.
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                    "Content-Length: 200\r\nConnection: close\r\n\r\n{\"code\":200,\"da");
                socket->flush();
                socket->disconnectFromHost();
            });
        }
    });
}

QString RawServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.serverPort());
}
