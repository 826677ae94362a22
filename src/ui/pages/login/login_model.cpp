#include "ui/pages/login/login_model.h"

#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/service/user_service.h"
#include "util/log.h"
#include "util/my_toast.h"
#include "util/regex_util.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

LoginModel::LoginModel(QObject* parent) : LoginModel(nullptr, nullptr, parent) {}

LoginModel::LoginModel(UserService* service, UserModel* userModel, QObject* parent)
    : BaseModel(parent),
      m_service(service),
      m_userModel(userModel),
      m_countdown(new SmsCodeCountdown(this)) {}

UserService& LoginModel::service() const {
    return m_service ? *m_service : UserService::instance();
}
UserModel& LoginModel::userModel() const {
    return m_userModel ? *m_userModel : UserModel::instance();
}

void LoginModel::setField(QString& field, const QString& value) {
    if (field == value) return;
    field = value;
    emit formChanged();
}

void LoginModel::setAgreed(bool v) {
    if (m_agreed == v) return;
    m_agreed = v;
    emit formChanged();
}

void LoginModel::setRegistration(bool v) {
    if (m_registration == v) return;
    m_registration = v;
    emit formChanged();
}

QString LoginModel::captchaSource() const {
    if (m_imageBytes.isEmpty()) return {};
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(m_imageBytes.toBase64());
}

QString LoginModel::lastLoginName() const {
    return StorageManager::getString(SpHelper::kLoginName);
}

// The picture's failure is worded as a page's (its toast), but it is no page state: the
// form stays as it is.
void LoginModel::refreshCaptcha() {
    m_captcha.start<ImageCodeInfo>(
        service().getImageVerificationCode(),
        [this](const ImageCodeInfo& info) {
            m_imageBytes = QByteArray::fromBase64(info.codeImage.toLatin1());
            m_imgCode = info.imgCode;
            m_imgCodeId = info.id;
            notifyListeners();
            emit captchaFinished(true);
        },
        [this](const AppError& error) {
            MyToast::instance().show(ViewStateError::fromError(error).message);
            emit captchaFinished(false);
        });
}

QString LoginModel::checkLogin() const {
    if (m_mobile.trimmed().isEmpty()) return QStringLiteral("请输入手机号！");
    if (m_inputImgCode.isEmpty()) return QStringLiteral("请输入图形验证码！");
    if (m_smsCode.isEmpty()) return QStringLiteral("请输入手机验证码！");
    return {};
}

QString LoginModel::checkRegister() const {
    if (m_employeeName.trimmed().isEmpty()) return QStringLiteral("请输入真实姓名！");
    if (!RegexUtil::isZh(m_employeeName)) return QStringLiteral("请输入中文姓名！");
    if (m_mobile.trimmed().isEmpty()) return QStringLiteral("请输入手机号！");
    if (m_inputImgCode.isEmpty()) return QStringLiteral("请输入图形验证码！");
    if (m_smsCode.isEmpty()) return QStringLiteral("请输入手机验证码！");
    if (!m_agreed) return QStringLiteral("请阅读并同意协议！");
    return {};
}

QString LoginModel::checkSms() const {
    if (m_mobile.trimmed().isEmpty()) return QStringLiteral("请输入手机号！");
    if (m_inputImgCode.toUpper() != m_imgCode.toUpper())
        return QStringLiteral("请输入正确的图形验证码！");
    return {};
}

void LoginModel::sendSms() {
    if (m_smsSending.running() || m_countdown->counting()) return;  // one request per press
    const QString refusal = checkSms();
    if (!refusal.isEmpty()) {
        MyToast::instance().show(refusal);
        emit smsSendFinished(false);
        return;
    }
    const auto request = m_registration ? service().sendRegisterSmsCode(m_mobile)
                                        : service().sendLoginSmsCode(m_mobile);
    m_smsSending.start<QString>(
        request,
        [this](const QString& id) {
            m_codeId = id;
            m_countdown->start();
            emit smsSendingChanged();
            emit smsSendFinished(true);
        },
        [this](const AppError& error) {
            MyToast::instance().show(ViewStateError::fromError(error).message);
            emit smsSendingChanged();
            emit smsSendFinished(false);
        });
    emit smsSendingChanged();
}

void LoginModel::failed(const AppError& error) {
    const ViewStateError shown = ViewStateError::fromError(error);
    MyToast::instance().show(shown.toastText());
    ++m_errorCount;
    if (m_errorCount > kNewPictureAfter) {
        // The count starts again only once a new picture is there.
        connect(
            this, &LoginModel::captchaFinished, this,
            [this](bool ok) {
                if (ok) m_errorCount = 0;
            },
            Qt::SingleShotConnection);
        refreshCaptcha();
    }
}

void LoginModel::signedInAs(const UserInfo& user) {
    userModel().saveUser(user);
    if (!SpHelper::setLoginName(m_mobile)) qCDebug(lcStorage) << "storing the login name failed";
}

void LoginModel::login() {
    if (actionRunning()) return;
    const QString refusal = checkLogin();
    if (!refusal.isEmpty()) {
        MyToast::instance().showInfo(refusal);
        return;
    }
    runAction<UserInfo>(
        service().login(m_mobile, m_codeId, m_smsCode, m_imgCodeId, m_inputImgCode,
                        UserService::DeviceValues::current()),
        [this](const UserInfo& user) {
            signedInAs(user);
            MyToast::instance().showSuccess(QStringLiteral("登录成功"));
            CompanySelectModel::instance().preLoad();
            emit signedIn();
        },
        [this](const AppError& error) { failed(error); });
}

void LoginModel::registerAccount() {
    if (actionRunning()) return;
    const QString refusal = checkRegister();
    if (!refusal.isEmpty()) {
        MyToast::instance().showInfo(refusal);
        return;
    }
    // Registration sends the code that came with the picture, not the typed one.
    runAction<UserInfo>(
        service().registerUser(m_employeeName, m_mobile, m_codeId, m_smsCode, m_imgCodeId,
                               m_imgCode, m_companyId, UserService::DeviceValues::current()),
        [this](const UserInfo& user) {
            signedInAs(user);
            MyToast::instance().showSuccess(QStringLiteral("注册成功"));
            emit registered();
        },
        [this](const AppError& error) { failed(error); });
}
