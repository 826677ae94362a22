#pragma once

#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QWebSocketServer>
#include <memory>
#include <vector>

#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "stomp/stomp_frame.h"

class QWebSocket;

// A scripted STOMP peer on a free loopback port, for what the local platform cannot show:
// silence, bad frames, frames that race a deactivation.
class FakeBroker : public QObject {
    Q_OBJECT
public:
    struct Connection {
        QWebSocket* socket = nullptr;
        QNetworkRequest request;  // the handshake as received
        StompDecoder decoder{StompClient::kStompLimits};
        QList<StompFrame> frames;  // everything the client sent
        int eols = 0;
        bool closed = false;
        QTimer beat;
        QStringList subscriptionIds() const;
    };

    FakeBroker();
    ~FakeBroker() override;

    bool listen();
    QString baseUrl() const;  // what BuildConfig turns into our socket address

    // The heart-beat header CONNECTED carries, and how often EOLs are really sent (0: never).
    QString heartBeat = QStringLiteral("0,0");
    int beatEveryMs = 0;
    bool answerReceipts = true;

    int count() const { return int(m_connections.size()); }
    Connection& at(int i) { return *m_connections.at(size_t(i)); }
    void sendRaw(int i, const QByteArray& bytes);
    void sendMessage(int i, const QString& subscription, const QByteArray& body);

private:
    void onFrame(Connection& c, const StompFrame& frame);

    QWebSocketServer m_server;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

// Short delays so reconnection shows within a test.
StompTimings fastTimings();
// The user a KSocket started now signs in as.
void storeSocketUser(const QString& id, const QString& token);

// What every scripted-broker test starts from: a broker on a free port and a KSocket of
// user 42 pointed at it, connected and subscribed on connection 0.
class BrokerFixture {
public:
    FakeBroker broker;
    KSocket socket;
    QList<SocketCmd> cmds;  // what reached the socket's command signal

    // False when the broker does not listen or the first subscription does not arrive.
    bool start(const StompTimings& timings = fastTimings(),
               const QString& userId = QStringLiteral("42"),
               const QString& token = QStringLiteral("t"));
    // Returns once a second client, started now with the same timings, has received a
    // command and come back after a drop. Whatever the first socket had pending (a frame to
    // read, a reconnection to make) has had its chance by then; false when the probe fails.
    bool barrier();
    // Connections the broker saw from the given user.
    int connectionsOf(const QString& userId);

private:
    StompTimings m_timings;
};
