/*
 * Runs the Qt Quick tests of the message views with prepared data in place of a server. The engine
 * gets a forced and an optional version offer as context properties, and addresses the app would
 * open are recorded so that QML can read them back.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "model/entity/app_remote_version_info.h"
#include "util/utils.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

// Records the addresses "立即更新" would open, so no browser starts.
class OpenedUrls : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)
public:
    QStringList urls() const { return m_urls; }
    void add(const QUrl& url) {
        m_urls << url.toString();
        emit urlsChanged();
    }
signals:
    void urlsChanged();

private:
    QStringList m_urls;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Returning true reports the address as opened, so the caller takes its success path.
        Utils::setUrlOpener([this](const QUrl& url) {
            m_opened.add(url);
            return true;
        });
        AppRemoteVersionInfo forced;
        forced.hasUpdate = true;
        forced.isForce = true;
        forced.content = QStringLiteral("1. 修复已知问题");
        forced.path = QStringLiteral("https://www.kestrelmed.cn/download/kestrelmed");
        // A copy that differs only in isForce, so any difference between the two views comes from
        // that flag.
        AppRemoteVersionInfo optional = forced;
        optional.isForce = false;
        // Test fixtures only: the client itself uses no context properties.
        engine->rootContext()->setContextProperty(QStringLiteral("forcedInfo"),
                                                  QVariant::fromValue(forced));
        engine->rootContext()->setContextProperty(QStringLiteral("optionalInfo"),
                                                  QVariant::fromValue(optional));
        // The engine receives only a pointer; the object stays a member of Setup.
        engine->rootContext()->setContextProperty(QStringLiteral("openedUrls"), &m_opened);
    }

private:
    OpenedUrls m_opened;
};

QUICK_TEST_MAIN_WITH_SETUP(kestrelmed_message_views, Setup)
#include "tst_message_views.moc"
