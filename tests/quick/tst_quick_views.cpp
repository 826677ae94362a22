/*
 * Runs the Qt Quick tests with the statically linked plugin, letting each engine find modules
 * under qrc:/.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(kestrelmed_views, Setup)
#include "tst_quick_views.moc"
