#include "net/service/user_service.h"

#include <QUrlQuery>

#include "config/build_config.h"
#include "manager/platform_utils.h"
#include "net/api/base_http.h"
#include "util/device.h"

UserService& UserService::instance() {
    static UserService service;
    return service;
}

UserService::UserService(BaseHttp* client) : m_client(client) {}

BaseHttp& UserService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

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

UserService::DeviceValues UserService::DeviceValues::current() {
    return {PlatformUtils::getDeviceName(), PlatformUtils::getDeviceMode(),
            Device::operatingSystem(), PlatformUtils::getDeviceId()};
}

Future<ImageCodeInfo> UserService::getImageVerificationCode() {
    return client()
        .postQuery(QStringLiteral("/user-service/employeeAppI/getImgCode"), {})
        .map([](const Json& data) { return ImageCodeInfo::fromJson(data); });
}

Future<QString> UserService::sendVerificationCode(const QString& mobile, const QString& flag) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mobile"), mobile);
    query.addQueryItem(QStringLiteral("flag"), flag);
    query.addQueryItem(QStringLiteral("appName"), BuildConfig::instance().appName());
    return client()
        .postQuery(QStringLiteral("/user-service/employeeAppI/getVCode"), query)
        .map([](const Json& data) { return JsonText::requireString(data, "id"); });
}

namespace {
void addDevice(QUrlQuery& query, const UserService::DeviceValues& device) {
    query.addQueryItem(QStringLiteral("brand"), device.brand);
    query.addQueryItem(QStringLiteral("model"), device.model);
    query.addQueryItem(QStringLiteral("devicePlatform"), device.devicePlatform);
    query.addQueryItem(QStringLiteral("deviceId"), device.deviceId);
}
}  // namespace

Future<UserInfo> UserService::login(const QString& mobile, const QString& codeId,
                                    const QString& code, const QString& imgCodeId,
                                    const QString& imgCode, const DeviceValues& device) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mobile"), mobile);
    query.addQueryItem(QStringLiteral("codeId"), codeId);
    query.addQueryItem(QStringLiteral("code"), code);
    query.addQueryItem(QStringLiteral("imgCodeId"), imgCodeId);
    query.addQueryItem(QStringLiteral("imgCode"), imgCode);
    addDevice(query, device);
    return client()
        .postQuery(QStringLiteral("/user-service/employeeAppI/peopleMediateLoginWithCode"), query)
        .map([](const Json& data) { return UserInfo::fromJson(data); });
}

Future<UserInfo> UserService::registerUser(const QString& employeeName, const QString& mobile,
                                           const QString& codeId, const QString& code,
                                           const QString& imgCodeId, const QString& imgCode,
                                           const QString& companyId, const DeviceValues& device) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("employeeName"), employeeName);
    query.addQueryItem(QStringLiteral("mobile"), mobile);
    query.addQueryItem(QStringLiteral("codeId"), codeId);
    query.addQueryItem(QStringLiteral("code"), code);
    query.addQueryItem(QStringLiteral("imgCodeId"), imgCodeId);
    query.addQueryItem(QStringLiteral("imgCode"), imgCode);
    query.addQueryItem(QStringLiteral("companyId"), companyId);
    addDevice(query, device);
    return client()
        .postQuery(QStringLiteral("/user-service/employeeAppI/peopleMediateRegister"), query)
        .map([](const Json& data) { return UserInfo::fromJson(data); });
}
