/*
 * Starts a platform for a test and signs accounts in to it over HTTP. The constructor fills the
 * options, lets the caller change them and starts the server; a failed start is only logged and
 * remembered, so tests check ok() first. Sign-in chains three requests, each later one using ids
 * from the earlier replies, and as() keeps the resulting token per phone number.
 */
#include "test_platform.h"

#include <QUrlQuery>

TestPlatform::TestPlatform(int heartBeatMs, bool testControl)
    : TestPlatform([&](ServerOptions& o) {
          o.heartBeatMs = heartBeatMs;
          o.testControl = testControl;
      }) {}

TestPlatform::TestPlatform(const std::function<void(ServerOptions&)>& tweak) {
    ServerOptions options;
    // Port 0 lets the system pick a free port, so platforms can run side by side; the URLs are
    // therefore built from origin().
    options.port = 0;
    options.fixedSmsCode = QString::fromLatin1(kSmsCode);
    options.testControl = true;
    options.echoSmsCodes = false;
    tweak(options);
    // Set after tweak, so the database stays in this object's temporary directory whatever the
    // caller changed.
    options.dbPath = m_dir.filePath(QStringLiteral("platform.sqlite"));
    m_server = std::make_unique<PlatformServer>(options);
    QString error;
    // An invalid directory short-circuits the start, in which case error stays empty.
    m_ok = m_dir.isValid() && m_server->start(&error);
    if (!m_ok) qWarning("test platform did not start: %s", qPrintable(error));
}

QString TestPlatform::socketUrl() const {
    QString url = origin();
    url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    return url + QStringLiteral("/api/web-socket/ws");
}

ApiProbe TestPlatform::api(const QString& token) const {
    ApiProbe probe(origin());
    probe.token = token;
    return probe;
}

TestPlatform::SignedIn TestPlatform::signIn(const QString& phone, const QString& deviceId) {
    return signInAt(origin(), phone, deviceId);
}

TestPlatform::SignedIn signInAt(const QString& origin, const QString& phone,
                                const QString& deviceId) {
    ApiProbe probe(origin);
    const auto captcha =
        probe.post(QStringLiteral("/api/user-service/employeeAppI/getImgCode")).data().toObject();
    const auto sms = probe.post(QStringLiteral("/api/user-service/employeeAppI/getVCode?mobile=") +
                                phone + QStringLiteral("&flag=login&appName=kestrelmed"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("mobile"), phone);
    q.addQueryItem(QStringLiteral("codeId"), sms.data().toObject().value(u"id").toString());
    q.addQueryItem(QStringLiteral("code"), QString::fromLatin1(TestPlatform::kSmsCode));
    q.addQueryItem(QStringLiteral("imgCodeId"), captcha.value(u"id").toString());
    // The picture code's reply carries its own solution, which is sent straight back.
    q.addQueryItem(QStringLiteral("imgCode"), captcha.value(u"imgCode").toString());
    q.addQueryItem(QStringLiteral("brand"), QStringLiteral("test"));
    q.addQueryItem(QStringLiteral("model"), QStringLiteral("probe"));
    q.addQueryItem(QStringLiteral("devicePlatform"), QStringLiteral("linux"));
    q.addQueryItem(QStringLiteral("deviceId"), deviceId);
    const auto login = probe.post(QStringLiteral("/api/user-service/employeeAppI/"
                                                 "peopleMediateLoginWithCode?") +
                                  q.toString(QUrl::FullyEncoded));
    const QJsonObject user = login.data().toObject();
    // A login reply without a data object yields empty strings here rather than an error.
    return {user.value(u"id").toString(), user.value(u"accessToken").toString(), user};
}

QString identityOf(const QString& userId, const QString& deviceId) {
    return QStringLiteral("ospreydesk_%1_%2").arg(userId, deviceId);
}

ApiProbe TestPlatform::as(const QString& phone) {
    // For 13800000013 the device id becomes as-13800000013, and later calls reuse that token
    // without a new login.
    if (!m_tokens.contains(phone))
        m_tokens[phone] = signIn(phone, QStringLiteral("as-") + phone).token;
    return api(m_tokens[phone]);
}
