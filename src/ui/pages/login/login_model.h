#pragma once

#include <QtQml/qqmlregistration.h>

#include "net/api/async.h"
#include "view_model/base/base_model.h"

class UserInfo;
class UserModel;
class UserService;

// The model of the login and registration pages: picture code, SMS code, the checks of the
// forms in their order, and the error count that brings a new picture after three failures.
class LoginModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString captchaSource READ captchaSource NOTIFY changed)
    Q_PROPERTY(bool hasCaptcha READ hasCaptcha NOTIFY changed)
    Q_PROPERTY(QString imgCode READ imgCode NOTIFY changed)
    Q_PROPERTY(QString lastLoginName READ lastLoginName CONSTANT)
public:
    static constexpr int kNewPictureAfter = 2;  // a new picture once the count is above this

    explicit LoginModel(QObject* parent = nullptr);
    // For tests: another service and user model.
    LoginModel(UserService* service, UserModel* userModel, QObject* parent = nullptr);

    QString captchaSource() const;
    bool hasCaptcha() const { return !m_imageBytes.isEmpty(); }
    QString imgCodeId() const { return m_imgCodeId; }
    QString imgCode() const { return m_imgCode; }
    QString codeId() const { return m_codeId; }
    int errorCount() const { return m_errorCount; }
    QString lastLoginName() const;

    Future<bool> getImgCode();
    Future<bool> sendLoginSmsCode(const QString& mobile);
    Future<bool> sendRegisterSmsCode(const QString& mobile);
    Future<bool> loginByCode(const QString& mobile, const QString& smsCode, const QString& imgCode);
    Future<bool> registerUser(const QString& name, const QString& mobile, const QString& smsCode,
                              const QString& companyId);

    // What the pages call. Each checks its form first and reports through signals.
    Q_INVOKABLE void refreshCaptcha();
    // The send action of the SMS-code button; smsSendFinished(ok) follows.
    Q_INVOKABLE void sendSms(const QString& mobile, const QString& typedImgCode, bool forRegister);
    Q_INVOKABLE void login(const QString& mobile, const QString& imgCode, const QString& smsCode);
    Q_INVOKABLE void registerAccount(const QString& name, const QString& mobile, const QString& imgCode,
                                     const QString& smsCode, const QString& companyId, bool agreed);

    // The first failing check of each form, or "" when the form may be sent.
    static QString checkLogin(const QString& mobile, const QString& imgCode, const QString& smsCode);
    static QString checkRegister(const QString& name, const QString& mobile, const QString& imgCode,
                                 const QString& smsCode, bool agreed);
    // Before an SMS code is sent; "" when it may be.
    QString checkSms(const QString& mobile, const QString& typedImgCode) const;

signals:
    void smsSendFinished(bool ok);
    void signedIn();
    void registered();

private:
    Future<bool> sendSmsCode(const QString& mobile, bool forRegister);
    void signedInAs(const UserInfo& user, const QString& mobile, const Promise<bool>& promise);
    void failed(const AppError& error, const Promise<bool>& promise);
    UserService& service() const;
    UserModel& userModel() const;

    UserService* m_service = nullptr;
    UserModel* m_userModel = nullptr;
    QString m_imgCodeId;
    QByteArray m_imageBytes;
    QString m_imgCode;
    QString m_codeId;
    int m_errorCount = 0;
    bool m_sending = false;
};
