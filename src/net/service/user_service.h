#pragma once

#include "model/entity/certification_info.h"
#include "model/entity/image_code_info.h"
#include "model/entity/user_info.h"
#include "net/api/async.h"

struct BusinessLicenseInfo;
struct RecentLoginDevice;

class BaseHttp;

// User, session and certification calls.
class UserService {
public:
    static UserService& instance();
    explicit UserService(BaseHttp* client = nullptr);

    // What a login or registration tells the server about this device.
    struct DeviceValues {
        QString brand, model, devicePlatform, deviceId;
        static DeviceValues current();
    };

    Future<ImageCodeInfo> getImageVerificationCode();
    // flag: "login" or "register"; the result is the SMS code's identifier.
    Future<QString> sendVerificationCode(const QString& mobile,
                                         const QString& flag = QStringLiteral("1"));
    Future<QString> sendLoginSmsCode(const QString& mobile) {
        return sendVerificationCode(mobile, QStringLiteral("login"));
    }
    Future<QString> sendRegisterSmsCode(const QString& mobile) {
        return sendVerificationCode(mobile, QStringLiteral("register"));
    }
    Future<UserInfo> login(const QString& mobile, const QString& codeId, const QString& code,
                           const QString& imgCodeId, const QString& imgCode,
                           const DeviceValues& device);
    Future<UserInfo> registerUser(const QString& employeeName, const QString& mobile,
                                  const QString& codeId, const QString& code,
                                  const QString& imgCodeId, const QString& imgCode,
                                  const QString& companyId, const DeviceValues& device);

    Future<UserInfo> autoLogin(const QString& deviceId, const QString& mobile);
    Future<UserInfo> getUserInfo();
    // The signed-in user's certification record (all null when there is none).
    Future<CertificationInfo> getCertification();
    // The record of the issued electronic certificate.
    Future<CertificationInfo> getMediationCertification();
    // Submits both steps; the stored record comes back. The body carries the identity
    // number: it is never logged.
    Future<CertificationInfo> addCertification(const Json& body);
    Future<Done> cancelCertification(const QString& id);
    // side "1" is the portrait side, "2" the national emblem side.
    Future<IDCardInfo> iDCardRecognition(const QString& fileId, const QString& side);
    Future<bool> judgeRealNameAuthentication();
    Future<BusinessLicenseInfo> businessLicenseRecognition(const QString& fileId);
    // The editable fields of user, in the order the platform reads them.
    Future<Done> updateUserInfo(const UserInfo& user);
    static Json userInfoBody(const UserInfo& user);

    // News notifications: "0" on, "1" off.
    Future<Done> pushFlag(const QString& flag);
    // The user's recent logins, in the platform's order.
    Future<QList<RecentLoginDevice>> loginDeviceList();
    Future<Done> removeLoginDevice(const QString& deviceId);
    // Success means the code sent to the current number is right.
    Future<Done> checkSmsCode(const QString& code, const QString& msgId);
    Future<Done> updatePhoneCode(const QString& mobile, const QString& code, const QString& msgId);
    Future<Done> cancelAccount();

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
