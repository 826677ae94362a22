#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

#include "await.h"
#include "local_platform.h"
#include "manager/app_root.h"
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
    void qmlEngineAvailable(QQmlEngine* engine) { installEngineSupport(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(kestrelmed_case_desk, Setup)
#include "tst_case_quick.moc"
