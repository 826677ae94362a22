#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

#include <memory>
#include "test_timing.h"

// Sends raw bytes on a fresh TCP connection and returns what came back until the server closed
// the connection or timeoutMs passed; *closed tells which.
QByteArray rawHttp(quint16 port, const QByteArray& request, int timeoutMs, bool* closed = nullptr);

struct HttpResult {
    int status = 0;  // 0: no answer
    QByteArray contentType;
    QByteArray body;
    QJsonObject json;
    QList<QNetworkReply::RawHeaderPair> headers;

    QByteArray header(const QByteArray& name) const;

    int code() const { return json.value(QStringLiteral("code")).toInt(-1); }
    QString msg() const { return json.value(QStringLiteral("msg")).toString(); }
    QJsonValue data() const { return json.value(QStringLiteral("data")); }
};

// A blocking HTTP client for tests; the event loop keeps running while it waits.
class ApiProbe {
public:
    explicit ApiProbe(QString origin)
        : m_origin(std::move(origin)), m_nam(std::make_unique<QNetworkAccessManager>()) {}

    QString token;                    // sent as "Authorization" when not empty
    int timeoutMs = scaledMs(10000);  // status 0 when no answer came by then

    HttpResult get(const QString& path);
    HttpResult post(const QString& path, const QByteArray& body = {},
                    const QByteArray& contentType = "application/json");
    HttpResult postJson(const QString& path, const QJsonObject& body);
    HttpResult upload(const QString& path, const QString& fileName, const QByteArray& data);
    HttpResult send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                    const QByteArray& contentType = {});

private:
    HttpResult collect(QNetworkReply* reply) const;

    QString m_origin;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};
