/*
 * Serves one route on the loopback address, recording each request and replying from fields that
 * answer() overwrites, so a new answer holds from the next request on.
 */
#include "switch_server.h"

#include <QHttpServerResponse>

SwitchServer::SwitchServer(const QString& path) {
    // Port 0 lets the system pick a free port.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    m_server.route(QStringLiteral("/api") + path, [this](const QHttpServerRequest& request) {
        ++m_count;
        m_lastBody = request.body();
        return QHttpServerResponse(m_contentType, m_body,
                                   QHttpServerResponder::StatusCode(m_status));
    });
}

QString SwitchServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

void SwitchServer::answer(int status, const QByteArray& body, const QByteArray& contentType) {
    m_status = status;
    m_body = body;
    m_contentType = contentType;
}
