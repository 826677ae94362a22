/*
 * Asks the server for the version record that matches a build. A caller takes the platform code
 * from currentOptSystem, passes it to checkAppVersion with the project and version codes, and
 * receives the answer parsed into an AppRemoteVersionInfo.
 */
#include "net/service/app_version_service.h"

#include <QUrlQuery>

#include "net/api/base_http.h"
#include "util/device.h"

AppVersionService& AppVersionService::instance() {
    static AppVersionService service;
    return service;
}

AppVersionService::AppVersionService(BaseHttp* client) : m_client(client) {}

BaseHttp& AppVersionService::client() const {
    // Chosen on each call, so a service built without a client reaches for ApiClient only when a
    // request is made. The service never deletes m_client, so a client passed in must outlive it.
    return m_client ? *m_client : ApiClient::instance();
}

QString AppVersionService::optSystemFor(bool macOS, bool iOS, bool android) {
    if (macOS) return QStringLiteral("4");
    if (iOS) return QStringLiteral("2");
    if (android) return QStringLiteral("1");
    return QStringLiteral("3");
}

QString AppVersionService::currentOptSystem() {
    return optSystemFor(Device::isMacOS(), Device::isIOS(), Device::isAndroid());
}

Future<AppRemoteVersionInfo> AppVersionService::checkAppVersion(const QString& optSystem,
                                                                const QString& projectCode,
                                                                const QString& versionCode) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("versionCode"), versionCode);
    // Fixed for every platform. It is a separate field from optSystem, whose fallback value is
    // also "3".
    query.addQueryItem(QStringLiteral("projectType"), QStringLiteral("3"));
    query.addQueryItem(QStringLiteral("projectCode"), projectCode);
    query.addQueryItem(QStringLiteral("optSystem"), optSystem);
    return client()
        .get(QStringLiteral("/version-service/version/checkVersion"), query)
        .map([](const Json& data) { return AppRemoteVersionInfo::fromJson(data); });
}
