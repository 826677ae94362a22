#include "net/service/user_service.h"

#include <QUrlQuery>

#include "net/api/base_http.h"

UserService& UserService::instance() {
    static UserService service;
    return service;
}

UserService::UserService(BaseHttp* client) : m_client(client) {}

BaseHttp& UserService::client() const { return m_client ? *m_client : ApiClient::instance(); }

Future<UserInfo> UserService::autoLogin(const QString& deviceId, const QString& mobile) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mobile"), mobile);
    query.addQueryItem(QStringLiteral("deviceId"), deviceId);
    CallOptions call;
    call.sendTimeoutMs = 5000;
    call.receiveTimeoutMs = 5000;
    return client()
        .get(QStringLiteral("/user-service/employeeAppI/peopleMediateFastLogin"), query, call)
        .map([](const Json& data) { return UserInfo::fromJson(data); });
}

Future<UserInfo> UserService::getUserInfo() {
    return client()
        .get(QStringLiteral("/user-service/employeeI/getEmployeeInfo"))
        .map([](const Json& data) { return UserInfo::fromJson(data); });
}

Future<Json> UserService::getCertification() {
    return client().get(QStringLiteral("/user-service/certification/getByEmployee"));
}
