/*
 * Drives login and registration from one set of fields. refreshCaptcha fetches a picture with its
 * id and code, sendSms obtains the id of the SMS code, and login or registerAccount sends these
 * ids along with the form. The last three run their check first and stop at its first message, so
 * a form that fails sends no request. Errors of login and registerAccount go through failed(),
 * which counts them and may ask for a new picture; their successes go through signedInAs before
 * the pages are signalled.
 */
#include "ui/pages/login/login_model.h"

#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/service/user_service.h"
#include "util/log.h"
#include "util/my_toast.h"
#include "util/regex_util.h"
#include "view_model/base/base_form_model.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

namespace {
// Turns the first failed check into its message. The empty string means that all checks passed,
// and the callers test for exactly that.
QString messageOf(const FormChecks& checks) {
    return checks.first() ? checks.first()->message : QString();
}
}  // namespace

LoginModel::LoginModel(QObject* parent) : LoginModel(nullptr, nullptr, parent) {}

LoginModel::LoginModel(UserService* service, UserModel* userModel, QObject* parent)
    : BaseModel(parent), m_countdown(new SmsCodeCountdown(this)) {
    provide(service);
    provide(userModel);
}

void LoginModel::setField(QString& field, const QString& value) {
    // An unchanged value emits nothing, which keeps a two-way binding from echoing back and forth.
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
    // Without a picture the source is empty; otherwise the bytes are written inline as a data URL,
    // so no image file is needed.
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
        service<UserService>().getImageVerificationCode(),
        [this](const ImageCodeInfo& info) {
            // Picture, code and id are replaced together: checkSms compares with the code and
            // login sends the id, so both must belong to the picture shown. A failed request
            // leaves all three as they were.
            m_imageBytes = QByteArray::fromBase64(info.codeImage.toLatin1());
            m_imgCode = info.imgCode;
            m_imgCodeId = info.id;
            notifyListeners();
            emit captchaFinished(true);
        },
        [this](const AppError& error) {
            toast().show(ViewStateError::fromError(error).message);
            emit captchaFinished(false);
        });
}

QString LoginModel::checkLogin() const {
    // The order of the checks decides which message is shown when several fields are empty. The
    // picture code is only required to be present here.
    return messageOf(FormChecks()
                         .require(!m_mobile.trimmed().isEmpty(), QStringLiteral("请输入手机号！"))
                         .require(!m_inputImgCode.isEmpty(), QStringLiteral("请输入图形验证码！"))
                         .require(!m_smsCode.isEmpty(), QStringLiteral("请输入手机验证码！")));
}

QString LoginModel::checkRegister() const {
    // A blank name passes the Chinese-name check further down, so it is reported only as missing.
    const bool named = !m_employeeName.trimmed().isEmpty();
    return messageOf(
        FormChecks()
            .require(named, QStringLiteral("请输入真实姓名！"))
            .require(!named || RegexUtil::isZh(m_employeeName), QStringLiteral("请输入中文姓名！"))
            .require(!m_mobile.trimmed().isEmpty(), QStringLiteral("请输入手机号！"))
            .require(!m_inputImgCode.isEmpty(), QStringLiteral("请输入图形验证码！"))
            .require(!m_smsCode.isEmpty(), QStringLiteral("请输入手机验证码！"))
            .require(m_agreed, QStringLiteral("请阅读并同意协议！")));
}

// Unlike the other two checks, this one compares the typed picture code with the received one,
// ignoring case: "aB3d" matches "AB3D".
QString LoginModel::checkSms() const {
    return messageOf(FormChecks()
                         .require(!m_mobile.trimmed().isEmpty(), QStringLiteral("请输入手机号！"))
                         .require(m_inputImgCode.toUpper() == m_imgCode.toUpper(),
                                  QStringLiteral("请输入正确的图形验证码！")));
}

void LoginModel::sendSms() {
    if (m_smsSending.running() || m_countdown->counting()) return;  // one request per press
    const QString refusal = checkSms();
    if (!refusal.isEmpty()) {
        toast().show(refusal);
        emit smsSendFinished(false);
        return;
    }
    const auto request = m_registration ? service<UserService>().sendRegisterSmsCode(m_mobile)
                                        : service<UserService>().sendLoginSmsCode(m_mobile);
    m_smsSending.start<QString>(
        request,
        [this](const QString& id) {
            // Kept for login and registerAccount, which send it together with the code the user
            // types.
            m_codeId = id;
            // Started before the signals, so that their handlers find the countdown already under
            // way.
            m_countdown->start();
            emit smsSendingChanged();
            emit smsSendFinished(true);
        },
        [this](const AppError& error) {
            toast().show(ViewStateError::fromError(error).message);
            emit smsSendingChanged();
            emit smsSendFinished(false);
        });
    // smsSending is read from the slot, which does not emit this signal itself, so it is emitted
    // by hand after the start and in both outcomes.
    emit smsSendingChanged();
}

void LoginModel::failed(const AppError& error) {
    const ViewStateError shown = ViewStateError::fromError(error);
    toast().show(shown.toastText());
    ++m_errorCount;
    // With a limit of 2, the first and second errors keep the picture and the third brings a new
    // one. If that fetch fails the count stays at 3, so the fourth error tries again.
    if (m_errorCount > kNewPictureAfter) {
        // The count starts again only once a new picture is there.
        connect(
            this, &LoginModel::captchaFinished, this,
            [this](bool ok) {
                if (ok) m_errorCount = 0;
            },
            Qt::SingleShotConnection);
        // Called after the connection is made, so that the handler cannot miss the outcome.
        refreshCaptcha();
    }
}

void LoginModel::signedInAs(const UserInfo& user) {
    service<UserModel>().saveUser(user);
    // A login name that cannot be stored is only logged; the sign-in still stands.
    if (!SpHelper::setLoginName(m_mobile)) qCDebug(lcStorage) << "storing the login name failed";
}

void LoginModel::login() {
    // login and registerAccount both ask this first, so a second press during a running action is
    // ignored.
    if (actionRunning()) return;
    const QString refusal = checkLogin();
    if (!refusal.isEmpty()) {
        toast().showInfo(refusal);
        return;
    }
    runAction<UserInfo>(
        service<UserService>().login(m_mobile, m_codeId, m_smsCode, m_imgCodeId, m_inputImgCode,
                                     UserService::DeviceValues::current()),
        [this](const UserInfo& user) {
            // Saving comes first, so that preLoad and the handlers of signedIn run with the user
            // already handed to UserModel.
            signedInAs(user);
            toast().showSuccess(QStringLiteral("登录成功"));
            service<CompanySelectModel>().preLoad();
            emit signedIn();
        },
        [this](const AppError& error) { failed(error); });
}

void LoginModel::registerAccount() {
    if (actionRunning()) return;
    const QString refusal = checkRegister();
    if (!refusal.isEmpty()) {
        toast().showInfo(refusal);
        return;
    }
    // Registration sends the code that came with the picture, not the typed one.
    runAction<UserInfo>(
        service<UserService>().registerUser(m_employeeName, m_mobile, m_codeId, m_smsCode,
                                            m_imgCodeId, m_imgCode, m_companyId,
                                            UserService::DeviceValues::current()),
        [this](const UserInfo& user) {
            // The new user is saved just as after a login, but no companies are preloaded here and
            // registered is emitted in place of signedIn.
            signedInAs(user);
            toast().showSuccess(QStringLiteral("注册成功"));
            emit registered();
        },
        [this](const AppError& error) { failed(error); });
}
