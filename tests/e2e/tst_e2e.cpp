/*
 * Runs the QML end-to-end tests against a real local platform process. Setup starts the platform,
 * points the application's base URL at it and gives storage a temporary file before any QML engine
 * exists. It then exposes a PlatformControl to the QML side as "platform", through which a test
 * reads SMS codes and the stored user or signs in from a second device. That second sign-in talks
 * plain HTTP and bypasses the application's own session and storage.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QtQuickTest>

#include "config/build_config.h"
#include "local_platform.h"
#include "manager/session.h"
#include "manager/storage_manager.h"

// The QML module is linked statically; without this reference the linker may drop its plugin and
// the import would fail at run time.
Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

// What the QML test may ask of the platform: codes, and a sign-in from another device.
class PlatformControl : public QObject {
    Q_OBJECT
public:
    // Only borrows the platform, which therefore has to outlive this object.
    explicit PlatformControl(LocalPlatform* platform) : m_platform(platform) {}

    Q_INVOKABLE QString demoPhone() const { return LocalPlatform::demoPhone(); }
    Q_INVOKABLE QString lastSmsCode(const QString& phone) {
        return m_platform->lastSmsCode(phone, "login");
    }
    Q_INVOKABLE QString storedUser() const { return StorageManager::getString("kUser"); }

    // A full SMS sign-in of the account on another device; the server then tells the first
    // device that it is offline.
    Q_INVOKABLE bool signInElsewhere(const QString& phone) {
        // The order matters: the login needs the ids handed out by the picture and SMS requests,
        // and the SMS code can be read from the platform only after it has been requested.
        const QJsonObject picture = post("/user-service/employeeAppI/getImgCode", {});
        QUrlQuery sms;
        sms.addQueryItem("mobile", phone);
        sms.addQueryItem("flag", "login");
        sms.addQueryItem("appName", "kestrelmed");
        const QJsonObject code = post("/user-service/employeeAppI/getVCode", sms);
        QUrlQuery login;
        login.addQueryItem("mobile", phone);
        login.addQueryItem("codeId", code.value("id").toString());
        login.addQueryItem("code", m_platform->lastSmsCode(phone, "login"));
        login.addQueryItem("imgCodeId", picture.value("id").toString());
        login.addQueryItem("imgCode", picture.value("imgCode").toString());
        login.addQueryItem("brand", "other");
        login.addQueryItem("model", "other");
        login.addQueryItem("devicePlatform", "windows");
        login.addQueryItem("deviceId", "windows-another-desk-0001");
        // A refused login has no data object, and post turns that into an empty one, so empty
        // means the sign-in failed.
        return !post("/user-service/employeeAppI/peopleMediateLoginWithCode", login).isEmpty();
    }

private:
    // Parameters travel in the URL and the body stays empty. The call looks synchronous to QML
    // because a local event loop runs until the reply finishes or ten seconds pass; an answer that
    // is not JSON gives an empty object.
    QJsonObject post(const QString& path, const QUrlQuery& query) {
        QUrl url(m_platform->baseUrl() + path);
        url.setQuery(query);
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = m_manager.post(request, QByteArray());
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return envelope.value("data").toObject();
    }

    LocalPlatform* m_platform;
    QNetworkAccessManager m_manager;
};

class Setup : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared before m_control, so it is destroyed after the object that points to it.
    LocalPlatform m_platform;
    std::unique_ptr<PlatformControl> m_control;

public slots:
    // Qt Quick Test calls this once the application object exists and before it creates an engine,
    // so the address and the store are settled before any QML can use them. Without a platform no
    // test makes sense, hence the abort with its output.
    void applicationAvailable() {
        if (!m_platform.start())
            qFatal("the local platform did not start:\n%s", qPrintable(m_platform.output()));
        BuildConfig::instance().setBaseUrlOverride(m_platform.baseUrl());
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
        m_control = std::make_unique<PlatformControl>(&m_platform);
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // The context property does not take ownership; m_control keeps the object alive for the
        // engine.
        engine->rootContext()->setContextProperty(QStringLiteral("platform"), m_control.get());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(kestrelmed_e2e, Setup)
#include "tst_e2e.moc"
