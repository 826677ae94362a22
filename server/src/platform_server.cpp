/*
 * Assembles the server from its services and puts them behind one QHttpServer. The constructor
 * only settles the options; start() opens and seeds the database, builds the services on it,
 * publishes them as plain pointers in m_ctx, installs the routes and then listens on loopback. A
 * plain request ends up in the missing handler, which passes it to Router::dispatch and sends the
 * result with writeReply. A WebSocket upgrade takes the one route registered with QHttpServer
 * itself and is handed to the broker. Parts owns the services, so the pointers in m_ctx last only
 * as long as it does.
 */
#include "platform_server.h"

#include "auth/captcha.h"
#include "auth/login_throttle.h"
#include "auth/sessions.h"
#include "auth/sms_codes.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/notifier.h"
#include "core/seed.h"
#include "files/file_store.h"
#include "http/connection_gate.h"
#include "http/router.h"
#include "routes/route_families.h"
#include "stomp/stomp_broker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QWebSocket>

namespace {

// Stored files live beside the database and take its name: /data/app.sqlite gives /data/app-files.
// Only the last suffix is dropped, so a.b.sqlite gives a.b-files.
QString filesDirFor(const QString& dbPath) {
    const QFileInfo fi(dbPath);
    return fi.absoluteDir().filePath(fi.completeBaseName() + QStringLiteral("-files"));
}

// Bodies larger than these are refused from their declared length, before they are read.
constexpr qint64 kMaxUploadRequestBytes = FileStore::kMaxBytes + 64 * 1024;
constexpr qint64 kMaxRequestBytes = 1024 * 1024;
const QByteArray kUploadPath = "/api/file-service/file/upload";

void writeReply(const QHttpServerRequest& request, const Reply& reply,
                QHttpServerResponder&& responder) {
    QHttpServerResponse response(reply.contentType, reply.body,
                                 QHttpServerResponse::StatusCode(reply.httpStatus));
    for (const auto& [name, value] : reply.headers) response.addHeader(name, value);
    // Browsers would otherwise guess, and run an uploaded file as a page or script.
    response.addHeader("X-Content-Type-Options", "nosniff");
    // Taken before the write, because write() consumes the responder.
    QTcpSocket* socket = responder.socket();
    const bool close = headerValue(request, "connection").contains(u"close", Qt::CaseInsensitive);
    if (close) response.addHeader("Connection", "close");
    response.write(std::move(responder));
    // disconnectFromHost() lets pending bytes go out first, so the reply is not cut off.
    if (close && socket) socket->disconnectFromHost();
}

}  // namespace

// Members are destroyed from last to first. The clock and the database stand at the top because
// the services below keep using them and have to go first.
struct PlatformServer::Parts {
    ServerClock clock;
    std::unique_ptr<Database> db;
    std::unique_ptr<Sessions> sessions;
    std::unique_ptr<CaptchaService> captchas;
    std::unique_ptr<SmsCodes> sms;
    std::unique_ptr<StompBroker> broker;
    std::unique_ptr<Notifier> notifier;
    std::unique_ptr<FileStore> files;
    std::unique_ptr<LoginThrottle> loginThrottle;
    std::unique_ptr<Router> router;
    QHttpServer http;
    ConnectionGate* gate = nullptr;  // owned by http
};

PlatformServer::PlatformServer(ServerOptions options, QObject* parent)
    : QObject(parent), m_parts(std::make_unique<Parts>()) {
    if (options.dbPath.isEmpty()) options.dbPath = defaultDatabasePath();
    m_ctx.options = options;
}

PlatformServer::~PlatformServer() {
    // The broker's sockets and the routes refer to the database; stop them first.
    if (m_parts) {
        m_parts->broker.reset();
        m_parts->router.reset();
    }
}

QString PlatformServer::defaultDatabasePath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir).filePath(QStringLiteral("kestrelmed-server.sqlite"));
}

