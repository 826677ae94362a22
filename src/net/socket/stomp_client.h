#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "stomp/stomp_frame.h"

class QWebSocket;

// Delays of a StompClient; tests shorten them.
struct StompTimings {
    int reconnectDelayMs = 5000;
    int connectDelayMs = 200;        // between "waiting to connect" and opening the socket
    int heartBeatOutgoingMs = 5000;  // what we offer to send
    int heartBeatIncomingMs = 5000;  // what we want to receive
    int receiptWaitMs = 2000;        // how long DISCONNECT waits for its receipt
};

// A STOMP 1.2 client over a plain WebSocket: CONNECT, heart-beats, SUBSCRIBE, MESSAGE
// dispatch, and reconnection after every drop until deactivate().
class StompClient : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QString, QString>>;
    using MessageHandler = std::function<void(const StompFrame&)>;

    // A peer silent for this many agreed intervals is taken for dead.
    static constexpr int kGraceFactor = 2;
    // The largest real frame is a notice push of a few hundred bytes.
    static constexpr StompLimits kStompLimits{.maxFrameBytes = 1024 * 1024,
                                              .maxBufferedBytes = 8 * 1024 * 1024};

    explicit StompClient(QObject* parent = nullptr);
    ~StompClient() override;

    void setTimings(const StompTimings& timings) { m_timings = timings; }
    const StompTimings& timings() const { return m_timings; }

    // Starts connecting; the handshake headers go with the WebSocket upgrade request.
    void activate(const QUrl& url, const Headers& connectHeaders,
                  const Headers& handshakeHeaders = {});
    // For good: DISCONNECT (with a receipt) when connected, close, no more attempts.
    void deactivate();

    // Only while connected; the subscription lasts for this connection. Gives the id
    // ("sub-" + a counter of this client) or an empty text when not connected.
    QString subscribe(const QString& destination, MessageHandler handler);

    bool isActive() const { return m_active; }
    bool isConnected() const { return m_connected; }
    // What CONNECTED agreed to; 0 means none.
    int sendEveryMs() const { return m_sendEveryMs; }
    int expectEveryMs() const { return m_expectEveryMs; }

    struct HeartBeat {
        int sendEveryMs = 0;
        int expectEveryMs = 0;
        bool operator==(const HeartBeat&) const = default;
    };
    // The STOMP 1.2 rule, from our offer and the server's "heart-beat" header.
    static HeartBeat negotiate(int clientOutgoingMs, int clientIncomingMs,
                               const QString& serverHeader);

signals:
    void connected(const StompFrame& frame);
    void disconnected();
    void connectedChanged(bool connected);
    void stompError(const StompFrame& frame);
    void malformedFrame(const QString& reason);
    // A deactivated client has let go of its socket.
    void stopped();

private:
    void scheduleAttempt(int delayMs);
    void openSocket();
    void onOpened();
    void onData(const QByteArray& data);
    void onFrame(const StompFrame& frame);
    void onSocketLost(QWebSocket* socket);
    void onHeartBeatLost();
    void sendFrame(const StompFrame& frame);
    void releaseSocket();
    void setConnected(bool connected);

    StompTimings m_timings;
    QUrl m_url;
    Headers m_connectHeaders;
    Headers m_handshakeHeaders;
    bool m_active = false;
    bool m_connected = false;
    QPointer<QWebSocket> m_socket;
    StompDecoder m_decoder{kStompLimits};
    QHash<QString, MessageHandler> m_subscriptions;
    int m_nextSubscription = 0;
    int m_sendEveryMs = 0;
    int m_expectEveryMs = 0;
    QString m_disconnectReceipt;
    QTimer m_attemptTimer;
    QTimer m_connectDelayTimer;
    QTimer m_beatTimer;
    QTimer m_watchdog;
    QTimer m_receiptTimer;
};
