/*
 * Runs the QML file tests against a loopback upload server. Setup creates the server and overrides
 * the application's base URL with its address, then exposes it to QML as testServer, through which
 * a test switches between accepted and refused uploads and reads the request count.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include "config/build_config.h"
#include "switch_server.h"

// A statically linked QML plugin must be imported by name, or its types are missing at run time.
Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

// The tiles upload through the application's own file client, pointed here at a crafted
// server whose answer the QML test switches.
class FilesTestServer : public QObject {
    Q_OBJECT
public:
    FilesTestServer() {
        // Uploads fail until a test calls acceptUploads().
        refuseUploads();
        QFile f(m_dir.filePath("证据.pdf"));
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4 test");
    }
    QString baseUrl() const { return m_server.baseUrl(); }
    Q_INVOKABLE QString filePath() const { return m_dir.filePath("证据.pdf"); }
    Q_INVOKABLE void acceptUploads() {
        m_server.answer(
            200,
            R"({"code":200,"msg":"","data":{"fileId":"q1","fileName":"证据.pdf","fileSuffix":"pdf"}})");
    }
    Q_INVOKABLE void refuseUploads() { m_server.answer(500, "boom", "text/plain"); }
    Q_INVOKABLE int requestCount() const { return m_server.requestCount(); }

private:
    QTemporaryDir m_dir;
    SwitchServer m_server{QStringLiteral("/file-service/file/upload")};
};

// Qt Quick Test calls these slots by name, the application one first, so m_server is set before an
// engine receives it.
class Setup : public QObject {
    Q_OBJECT
    FilesTestServer* m_server = nullptr;

public slots:
    void applicationAvailable() {
        m_server = new FilesTestServer;
        BuildConfig::instance().setBaseUrlOverride(m_server->baseUrl());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("testServer"), m_server);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(files_quick, Setup)
#include "tst_files_quick.moc"
