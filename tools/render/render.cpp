// Renders a QML file (root: an Item importing Kestrelmed) offscreen and saves a PNG.
//   kestrelmed-render --qml page.qml --out page.png [--size 900x700] [--wait-ms 500]
//                     [--base-url http://127.0.0.1:8080/api] [--prefs FILE]
#include <QtQml/qqmlextensionplugin.h>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include "config/build_config.h"
#include "manager/app_root.h"
#include "manager/storage_manager.h"

// References the statically linked QML plugin so the linker keeps it and its types get registered
// for import.
Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

int main(int argc, char** argv) {
    // Must run before QGuiApplication is constructed, since that is when the platform plugin is
    // chosen; a non-empty value from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"qml", "QML file to render", "file"});
    parser.addOption({"out", "PNG to write", "file"});
    parser.addOption({"size", "window size WxH", "size", "900x700"});
    parser.addOption({"wait-ms", "time to let it settle", "ms", "500"});
    parser.addOption({"base-url", "API base address", "url"});
    parser.addOption({"prefs", "preference file to use", "file"});
    parser.process(app);
    // showHelp() exits the process with code 2, so both paths are set below this point.
    if (!parser.isSet("qml") || !parser.isSet("out")) parser.showHelp(2);

    if (parser.isSet("base-url"))
        BuildConfig::instance().setBaseUrlOverride(parser.value("base-url"));
    if (parser.isSet("prefs"))
        StorageManager::initAt(parser.value("prefs"));
    else
        StorageManager::init();
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    // "900x700" gives "900" and "700"; a missing or non-numeric part becomes 0 through value() and
    // toInt().
    const QStringList size = parser.value("size").split('x');
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    installEngineSupport(engine);
    QQmlComponent component(&engine, QUrl::fromLocalFile(parser.value("qml")));
    QObject* object = component.create();
    if (!object) {
        qCritical().noquote() << component.errorString();
        return 1;
    }
    // The root may be a window itself; a plain Item needs a host window and is drawn only once
    // parented to its contentItem.
    QQuickWindow* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) return 1;
        window = new QQuickWindow;
        window->setColor(Qt::white);
        item->setParentItem(window->contentItem());
        item->setSize(QSizeF(size.value(0).toInt(), size.value(1).toInt()));
    }
    window->resize(size.value(0).toInt(), size.value(1).toInt());
    window->show();
    // Fires only once exec() runs the event loop, which lets bindings, timers and replies proceed
    // during the wait. The exit code passed here is what main returns.
    QTimer::singleShot(parser.value("wait-ms").toInt(), &app, [&] {
        const bool ok = window->grabWindow().save(parser.value("out"));
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