bool PlatformServer::start(QString* error) {
    auto& p = *m_parts;
    const auto& opt = m_ctx.options;
    const QString filesDir = filesDirFor(opt.dbPath);
    // SQLite creates a missing database file but not a missing directory.
    QDir().mkpath(QFileInfo(opt.dbPath).absolutePath());
    if (opt.reset) {
        // The write-ahead log and shared-memory files belong to the old database and must go with
        // it, before the new one is opened.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(opt.dbPath + suffix);
        QDir(filesDir).removeRecursively();
    }

    try {
        // Order matters: the tables must exist before seeding writes to them. An exception from
        // these steps becomes the text in *error, so the caller has to pass a valid pointer.
        p.db = std::make_unique<Database>(opt.dbPath);
        p.db->open();
        p.db->migrate();
        seed::ensureDemoData(*p.db);
        seed::generateCases(*p.db, opt.generateCases);
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }

    p.sessions = std::make_unique<Sessions>(*p.db, p.clock);
    p.captchas = std::make_unique<CaptchaService>(*p.db, p.clock);
    p.sms = std::make_unique<SmsCodes>(*p.db, p.clock, opt.fixedSmsCode, opt.echoSmsCodes);
    p.broker = std::make_unique<StompBroker>(p.clock, opt.heartBeatMs);
    p.broker->setAdmission([sessions = p.sessions.get()](qint64 userId, const QString& deviceId,
                                                         const QString& token) {
        // The token has to resolve and also belong to the claimed user and device: a token of user
        // 7 on device A is refused when it comes with device B. The refusal text is not passed on.
        QString refusal;
        const auto user = sessions->resolve(token, &refusal);
        return user && user->id == userId && user->deviceId == deviceId;
    });
    p.notifier = std::make_unique<Notifier>(*p.db, p.clock, *p.broker);
    p.files = std::make_unique<FileStore>(*p.db, p.clock, filesDir);
    p.loginThrottle = std::make_unique<LoginThrottle>(p.clock);

    // From here on the accessors in the header have something to dereference; before start() these
    // pointers are not set.
    m_ctx.clock = &p.clock;
    m_ctx.db = p.db.get();
    m_ctx.sessions = p.sessions.get();
    m_ctx.captchas = p.captchas.get();
    m_ctx.sms = p.sms.get();
    m_ctx.broker = p.broker.get();
    m_ctx.notifier = p.notifier.get();
    m_ctx.files = p.files.get();
    m_ctx.loginThrottle = p.loginThrottle.get();
    m_ctx.reseed = [this] { reseed(); };

    installRoutes();

    // With 40 connections allowed per address, 20 of them may be WebSockets and the broker's
    // crowded mark below is 10. The total is raised to at least the per-address limit, so that one
    // address can reach its own limit.
    ConnectionGate::Limits limits;
    limits.idleMs = opt.idleTimeoutMs;
    limits.maxPerAddress = opt.maxConnectionsPerAddress;
    limits.maxSocketsPerAddress = opt.maxConnectionsPerAddress / 2;
    limits.maxTotal = std::max(opt.maxConnectionsPerAddress, limits.maxTotal);
    limits.maxBodyBytes = [](const QByteArray& path) {
        // The match is exact; a path spelled differently gets the 1 MiB limit.
        return path == kUploadPath ? kMaxUploadRequestBytes : kMaxRequestBytes;
    };
    auto* gate = new ConnectionGate(p.clock, std::move(limits));
    if (!gate->listen(QHostAddress::LocalHost, opt.port)) {
        // Nothing owns the gate until bind() below, so a failed listen has to delete it here.
        delete gate;
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(opt.port);
        return false;
    }
    // Read back from the socket because port 0 lets the system choose one; the origin below needs
    // the real number.
    m_port = gate->serverPort();
    p.gate = gate;
    connect(p.broker.get(), &StompBroker::admissionChanged, gate, &ConnectionGate::setAdmitted);
    p.broker->setCrowdedAbove(opt.maxConnectionsPerAddress / 4);
    p.http.bind(gate);  // takes it over
    m_ctx.origin = QStringLiteral("http://127.0.0.1:%1").arg(m_port);
    return true;
}

// Zero until start() has succeeded in listening.
int PlatformServer::openConnections() const {
    return m_parts->gate ? m_parts->gate->openConnections() : 0;
}

// Works on a running server: the listener and the service objects stay, while the database, the
// stored files and the switches are reset. Handlers reach it through m_ctx.reseed.
void PlatformServer::reseed() {
    seed::reset(*m_ctx.db);
    QDir(m_ctx.files->dir()).removeRecursively();
    m_ctx.switches = {};
}

void PlatformServer::installRoutes() {
    auto& p = *m_parts;
    p.router = std::make_unique<Router>(m_ctx);
    for (RouteFamily family : kApiFamilies) family(*p.router);
    if (m_ctx.options.testControl) registerTestControlRoutes(*p.router);

    // QHttpServer accepts a WebSocket upgrade only for a matching route that writes nothing.
    p.http.route(
        QStringLiteral("/api/web-socket/ws"), QHttpServerRequest::Method::Get,
        [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            if (headerValue(request, "upgrade").compare(u"websocket", Qt::CaseInsensitive) != 0)
                writeReply(request, Reply::refuse(QStringLiteral("请使用WebSocket连接"), 426, 426),
                           std::move(responder));
        });
    connect(&p.http, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        auto& http = m_parts->http;
        // One signal may stand for several waiting sockets, so the queue is emptied.
        while (http.hasPendingWebSocketConnections()) {
            QWebSocket* socket = http.nextPendingWebSocketConnection().release();
            // The gate is set by now, since sockets arrive only after start() has listened. It
            // learns of the handover by peer address and port before the broker takes the socket.
            m_parts->gate->handedOver(socket->peerAddress(), socket->peerPort());
            m_parts->broker->accept(socket);
        }
    });
    // Everything else goes through our own router, so unknown paths get an envelope too.
    p.http.setMissingHandler([router = p.router.get()](const QHttpServerRequest& request,
                                                       QHttpServerResponder&& responder) {
        writeReply(request, router->dispatch(request), std::move(responder));
    });
}
