/*
 * Covers the user's account over HTTP: codes, login, registration, profile, certification,
 * document recognition and login devices. The usual sign-in path runs from
 * getImageVerificationCode through sendVerificationCode to login or registerUser, with the caller
 * carrying the identifiers from one step to the next. Replies become entities, simple values or
 * Done. The service stores neither the user nor any code, so keeping the returned UserInfo is up
 * to the caller.
 */
#include "net/service/user_service.h"

#include "model/entity/account_records.h"
#include "model/entity/company_creation.h"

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

// Requests go through here so that a client given to the constructor replaces the shared one for
// the whole service. It is not owned and has to outlive the service.
BaseHttp& UserService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

// The device comes first here, while login and registerUser start with the person's details. Both
// arguments are QString, so swapping them still compiles.
Future<UserInfo> UserService::autoLogin(const QString& deviceId, const QString& mobile) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mobile"), mobile);
    query.addQueryItem(QStringLiteral("deviceId"), deviceId);
    // Sending and receiving each get their own limit of 5000 ms, that is 5 seconds, so the two
    // together may take longer than 5 seconds.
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

Future<CertificationInfo> UserService::getCertification() {
    return client().getAs(QStringLiteral("/user-service/certification/getByEmployee"), {},
                          [](Json&& data) { return CertificationInfo::fromJson(data); });
}

Future<CertificationInfo> UserService::getMediationCertification() {
    return client().getAs(QStringLiteral("/user-service/certification/getMediationCertification"),
                          {}, [](Json&& data) { return CertificationInfo::fromJson(data); });
}

// The body is passed on as given, without checks or added fields, so the caller must have it
// complete.
Future<CertificationInfo> UserService::addCertification(const Json& body) {
    return client().postAs(QStringLiteral("/user-service/certification/addCertification"), body,
                           [](Json&& data) { return CertificationInfo::fromJson(data); });
}

Future<Done> UserService::cancelCertification(const QString& id) {
    // The value starts as JSON null and turns into an object when the first key is assigned.
    Json body;
    body["id"] = JsonText::toStd(id);
    return client()
        .post(QStringLiteral("/user-service/certification/cancelCertification"), std::move(body))
        .map([](const Json&) { return Done{}; });
}

Future<IDCardInfo> UserService::iDCardRecognition(const QString& fileId, const QString& side) {
    // The arguments fill the path by position: fileId takes %1 and side takes %2.
    return client().getAs(
        ApiPath(QStringLiteral("/user-service/companyI/getIdCardInfoById/%1/%2"), {fileId, side}),
        {}, [](Json&& data) { return IDCardInfo::fromJson(data); });
}

Future<BusinessLicenseInfo> UserService::businessLicenseRecognition(const QString& fileId) {
    return client().getAs(
        ApiPath(QStringLiteral("/user-service/companyI/getBusinessLicenseInfoById/%1"), {fileId}),
        {}, [](Json&& data) { return BusinessLicenseInfo::fromJson(data); });
}

Future<bool> UserService::judgeRealNameAuthentication() {
    return client()
        .post(QStringLiteral("/user-service/employeeI/judgeRealNameAuthentication"), Json::object())
        .map([](const Json& data) { return data.is_boolean() && data.get<bool>(); });
}

// Builds all eight keys each time, whether or not a field was changed. Pass a complete UserInfo,
// not one holding just the edits, or the other fields go out with whatever the partial object
// contains.
Json UserService::userInfoBody(const UserInfo& user) {
    using JsonText::orNull;
    Json body = Json::object();
    body["employeeName"] = orNull(user.employeeName);
    body["headImgUrl"] = orNull(user.headImgUrl);
    body["description"] = orNull(user.description);
    body["orderReceivingStatus"] = JsonText::toStd(user.orderReceivingStatus);
    body["practiceYear"] = orNull(user.practiceYear);
    body["serviceAreas"] = orNull(user.serviceAreas);
    body["serviceAreasName"] = orNull(user.serviceAreasName);
    // The key is present but null; the service areas travel in the two fields above.
    body["serviceAreaList"] = nullptr;
    return body;
}

Future<Done> UserService::updateUserInfo(const UserInfo& user) {
    return client()
        .post(QStringLiteral("/user-service/employeeI/updateEmployeeInfo"), userInfoBody(user))
        .map([](const Json&) { return Done{}; });
}

