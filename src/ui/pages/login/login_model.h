#pragma once

#include <QtQml/qqmlregistration.h>

#include "net/api/async.h"
#include "ui/widgets/form/sms_code_countdown.h"
#include "view_model/base/base_model.h"

class UserInfo;
class UserModel;
class UserService;

// The model of the login and registration pages. The forms' fields are its properties;
// the checks run here in their order; the actions take no arguments. Picture code, SMS code
// (with the button's countdown) and the error count that brings a new picture after three
// failures live here too. Sending, signing in and registering are one-off actions: a
// failure shows its toast and the fields keep what was typed.
class LoginModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    // Form fields.
    Q_PROPERTY(QString mobile READ mobile WRITE setMobile NOTIFY formChanged)
    Q_PROPERTY(QString inputImgCode READ inputImgCode WRITE setInputImgCode NOTIFY formChanged)
    Q_PROPERTY(QString smsCode READ smsCode WRITE setSmsCode NOTIFY formChanged)
    Q_PROPERTY(QString employeeName READ employeeName WRITE setEmployeeName NOTIFY formChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY formChanged)
    Q_PROPERTY(bool agreed READ agreed WRITE setAgreed NOTIFY formChanged)
    // Which page: the SMS code asked for is a registration code.
    Q_PROPERTY(bool registration READ registration WRITE setRegistration NOTIFY formChanged)

    Q_PROPERTY(QString captchaSource READ captchaSource NOTIFY changed)
    Q_PROPERTY(bool hasCaptcha READ hasCaptcha NOTIFY changed)
    Q_PROPERTY(QString imgCode READ imgCode NOTIFY changed)
    Q_PROPERTY(QString lastLoginName READ lastLoginName CONSTANT)
    Q_PROPERTY(SmsCodeCountdown* smsCountdown READ smsCountdown CONSTANT)
    Q_PROPERTY(bool smsSending READ smsSending NOTIFY smsSendingChanged)
public:
    static constexpr int kNewPictureAfter = 2;  // a new picture once the count is above this

    explicit LoginModel(QObject* parent = nullptr);
    // For tests: another service and user model.
    LoginModel(UserService* service, UserModel* userModel, QObject* parent = nullptr);

    QString mobile() const { return m_mobile; }
    void setMobile(const QString& v) { setField(m_mobile, v); }
    QString inputImgCode() const { return m_inputImgCode; }
    void setInputImgCode(const QString& v) { setField(m_inputImgCode, v); }
    QString smsCode() const { return m_smsCode; }
    void setSmsCode(const QString& v) { setField(m_smsCode, v); }
    QString employeeName() const { return m_employeeName; }
    void setEmployeeName(const QString& v) { setField(m_employeeName, v); }
    QString companyId() const { return m_companyId; }
    void setCompanyId(const QString& v) { setField(m_companyId, v); }
    bool agreed() const { return m_agreed; }
    void setAgreed(bool v);
    bool registration() const { return m_registration; }
    void setRegistration(bool v);

    QString captchaSource() const;
    bool hasCaptcha() const { return !m_imageBytes.isEmpty(); }
    QString imgCodeId() const { return m_imgCodeId; }
    QString imgCode() const { return m_imgCode; }
    QString codeId() const { return m_codeId; }
    int errorCount() const { return m_errorCount; }
    QString lastLoginName() const;
    SmsCodeCountdown* smsCountdown() const { return m_countdown; }
    bool smsSending() const { return m_smsSending.running(); }

    // What the pages call.
    Q_INVOKABLE void refreshCaptcha();
    // The SMS-code button: checks, sends, and on success starts the countdown.
    Q_INVOKABLE void sendSms();
    Q_INVOKABLE void login();
    Q_INVOKABLE void registerAccount();

    // The first failing check of each form, or "" when the form may be sent.
    QString checkLogin() const;
    QString checkRegister() const;
    // Before an SMS code is sent; "" when it may be.
    QString checkSms() const;

signals:
    void formChanged();
    void smsSendingChanged();
    // Each SMS request's outcome (after the toast on failure).
    void smsSendFinished(bool ok);
    // A picture code request is over (ok: a new picture is shown).
    void captchaFinished(bool ok);
    void signedIn();
    void registered();

private:
    void setField(QString& field, const QString& value);
    void signedInAs(const UserInfo& user);
    void failed(const AppError& error);

    QString m_mobile, m_inputImgCode, m_smsCode, m_employeeName, m_companyId;
    bool m_agreed = false;
    bool m_registration = false;
    QString m_imgCodeId;
    QByteArray m_imageBytes;
    QString m_imgCode;
    QString m_codeId;
    int m_errorCount = 0;
    SmsCodeCountdown* m_countdown;
    RequestSlot m_captcha{this};
    RequestSlot m_smsSending{this};
};
