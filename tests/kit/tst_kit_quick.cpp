#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QtQuickTest>

#include "manager/app_root.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { installEngineSupport(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(kestrelmed_kit, Setup)
#include "tst_kit_quick.moc"
