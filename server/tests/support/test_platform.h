#pragma once

#include "api_probe.h"
#include "core/options.h"
#include "platform_server.h"

#include <QHash>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// An in-process platform on a free port with a fresh database and fixed SMS codes.
class TestPlatform {
public:
    static constexpr const char* kSmsCode = "123456";

    explicit TestPlatform(int heartBeatMs = 5000, bool testControl = true);
    // Default options changed by `tweak`.
    explicit TestPlatform(const std::function<void(ServerOptions&)>& tweak);

    bool ok() const { return m_ok; }
    PlatformServer& server() { return *m_server; }
    QString origin() const { return m_server->origin(); }
    QString socketUrl() const;
    ApiProbe api(const QString& token = {}) const;

    struct SignedIn {
        QString userId;
        QString token;
        QJsonObject user;
    };
    // Picture code, SMS code and login over HTTP, as the client does it.
    SignedIn signIn(const QString& phone, const QString& deviceId);
    // A probe signed in as that account, signing in once: a second sign-in of the same
    // account would end the first session.
    ApiProbe as(const QString& phone);
    // After a reset the sessions are gone; the next `as` signs in again.
    void forgetSessions() { m_tokens.clear(); }

private:
    QHash<QString, QString> m_tokens;
    QTemporaryDir m_dir;
    std::unique_ptr<PlatformServer> m_server;
    bool m_ok = false;
};

QString identityOf(const QString& userId, const QString& deviceId);

// Picture code, SMS code (the fixed one) and login over HTTP against any platform.
TestPlatform::SignedIn signInAt(const QString& origin, const QString& phone,
                                const QString& deviceId);
