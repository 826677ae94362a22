#pragma once

#include "http/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What a route answers: an envelope for API calls, raw bytes for file downloads.
struct Reply {
    int httpStatus = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static Reply envelope(int code, const QString& msg, const Json& data, int httpStatus = 200);
    static Reply ok(const Json& data = nullptr);
    static Reply refuse(const QString& msg, int code = 500, int httpStatus = 200);
    static Reply bytes(const QByteArray& data, const QByteArray& contentType);
};

// Thrown by parameter checks and services; the router turns it into a refusal envelope.
struct Refusal {
    QString msg;
    int code = 500;
    int httpStatus = 200;
};

namespace msgs {
inline const QString kSessionExpired = QStringLiteral("登录已失效，请重新登录");
inline const QString kSignedInElsewhere = QStringLiteral("您的账号已在其他设备登录，请重新登录");
}  // namespace msgs
