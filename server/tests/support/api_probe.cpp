/*
 * Turns HTTP exchanges into plain results that a test can compare. The request methods funnel into
 * collect, which blocks until the reply finishes or times out and then copies everything out of
 * it. rawHttp stays apart from that path and speaks over a bare socket, for requests that
 * QNetworkAccessManager would not send as written.
 */
#include "api_probe.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

// Matches names without regard to case and returns the first hit; an absent header gives an empty
// array.
QByteArray HttpResult::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

QByteArray rawHttp(quint16 port, const QByteArray& request, int timeoutMs, bool* closed) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QByteArray answer;
    if (!socket.waitForConnected(timeoutMs)) return answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    socket.write(request);
    // Waiting runs the event loop, which is what lets the readyRead lambda fill answer; the
    // readAll afterwards picks up bytes still buffered.
    const bool ended = QTest::qWaitFor(
        [&] { return socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
    answer += socket.readAll();
    if (closed) *closed = ended;
    return answer;
}

HttpResult ApiProbe::collect(QNetworkReply* reply) const {
    // The spy exists before isFinished is checked, so a finish between the two steps is not
    // missed.
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished()) done.wait(timeoutMs);
    if (!reply->isFinished()) {
        reply->abort();
        reply->deleteLater();
        return {};
    }
    HttpResult r;
    // Without an HTTP response the attribute is unset and converts to 0, the same value a time-out
    // gives.
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    r.body = reply->readAll();
    // A body that is not a JSON object leaves json empty, so code() answers -1.
    r.json = QJsonDocument::fromJson(r.body).object();
    r.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return r;
}

HttpResult ApiProbe::send(const QByteArray& method, const QString& path, const QByteArray& body,
                          const QByteArray& contentType) {
    QNetworkRequest request(QUrl(m_origin + path));
    if (!token.isEmpty()) request.setRawHeader("Authorization", token.toUtf8());
    if (!contentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return collect(m_nam->sendCustomRequest(request, method, body));
}

HttpResult ApiProbe::get(const QString& path) {
    return send("GET", path);
}

HttpResult ApiProbe::post(const QString& path, const QByteArray& body,
                          const QByteArray& contentType) {
    return send("POST", path, body, contentType);
}

HttpResult ApiProbe::postJson(const QString& path, const QJsonObject& body) {
    return post(path, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

HttpResult ApiProbe::upload(const QString& path, const QString& fileName, const QByteArray& data) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName));
    part.setBody(data);
    multi->append(part);
    QNetworkRequest request(QUrl(m_origin + path));
    if (!token.isEmpty()) request.setRawHeader("Authorization", token.toUtf8());
    QNetworkReply* reply = m_nam->post(request, multi);
    // The parts must outlive the transfer, so the reply owns them and they go when collect deletes
    // it.
    multi->setParent(reply);
    return collect(reply);
}
