#include "ui/pages/login/login_model.h"

#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/service/user_service.h"
#include "ui/widgets/my_toast.h"
#include "util/log.h"
#include "util/regex_util.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

LoginModel::LoginModel(QObject* parent) : BaseModel(parent) {}

LoginModel::LoginModel(UserService* service, UserModel* userModel, QObject* parent)
    : BaseModel(parent), m_service(service), m_userModel(userModel) {}

UserService& LoginModel::service() const { return m_service ? *m_service : UserService::instance(); }
UserModel& LoginModel::userModel() const { return m_userModel ? *m_userModel : UserModel::instance(); }

QString LoginModel::captchaSource() const {
    if (m_imageBytes.isEmpty()) return {};
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(m_imageBytes.toBase64());
}

QString LoginModel::lastLoginName() const { return StorageManager::getString(SpHelper::kLoginName); }

Future<bool> LoginModel::getImgCode() {
    Promise<bool> promise;
    service().getImageVerificationCode().then(
        this,
        [this, promise](const ImageCodeInfo& info) {
            m_imageBytes = QByteArray::fromBase64(info.codeImage.toLatin1());
            m_imgCode = info.imgCode;
            m_imgCodeId = info.id;
            notifyListeners();
            promise.resolve(true);
        },
        [this, promise](const AppError& error) {
            setError(error);
            MyToast::instance().show(viewStateError()->message);
            promise.resolve(false);
        });
    return promise.future();
}

Future<bool> LoginModel::sendSmsCode(const QString& mobile, bool forRegister) {
    Promise<bool> promise;
    auto request = forRegister ? service().sendRegisterSmsCode(mobile) : service().sendLoginSmsCode(mobile);
    request.then(
        this,
        [this, promise](const QString& id) {
            m_codeId = id;
            promise.resolve(true);
        },
        [this, promise](const AppError& error) {
            setError(error);
            MyToast::instance().show(viewStateError()->message);
            promise.resolve(false);
        });
    return promise.future();
}

Future<bool> LoginModel::sendLoginSmsCode(const QString& mobile) { return sendSmsCode(mobile, false); }
Future<bool> LoginModel::sendRegisterSmsCode(const QString& mobile) { return sendSmsCode(mobile, true); }

void LoginModel::failed(const AppError& error, const Promise<bool>& promise) {
    setError(error);
    ++m_errorCount;
    if (m_errorCount > kNewPictureAfter) {
        getImgCode().then(this, [this, promise](bool ok) {
            if (ok) m_errorCount = 0;
            promise.resolve(false);
        });
        return;
    }
    promise.resolve(false);
}

void LoginModel::signedInAs(const UserInfo& user, const QString& mobile, const Promise<bool>& promise) {
    userModel().saveUser(user);
    if (!SpHelper::setLoginName(mobile)) qCDebug(lcStorage) << "storing the login name failed";
    setIdle();
    promise.resolve(true);
}

Future<bool> LoginModel::loginByCode(const QString& mobile, const QString& smsCode, const QString& imgCode) {
    setBusy();
    Promise<bool> promise;
    service()
        .login(mobile, m_codeId, smsCode, m_imgCodeId, imgCode, UserService::DeviceValues::current())
        .then(
            this, [this, promise, mobile](const UserInfo& user) { signedInAs(user, mobile, promise); },
            [this, promise](const AppError& error) { failed(error, promise); });
    return promise.future();
}

Future<bool> LoginModel::registerUser(const QString& name, const QString& mobile, const QString& smsCode,
                                      const QString& companyId) {
    setBusy();
    Promise<bool> promise;
    // Registration sends the code that came with the picture, not the typed one.
    service()
        .registerUser(name, mobile, m_codeId, smsCode, m_imgCodeId, m_imgCode, companyId,
                      UserService::DeviceValues::current())
        .then(
            this, [this, promise, mobile](const UserInfo& user) { signedInAs(user, mobile, promise); },
            [this, promise](const AppError& error) { failed(error, promise); });
    return promise.future();
}

QString LoginModel::checkLogin(const QString& mobile, const QString& imgCode, const QString& smsCode) {
    if (mobile.trimmed().isEmpty()) return QStringLiteral("请输入手机号！");
    if (imgCode.isEmpty()) return QStringLiteral("请输入图形验证码！");
    if (smsCode.isEmpty()) return QStringLiteral("请输入手机验证码！");
    return {};
}

QString LoginModel::checkRegister(const QString& name, const QString& mobile, const QString& imgCode,
                                  const QString& smsCode, bool agreed) {
    if (name.trimmed().isEmpty()) return QStringLiteral("请输入真实姓名！");
    if (!RegexUtil::isZh(name)) return QStringLiteral("请输入中文姓名！");
    if (mobile.trimmed().isEmpty()) return QStringLiteral("请输入手机号！");
    if (imgCode.isEmpty()) return QStringLiteral("请输入图形验证码！");
    if (smsCode.isEmpty()) return QStringLiteral("请输入手机验证码！");
    if (!agreed) return QStringLiteral("请阅读并同意协议！");
    return {};
}

QString LoginModel::checkSms(const QString& mobile, const QString& typedImgCode) const {
    if (mobile.trimmed().isEmpty()) return QStringLiteral("请输入手机号！");
    if (typedImgCode.toUpper() != m_imgCode.toUpper()) return QStringLiteral("请输入正确的图形验证码！");
    return {};
}

void LoginModel::refreshCaptcha() { getImgCode(); }

void LoginModel::sendSms(const QString& mobile, const QString& typedImgCode, bool forRegister) {
    if (m_sending) return;  // one request per press
    const QString refusal = checkSms(mobile, typedImgCode);
    if (!refusal.isEmpty()) {
        MyToast::instance().show(refusal);
        emit smsSendFinished(false);
        return;
    }
    m_sending = true;
    sendSmsCode(mobile, forRegister).then(this, [this](bool ok) {
        m_sending = false;
        emit smsSendFinished(ok);
    });
}

void LoginModel::login(const QString& mobile, const QString& imgCode, const QString& smsCode) {
    if (isBusy()) return;
    const QString refusal = checkLogin(mobile, imgCode, smsCode);
    if (!refusal.isEmpty()) {
        MyToast::instance().showInfo(refusal);
        return;
    }
    loginByCode(mobile, smsCode, imgCode).then(this, [this](bool ok) {
        if (!ok) {
            showErrorMessage();
            return;
        }
        MyToast::instance().showSuccess(QStringLiteral("登录成功"));
        CompanySelectModel::instance().preLoad();
        emit signedIn();
    });
}

void LoginModel::registerAccount(const QString& name, const QString& mobile, const QString& imgCode,
                                 const QString& smsCode, const QString& companyId, bool agreed) {
    if (isBusy()) return;
    const QString refusal = checkRegister(name, mobile, imgCode, smsCode, agreed);
    if (!refusal.isEmpty()) {
        MyToast::instance().showInfo(refusal);
        return;
    }
    registerUser(name, mobile, smsCode, companyId).then(this, [this](bool ok) {
        if (!ok) {
            showErrorMessage();
            return;
        }
        MyToast::instance().showSuccess(QStringLiteral("注册成功"));
        emit registered();
    });
}
