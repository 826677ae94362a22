#pragma once

#include "core/options.h"
#include "server_context.h"

#include <QObject>

#include <memory>

class QHttpServer;
class Router;

// The whole local platform: database, REST routes, STOMP broker, one event loop.
class PlatformServer : public QObject {
    Q_OBJECT
public:
    explicit PlatformServer(ServerOptions options, QObject* parent = nullptr);
    ~PlatformServer() override;

    // Opens (or with options.reset recreates) the database, seeds it once, listens on loopback.
    bool start(QString* error);
    void reseed();

    quint16 port() const { return m_port; }
    QString origin() const { return m_ctx.origin; }
    QString apiBase() const { return m_ctx.origin + QStringLiteral("/api"); }

    ServerClock& clock() { return *m_ctx.clock; }
    Database& database() { return *m_ctx.db; }
    StompBroker& broker() { return *m_ctx.broker; }
    Notifier& notifier() { return *m_ctx.notifier; }

    static QString defaultDatabasePath();
    int openConnections() const;  // TCP connections held, WebSockets included

private:
    void installRoutes();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
    ServerContext m_ctx;
    quint16 m_port = 0;
};
