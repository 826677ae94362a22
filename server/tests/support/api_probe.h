#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QString>

#include <memory>

struct HttpResult {
    int status = 0;  // 0: no answer
    QByteArray contentType;
    QByteArray body;
    QJsonObject json;

    int code() const { return json.value(QStringLiteral("code")).toInt(-1); }
    QString msg() const { return json.value(QStringLiteral("msg")).toString(); }
    QJsonValue data() const { return json.value(QStringLiteral("data")); }
};

// A blocking HTTP client for tests; the event loop keeps running while it waits.
class ApiProbe {
public:
    explicit ApiProbe(QString origin)
        : m_origin(std::move(origin)), m_nam(std::make_unique<QNetworkAccessManager>()) {}

    QString token;  // sent as "Authorization" when not empty

    HttpResult get(const QString& path);
    HttpResult post(const QString& path, const QByteArray& body = {},
                    const QByteArray& contentType = "application/json");
    HttpResult postJson(const QString& path, const QJsonObject& body);
    HttpResult upload(const QString& path, const QString& fileName, const QByteArray& data);
    HttpResult send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                    const QByteArray& contentType = {});

private:
    QString m_origin;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};
