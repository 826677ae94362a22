#include <QtQml/qqmlextensionplugin.h>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "area_server.h"
#include "config/build_config.h"
#include "manager/app_root.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

// The pages load through the application's own client, pointed here at a server whose
// answer the QML tests switch.
class Setup : public QObject {
    Q_OBJECT
    AreaServer* m_server = nullptr;

public slots:
    void applicationAvailable() {
        m_server = new AreaServer;
        BuildConfig::instance().setBaseUrlOverride(m_server->baseUrl());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        installEngineSupport(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("areaServer"), m_server);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(address_quick, Setup)
#include "tst_address_quick.moc"
