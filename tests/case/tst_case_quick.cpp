#include <QtQml/qqmlextensionplugin.h>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

#include "await.h"
#include "local_platform.h"
#include "manager/app_root.h"
#include "manager/session.h"
#include "signed_in_session.h"
#include "view_model/company_select_model.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

// Signs the demo mediator in against a local platform before any QML runs; the case tab
// then works in organisation 10001 with the demo cases.
class Setup : public QObject {
    Q_OBJECT
    LocalPlatform m_platform;
    QTemporaryDir m_dir;
    std::unique_ptr<SignedInSession> m_session;
    QPointer<QObject> m_watched;

public:
    // A token the platform no longer knows, as after a sign-in on another device: the next
    // request is answered 401.
    Q_INVOKABLE void revokeToken() {
        UserInfo user = *Session::instance().user();
        user.accessToken = QStringLiteral("revoked-elsewhere");
        Session::instance().setUser(user);
    }
    // Whether an object handed over earlier has been destroyed since.
    Q_INVOKABLE void watch(QObject* object) { m_watched = object; }
    Q_INVOKABLE bool watchedGone() const { return m_watched.isNull(); }
    // The demo mediator signed in again with organisation 10001, for the tests after.
    Q_INVOKABLE bool restoreSession() {
        if (!m_session->signIn()) return false;
        return await(CompanySelectModel::instance().preLoad()).value.has_value();
    }

public slots:
    void applicationAvailable() {
        // Drafts go to this run's folder, never to the user's own.
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toLocal8Bit());
        if (!m_platform.start()) qFatal("the local platform did not start");
        m_session = std::make_unique<SignedInSession>(m_platform, m_dir.filePath("prefs.ini"));
        if (!m_session->signIn()) qFatal("sign-in failed: %s", qPrintable(m_session->error()));
        await(CompanySelectModel::instance().preLoad());
    }
    // As the application's engine: the platform's pictures are fetched with the session.
    void qmlEngineAvailable(QQmlEngine* engine) {
        installEngineSupport(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testSession"), this);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(kestrelmed_case_desk, Setup)
#include "tst_case_quick.moc"
