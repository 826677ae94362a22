#include "manager/app_root.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QTranslator>

#include "config/build_config.h"
#include "manager/storage_manager.h"
#include "net/api/platform_network_factory.h"
#include "util/file_util.h"
#include "util/log.h"
#include "util/thumbnail_provider.h"

void installEngineSupport(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine does not own its factory; one stateless factory serves every engine.
    static PlatformNetworkAccessManagerFactory networkFactory;
    engine.setNetworkAccessManagerFactory(&networkFactory);
    engine.addImageProvider(ThumbnailProvider::kScheme, new ThumbnailProvider);
}

bool installQtTranslations() {
    // "qt" names the catalogues of every Qt module we use (base, declarative, ...).
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qCWarning(lcApp) << "Qt's Chinese translations are not installed";
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

int runMyApp(int argc, char** argv, const AppHooks& hooks) {
    BuildConfig::instance().setFlavor(BuildConfig::configuredFlavor());

    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QString());
    QGuiApplication::setApplicationName(QStringLiteral("kestrelmed"));
    QGuiApplication::setApplicationDisplayName(BuildConfig::instance().appTitle());
    // System font scaling must never change the designed layout.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    installQtTranslations();
    StorageManager::init();
    // Cropped identity photos left by a run that ended before uploading them.
    FileUtil::clearPrivateDir();
    qCInfo(lcApp) << "flavor" << BuildConfig::flavorText(BuildConfig::instance().flavor())
                  << "server" << BuildConfig::instance().baseUrl();

    // Material draws wrongly with the software renderer; our colours are fixed anyway.
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QQmlApplicationEngine engine;
    installEngineSupport(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Kestrelmed/ui/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    if (hooks.afterLoad) hooks.afterLoad(engine);
    return app.exec();
}
