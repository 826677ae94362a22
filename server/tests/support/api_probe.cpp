#include "api_probe.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
HttpResult collect(QNetworkReply* reply) {
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished()) done.wait(10000);
    HttpResult r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    r.body = reply->readAll();
    r.json = QJsonDocument::fromJson(r.body).object();
    reply->deleteLater();
    return r;
}
}  // namespace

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
    multi->setParent(reply);
    return collect(reply);
}