// The braces fill the struct by position: brand, model, devicePlatform, deviceId. All four are
// QString, so reordering the members or these calls would mix up the values without a compile
// error.
UserService::DeviceValues UserService::DeviceValues::current() {
    return {PlatformUtils::getDeviceName(), PlatformUtils::getDeviceMode(),
            Device::operatingSystem(), PlatformUtils::getDeviceId()};
}

Future<ImageCodeInfo> UserService::getImageVerificationCode() {
    return client()
        .postQuery(QStringLiteral("/user-service/employeeAppI/getImgCode"), {})
        .map([](const Json& data) { return ImageCodeInfo::fromJson(data); });
}

// The id taken from the reply is the codeId that login and registerUser expect, so the caller
// keeps it until the user has typed the code.
Future<QString> UserService::sendVerificationCode(const QString& mobile, const QString& flag) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mobile"), mobile);
    query.addQueryItem(QStringLiteral("flag"), flag);
    // This client's own name, unlike the sibling name that MessageService filters by.
    query.addQueryItem(QStringLiteral("appName"), BuildConfig::instance().appName());
    return client()
        .postQuery(QStringLiteral("/user-service/employeeAppI/getVCode"), query)
        .map([](const Json& data) { return JsonText::requireString(data, "id"); });
}

namespace {
// Shared by login and registerUser so that both describe the device with the same keys. It appends
// to the query and leaves the items already there in place.
void addDevice(QUrlQuery& query, const UserService::DeviceValues& device) {
    query.addQueryItem(QStringLiteral("brand"), device.brand);
    query.addQueryItem(QStringLiteral("model"), device.model);
    query.addQueryItem(QStringLiteral("devicePlatform"), device.devicePlatform);
    query.addQueryItem(QStringLiteral("deviceId"), device.deviceId);
}
}  // namespace

// Two pairs have to match: codeId with code from the SMS, and imgCodeId with imgCode from the
// picture. The device is passed in rather than read here, so a caller can supply fixed values;
// DeviceValues::current() gives the real ones.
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

// Sends the same code pairs and device items as login, plus the name and companyId. The result is
// a UserInfo, read the same way as after a login.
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

namespace {
// For calls where only completion matters; the reply's content is dropped.
Done ignored(const Json&) {
    return Done{};
}
}  // namespace

Future<Done> UserService::pushFlag(const QString& flag) {
    return client()
        .get(ApiPath(QStringLiteral("/user-service/employeeI/updatePushFlag/%1"), {flag}))
        .map(ignored);
}

// The header only forward-declares RecentLoginDevice, so code that reads the list needs the model
// header that defines it.
Future<QList<RecentLoginDevice>> UserService::loginDeviceList() {
    return client().getAs(QStringLiteral("/user-service/employeeAppI/getLastEmployeeLogin"), {},
                          [](Json&& data) { return RecentLoginDevice::listFromJson(data); });
}

Future<Done> UserService::removeLoginDevice(const QString& deviceId) {
    return client()
        .get(ApiPath(QStringLiteral("/user-service/employeeAppI/delete/%1"), {deviceId}))
        .map(ignored);
}

// The code comes before its message id here, but updatePhoneCode takes the number first.
Future<Done> UserService::checkSmsCode(const QString& code, const QString& msgId) {
    Json body = Json::object();
    body["msgId"] = JsonText::toStd(msgId);
    body["msgCode"] = JsonText::toStd(code);
    return client()
        .post(QStringLiteral("/user-service/employeeI/checkCode"), std::move(body))
        .map(ignored);
}

// Carries the code and message id again alongside the number, since no result of checkSmsCode is
// kept here.
Future<Done> UserService::updatePhoneCode(const QString& mobile, const QString& code,
                                          const QString& msgId) {
    Json body = Json::object();
    body["mobile"] = JsonText::toStd(mobile);
    body["msgId"] = JsonText::toStd(msgId);
    body["msgCode"] = JsonText::toStd(code);
    return client()
        .post(QStringLiteral("/user-service/employeeI/updateMobile"), std::move(body))
        .map(ignored);
}

// Sends no id or confirmation, so any question to the user has to come before this call.
Future<Done> UserService::cancelAccount() {
    return client().get(QStringLiteral("/user-service/employeeAppI/cancelAccount")).map(ignored);
}
