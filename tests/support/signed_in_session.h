#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "model/entity/user_info.h"

class ApiClient;
class LocalPlatform;

// Signs a user in on a local platform over HTTP as the client does (picture code, SMS code,
// login with the code) and stores the user through UserModel, so every later request of the
// client carries the token.
//
//     LocalPlatform platform;
//     QVERIFY(platform.start());
//     SignedInSession session(platform);          // before anything uses ApiClient::instance()
//     QVERIFY2(session.signIn(), qPrintable(session.error()));
//
// The shared ApiClient::instance() fixes its address when first used, so a test process
// that relies on it talks to the first platform it signed in to; services built on
// session.client() follow any platform.
class SignedInSession {
public:
    // Opens the preference store at prefsFile, or at a file of the session's own when empty.
    explicit SignedInSession(LocalPlatform& platform, const QString& prefsFile = {});
    // For a platform started by hand with "--fixed-sms-code"; smsCode is that code.
    explicit SignedInSession(const QString& baseUrl, const QString& prefsFile = {},
                             const QString& smsCode = QStringLiteral("123456"));
    ~SignedInSession();
    SignedInSession(const SignedInSession&) = delete;
    SignedInSession& operator=(const SignedInSession&) = delete;

    // The demo mediator unless told otherwise. False with error() on any refusal.
    bool signIn(const QString& phone = QStringLiteral("13800000001"));

    QString error() const { return m_error; }
    const std::optional<UserInfo>& user() const { return m_user; }
    QString token() const;
    ApiClient& client() const { return *m_client; }
    QString prefsFile() const { return m_prefsFile; }

private:
    void setUp(const QString& baseUrl, const QString& prefsFile);

    LocalPlatform* m_platform = nullptr;
    QString m_fixedSmsCode;
    QTemporaryDir m_dir;
    QString m_prefsFile;
    std::unique_ptr<ApiClient> m_client;
    std::optional<UserInfo> m_user;
    QString m_error;
};
