#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include "await.h"
#include "config/build_config.h"
#include "local_platform.h"
#include "manager/app_root.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "view_model/company_select_model.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

// Signs the demo mediator in against a local platform before any QML runs; the case tab
// then works in organisation 10001 with the demo cases.
class Setup : public QObject {
    Q_OBJECT
    LocalPlatform m_platform;
    QTemporaryDir m_dir;

public slots:
    void applicationAvailable() {
        // Drafts go to this run's folder, never to the user's own.
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toLocal8Bit());
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
        if (!m_platform.start()) qFatal("the local platform did not start");
        BuildConfig::instance().setBaseUrlOverride(m_platform.baseUrl());
        BaseHttp& http = ApiClient::instance();
        const QString base = QStringLiteral("/user-service/employeeAppI/");
        const auto captcha = await(http.postQuery(base + "getImgCode", {}));
        QUrlQuery sms;
        sms.addQueryItem("mobile", LocalPlatform::demoPhone());
        sms.addQueryItem("flag", "login");
        const auto code = await(http.postQuery(base + "getVCode", sms));
        if (!captcha.value || !code.value) qFatal("no codes from the local platform");
        QUrlQuery login;
        login.addQueryItem("mobile", LocalPlatform::demoPhone());
        login.addQueryItem("code", LocalPlatform::kFixedSmsCode);
        login.addQueryItem("codeId", JsonText::fromStd(code.value->value("id", std::string())));
        login.addQueryItem("imgCodeId",
                           JsonText::fromStd(captcha.value->value("id", std::string())));
        login.addQueryItem("imgCode",
                           JsonText::fromStd(captcha.value->value("imgCode", std::string())));
        login.addQueryItem("deviceId", "case-desk-test");
        const auto user = await(http.postQuery(base + "peopleMediateLoginWithCode", login));
        if (!user.value) qFatal("sign-in failed");
        StorageManager::putObject(SpHelper::kUser, UserInfo::fromJson(*user.value).toJson());
        Session::instance().reload();
        await(CompanySelectModel::instance().preLoad());
    }
    // As the application's engine: the platform's pictures are fetched with the session.
    void qmlEngineAvailable(QQmlEngine* engine) { installEngineSupport(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(kestrelmed_case_desk, Setup)
#include "tst_case_quick.moc"
