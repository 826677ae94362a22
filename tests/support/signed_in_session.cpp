/*
 * Performs a whole login against a test platform and leaves the process signed in. A constructor
 * points preferences, session and base address at the given platform; signIn() then makes three
 * requests in turn, each waiting for its answer, because the login needs the ids from the first
 * two. The user is kept here and saved through UserModel, and a failed step leaves its name and
 * reason in error().
 */
#include "signed_in_session.h"
#include "manager/session.h"

#include <QUrlQuery>

#include "await.h"
#include "config/build_config.h"
#include "local_platform.h"
#include "manager/platform_utils.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "view_model/user_model.h"

namespace {
const QString kApp = QStringLiteral("/user-service/employeeAppI");

// Gives an empty text when data is no object, the key is missing or the value is no string, so a
// malformed answer leads to a refused login and not to an exception.
QString text(const Json& data, const char* key) {
    const auto it = data.is_object() ? data.find(key) : data.end();
    return it != data.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString();
}
}  // namespace

SignedInSession::SignedInSession(LocalPlatform& platform, const QString& prefsFile)
    : m_platform(&platform) {
    setUp(platform.baseUrl(), prefsFile);
}

SignedInSession::SignedInSession(const QString& baseUrl, const QString& prefsFile,
                                 const QString& smsCode)
    : m_fixedSmsCode(smsCode) {
    setUp(baseUrl, prefsFile);
}

// Defined here because the header only declares ApiClient, and unique_ptr needs the full type to
// delete it.
SignedInSession::~SignedInSession() = default;

void SignedInSession::setUp(const QString& baseUrl, const QString& prefsFile) {
    // The default file lies in m_dir and is deleted with the session; pass a path to keep
    // preferences for a later session.
    m_prefsFile = prefsFile.isEmpty() ? m_dir.filePath(QStringLiteral("prefs.ini")) : prefsFile;
    StorageManager::initAt(m_prefsFile);
    // The store must be switched first, so that the reload happens with the new file in place.
    Session::instance().reload();
    BuildConfig::instance().setBaseUrlOverride(baseUrl);
    m_client = std::make_unique<ApiClient>(baseUrl);
}

QString SignedInSession::token() const {
    return m_user ? m_user->accessToken.value_or(QString()) : QString();
}

bool SignedInSession::signIn(const QString& phone) {
    m_error.clear();
    // Returns false so that a step can report and leave in one statement. No error at all means
    // await() timed out, which reads as "no answer".
    auto fail = [this](const QString& step, const std::optional<AppError>& error) {
        m_error =
            step + QStringLiteral(": ") + (error ? error->toString() : QStringLiteral("no answer"));
        return false;
    };

    const auto captcha = await(m_client->postQuery(kApp + QStringLiteral("/getImgCode"), {}));
    if (!captcha.value) return fail(QStringLiteral("getImgCode"), captcha.error);

    QUrlQuery smsQuery;
    smsQuery.addQueryItem(QStringLiteral("mobile"), phone);
    smsQuery.addQueryItem(QStringLiteral("flag"), QStringLiteral("login"));
    smsQuery.addQueryItem(QStringLiteral("appName"), BuildConfig::instance().appName());
    const auto sms = await(m_client->postQuery(kApp + QStringLiteral("/getVCode"), smsQuery));
    if (!sms.value) return fail(QStringLiteral("getVCode"), sms.error);

    // Read only after getVCode has answered, when the platform has a code for this phone. Without
    // a platform object the fixed code is used.
    const QString code =
        m_platform ? m_platform->lastSmsCode(phone, QStringLiteral("login")) : m_fixedSmsCode;
    QUrlQuery login;
    login.addQueryItem(QStringLiteral("mobile"), phone);
    // Each code travels with the id from its own answer: codeId from the SMS step, imgCodeId from
    // the picture step.
    login.addQueryItem(QStringLiteral("codeId"), text(*sms.value, "id"));
    login.addQueryItem(QStringLiteral("code"), code);
    login.addQueryItem(QStringLiteral("imgCodeId"), text(*captcha.value, "id"));
    login.addQueryItem(QStringLiteral("imgCode"), text(*captcha.value, "imgCode"));
    login.addQueryItem(QStringLiteral("brand"), QStringLiteral("test"));
    login.addQueryItem(QStringLiteral("model"), QStringLiteral("signed-in-session"));
    login.addQueryItem(QStringLiteral("devicePlatform"), QStringLiteral("linux"));
    login.addQueryItem(QStringLiteral("deviceId"), PlatformUtils::getDeviceId());
    const auto answer =
        await(m_client->postQuery(kApp + QStringLiteral("/peopleMediateLoginWithCode"), login));
    if (!answer.value) return fail(QStringLiteral("peopleMediateLoginWithCode"), answer.error);

    // An answer can arrive intact and still not describe a user; the reader throws then, and the
    // exception becomes an ordinary false.
    try {
        m_user = UserInfo::fromJson(*answer.value);
    } catch (const JsonReadError& e) {
        m_error = QStringLiteral("login answer: ") + QString::fromUtf8(e.what());
        return false;
    }
    UserModel::instance().saveUser(*m_user);
    // The token is optional in the user entity, so reading the answer does not prove there is one.
    if (token().isEmpty()) {
        m_error = QStringLiteral("login answer carries no token");
        return false;
    }
    return true;
}
