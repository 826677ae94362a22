#include "net/interceptor/header_interceptor.h"

#include "manager/platform_utils.h"
#include "manager/session.h"
#include "util/device.h"

QByteArray HeaderInterceptor::versionHeader(const QString& version) {
    return QStringLiteral("{appVersion: %1}").arg(version).toUtf8();
}

void HeaderInterceptor::onRequest(QNetworkRequest& request) {
    // The session's current token, so a sign-in or sign-out applies to the very next request.
    // Sent even when empty: a null value would drop the header altogether.
    QByteArray token = Session::instance().token().toUtf8();
    if (token.isNull()) token = QByteArray("");
    request.setRawHeader("Authorization", token);
    request.setRawHeader("version", versionHeader(PlatformUtils::getAppVersion()));
    request.setRawHeader("platform", Device::operatingSystem().toUtf8());
}
