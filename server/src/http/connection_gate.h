#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;
class ServerClock;

// The listening socket under QHttpServer. QHttpServer keeps a whole request in memory before
// anyone sees it and has no time-outs, so every connection passes through here first: it is
// counted per address, closed when idle, and each request head is read as it arrives so that a
// body larger than allowed is refused from its declared length before a byte of it is kept.
// A connection that turns into a WebSocket is left to the broker, but still counted, and
// WebSockets may take only a share of an address's connections so that HTTP always has room.
class ConnectionGate : public QTcpServer {
    Q_OBJECT
public:
    struct Limits {
        int maxPerAddress = 256;
        // WebSockets and upgrades under way, per address: at the cap the oldest socket the
        // broker has not admitted gives way, and when all are admitted the upgrade is refused.
        int maxSocketsPerAddress = 128;
        int maxTotal = 768;         // stays well below the usual limit of 1024 open files
        qint64 idleMs = 30 * 1000;  // no byte either way
        qint64 headMs = 10 * 1000;  // from a request's first byte to the end of its head
        qint64 maxHeadBytes = 16 * 1024;
        // Largest body accepted for a path (the request target without its query).
        std::function<qint64(const QByteArray& path)> maxBodyBytes;
    };

    ConnectionGate(ServerClock& clock, Limits limits, QObject* parent = nullptr);
    ~ConnectionGate() override;

    int openConnections();
    // The connection from this peer address and port is now a WebSocket: the broker times it.
    void handedOver(const QHostAddress& peer, quint16 peerPort);
    // The broker admitted that WebSocket (signed in), or stopped counting on it.
    void setAdmitted(const QHostAddress& peer, quint16 peerPort, bool admitted);

public slots:
    void sweep();

protected:
    void incomingConnection(qintptr handle) override;

private:
    struct Watch {
        QPointer<QTcpSocket> socket;
        QHostAddress peer;
        qint64 lastActiveMs = 0;
        qint64 headStartedMs = -1;  // -1: between requests
        QByteArray head;            // the unfinished head of the current request
        qint64 bodyLeft = 0;
        // A whole request was read and its answer is not written yet. Held on the real clock:
        // a test moving the server clock from inside a request must not cut that request off.
        QDeadlineTimer answering{0};
        quint16 peerPort = 0;
        bool upgrading = false;  // asked for a WebSocket: no longer HTTP to read
        bool webSocket = false;  // and became one
        bool admitted = false;   // and the broker let it in
        quint64 order = 0;       // accepted after every connection with a lower one
        bool refused = false;    // answered and closing: whatever arrives is dropped
        QDeadlineTimer lingering{QDeadlineTimer::Forever};
    };

    void onReadable(Watch* w);
    // Returns false when the head refuses the request (the answer is then on its way).
    bool onHead(Watch* w, const QByteArray& head);
    void refuse(Watch* w, int status, const QByteArray& reason, const QString& msg);
    bool isWebSocket(const Watch& w) const;
    void prune();
    // Makes room for one more connection from `peer`; false when none can be made.
    bool makeRoom(const QHostAddress& peer);
    // The same for one more WebSocket besides `upgrading`.
    bool makeRoomForSocket(const Watch* upgrading);

    ServerClock& m_clock;
    Limits m_limits;
    QTimer m_sweepTimer;
    std::vector<std::unique_ptr<Watch>> m_watched;
    quint64 m_accepted = 0;
};
