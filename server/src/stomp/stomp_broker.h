#pragma once

#include "stomp/stomp_frame.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWebSocket;
class ServerClock;

// The STOMP 1.2 broker behind "/api/web-socket/ws". Clients name themselves with the CONNECT
// header "userId" ("<app>_<userId>_<deviceId>"), prove it with their session token
// ("Authorization" on CONNECT, else on the handshake) and subscribe to their notice queue; the
// platform pushes {"command": ...} to one identity or to every device of a user.
class StompBroker : public QObject {
    Q_OBJECT
public:
    static const QString kNoticeDestination;
    // A peer silent for this many negotiated intervals is taken for dead.
    static constexpr int kGraceFactor = 3;
    // A socket that has not been admitted by then is closed, heart-beats or not.
    static constexpr qint64 kConnectDeadlineMs = 10 * 1000;
    // The same once the address has more sockets open than setCrowdedAbove allows: a crowd of
    // upgrades that never speak is what fills the address's share of connections.
    static constexpr qint64 kCrowdedConnectDeadlineMs = 2 * 1000;
    // Live sessions one user keeps on one device; a newer one closes the oldest, so a client
    // that reconnects before the broker noticed its old socket is gone still gets in.
    static constexpr int kMaxSocketsPerDevice = 4;
    // The largest real frame is a notice push of a few hundred bytes; a stream may hold one
    // whole frame plus what came with it.
    static constexpr StompLimits kStompLimits{.maxFrameBytes = 1024 * 1024,
                                              .maxBufferedBytes = 4 * 1024 * 1024};
    // One WebSocket message (and frame) at most; STOMP frames are capped lower still.
    static constexpr qint64 kMaxMessageBytes = 2 * kStompLimits.maxFrameBytes;

    // Decides whether an identity may connect: the token (possibly empty) must be a live
    // session of that very user on that very device. The identity alone is only a claim.
    using Admission =
        std::function<bool(qint64 userId, const QString& deviceId, const QString& token)>;

    StompBroker(ServerClock& clock, int heartBeatMs, QObject* parent = nullptr);
    ~StompBroker() override;

    void setAdmission(Admission admission) { m_admission = std::move(admission); }
    // 0: never crowded.
    void setCrowdedAbove(int socketsPerAddress) { m_crowdedAbove = socketsPerAddress; }
    void accept(QWebSocket* socket);  // takes ownership

    int pushToIdentity(const QString& identity, const QString& command);
    // Every subscribed device of the user, except one device when given.
    int pushToUser(qint64 userId, const QString& command, const QString& exceptDeviceId = {});
    // Sends the command to every connected device of the user but one, then closes their
    // sockets; nothing they send afterwards is read.
    int signOut(qint64 userId, const QString& command, const QString& exceptDeviceId);

    QStringList subscribedIdentities() const;
    int connectionCount() const { return int(m_connections.size()); }

public slots:
    void sweep();

signals:
    void dropped(const QString& identity);
    // The socket from this peer address and port was admitted (live) or is being closed.
    void admissionChanged(const QHostAddress& peer, quint16 peerPort, bool live);

private:
    struct Connection;

    void onData(Connection* c, const QByteArray& data);
    void handle(Connection* c, const StompFrame& frame);
    void onConnect(Connection* c, const StompFrame& frame);
    void fail(Connection* c, const QString& message, const QString& detail = {});
    void send(Connection* c, const StompFrame& frame);
    void close(Connection* c, bool abort);
    int deliver(Connection* c, const QString& command);
    void makeRoomForDevice(const Connection* newest);

    ServerClock& m_clock;
    int m_heartBeatMs;
    Admission m_admission;
    int m_crowdedAbove = 0;
    QTimer m_sweepTimer;
    QHash<QWebSocket*, Connection*> m_connections;
    quint64 m_messageCounter = 0;
    quint64 m_sessionCounter = 0;
};
