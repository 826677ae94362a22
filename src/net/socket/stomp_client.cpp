/*
 * Keeps one STOMP session alive over a WebSocket. An attempt runs through two timers into
 * openSocket(), then CONNECT, and the session counts as connected only once CONNECTED arrives.
 * Incoming bytes go through the decoder to onFrame(), which hands messages to the subscription
 * handlers. Losses reported by the socket or the watchdog meet in onSocketLost(), which releases
 * the socket and schedules the next attempt while m_active holds. Subscriptions belong to one
 * connection, so callers have to subscribe again after each connected().
 */
#include "net/socket/stomp_client.h"

#include <QNetworkRequest>
#include <QWebSocket>

#include "util/log.h"

namespace {
// Sent by deactivate() and compared in onFrame(); both must use the same text or the receipt is
// not recognised.
const QString kDisconnectReceipt = QStringLiteral("disconnect-receipt");
}

StompClient::StompClient(QObject* parent) : QObject(parent) {
    // m_beatTimer is left out because it has to repeat for as long as the connection lasts.
    for (QTimer* t : {&m_attemptTimer, &m_connectDelayTimer, &m_watchdog, &m_receiptTimer})
        t->setSingleShot(true);
    // First of two stages: this timer holds the reconnect delay, then the connect delay runs
    // before openSocket(). With the default timings a lost connection is retried after 5000 + 200
    // ms.
    connect(&m_attemptTimer, &QTimer::timeout, this, [this] {
        qCDebug(lcSocket).noquote() << "KSocket waiting to connect...";
        m_connectDelayTimer.start(m_timings.connectDelayMs);
    });
    connect(&m_connectDelayTimer, &QTimer::timeout, this, &StompClient::openSocket);
    connect(&m_beatTimer, &QTimer::timeout, this, [this] {
        // A lone line feed is the STOMP heart-beat. After deactivate() m_connected is false, so
        // nothing follows the DISCONNECT.
        if (m_socket && m_connected) m_socket->sendTextMessage(QStringLiteral("\n"));
    });
    connect(&m_watchdog, &QTimer::timeout, this, &StompClient::onHeartBeatLost);
    connect(&m_receiptTimer, &QTimer::timeout, this, &StompClient::releaseSocket);
}

StompClient::~StompClient() {
    m_active = false;
    if (m_socket) {
        // Cut the signals before aborting, so that abort() cannot call back into an object being
        // destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

// The server's header is "what it can send, what it wants to receive", so each side's first number
// pairs with the other's second. With our 5000 and 5000 against "10000,0", we send nothing and
// expect a beat every max(5000, 10000) = 10000 ms.
StompClient::HeartBeat StompClient::negotiate(int clientOutgoingMs, int clientIncomingMs,
                                              const QString& serverHeader) {
    const QStringList parts = serverHeader.split(u',');
    // A missing header arrives as empty text, which splits into one part. It and malformed numbers
    // mean no heart-beats, not a failed connection.
    if (parts.size() != 2) return {};
    bool ok1 = false, ok2 = false;
    const int sx = parts[0].trimmed().toInt(&ok1);
    const int sy = parts[1].trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || sx < 0 || sy < 0) return {};
    HeartBeat beat;
    if (clientOutgoingMs > 0 && sy > 0) beat.sendEveryMs = std::max(clientOutgoingMs, sy);
    if (clientIncomingMs > 0 && sx > 0) beat.expectEveryMs = std::max(clientIncomingMs, sx);
    return beat;
}

void StompClient::activate(const QUrl& url, const Headers& connectHeaders,
                           const Headers& handshakeHeaders) {
    m_active = true;  // first, so a socket still closing from before is simply dropped
    releaseSocket();
    m_url = url;
    m_connectHeaders = connectHeaders;
    m_handshakeHeaders = handshakeHeaders;
    // Even a zero delay goes through the event loop, so no attempt starts before activate() has
    // returned.
    m_attemptTimer.start(0);
}

void StompClient::deactivate() {
    const bool wasActive = m_active;
    m_active = false;
    m_attemptTimer.stop();
    m_connectDelayTimer.stop();
    m_beatTimer.stop();
    m_watchdog.stop();
    m_subscriptions.clear();
    // A repeated call stops here and leaves a receipt wait that is already running untouched.
    if (!wasActive) return;
    if (m_socket && m_connected) {
        // The receipt tells us the server has read everything we sent before.
        sendFrame(StompFrame("DISCONNECT", {{QStringLiteral("receipt"), kDisconnectReceipt}}));
        // If no receipt comes in time, this timer calls releaseSocket() just as the receipt would.
        // Listeners hear disconnected() now and stopped() only after the release.
        m_receiptTimer.start(m_timings.receiptWaitMs);
        setConnected(false);
        return;
    }
    // The socket is still opening or waiting for CONNECTED, so there is no session to end;
    // releaseSocket() emits stopped() itself.
    if (m_socket) return releaseSocket();
    setConnected(false);
    emit stopped();
}

QString StompClient::subscribe(const QString& destination, MessageHandler handler) {
    if (!m_connected || !m_socket) {
        qCDebug(lcSocket).noquote() << "KSocket cannot subscribe while not connected";
        return {};
    }
    // The counter is not reset on reconnection: after sub-0 and sub-1 the next connection starts
    // at sub-2, so an id is not reused for another handler.
    const QString id = QStringLiteral("sub-%1").arg(m_nextSubscription++);
    m_subscriptions.insert(id, std::move(handler));
    sendFrame(StompFrame(
        "SUBSCRIBE", {{QStringLiteral("id"), id}, {QStringLiteral("destination"), destination}}));
    return id;
}

void StompClient::openSocket() {
    if (!m_active) return;
    qCDebug(lcSocket).noquote() << "KSocket connecting...";
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    // Each handler compares its socket with m_socket, so a late signal from a replaced socket
    // cannot touch the current session.
    connect(socket, &QWebSocket::connected, this, [this, socket] {
        if (socket == m_socket) onOpened();
    });
    // Text is turned back into UTF-8 bytes so that both message kinds feed the same decoder.
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        if (socket == m_socket) onData(text.toUtf8());
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket](const QByteArray& data) {
                if (socket == m_socket) onData(data);
            });
    // Queued: a refused opening reports disconnected() before error(), and the error is worth
    // printing.
    connect(
        socket, &QWebSocket::disconnected, this,
        [this, guard = QPointer<QWebSocket>(socket)] { onSocketLost(guard); },
        Qt::QueuedConnection);
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError error) {
                if (socket != m_socket) return;
                qCDebug(lcSocket).noquote()
                    << "KSocket onWebSocketError:" << error << socket->errorString();
                // A refused or failed opening may end here without a disconnected().
                if (socket->state() == QAbstractSocket::UnconnectedState) onSocketLost(socket);
            });

    QNetworkRequest request(m_url);
    for (const auto& [name, value] : std::as_const(m_handshakeHeaders))
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    socket->open(request);
}

void StompClient::onOpened() {
    m_decoder.clear();
    StompFrame frame("CONNECT",
                     {{QStringLiteral("accept-version"), QStringLiteral("1.2")},
                      {QStringLiteral("host"), m_url.host()},
                      {QStringLiteral("heart-beat"), QStringLiteral("%1,%2")
                                                         .arg(m_timings.heartBeatOutgoingMs)
                                                         .arg(m_timings.heartBeatIncomingMs)}});
    // Ours come first, and STOMP takes the first of a repeated header, so a caller's "host" or
    // "heart-beat" does not replace these.
    frame.headers += m_connectHeaders;
    sendFrame(frame);
}

void StompClient::onData(const QByteArray& data) {
    // Any data proves the peer alive, not just heart-beats. The check keeps the watchdog off when
    // none was agreed; start() without an argument reuses its interval.
    if (m_watchdog.isActive()) m_watchdog.start();
    m_decoder.feed(data);
    const QPointer<QWebSocket> socket = m_socket;
    // A handler or signal listener may release or replace the socket during the loop. The
    // remaining data then belongs to a finished connection and must not be decoded further.
    while (socket && socket == m_socket) {
        StompFrame frame;
        QString error;
        const auto result = m_decoder.next(&frame, &error);
        if (result == StompDecoder::Result::needMore) return;
        if (result == StompDecoder::Result::heartBeat) continue;
        if (result == StompDecoder::Result::error) {
            qCDebug(lcSocket).noquote() << "KSocket error" << error;
            emit malformedFrame(error);
            continue;
        }
        onFrame(frame);
    }
}

void StompClient::onFrame(const StompFrame& frame) {
    const QByteArray& command = frame.command;
    if (command == "RECEIPT") {
        // A receipt counts only after deactivate(); it ends the wait early instead of letting
        // m_receiptTimer run out.
        if (!m_active && frame.header(QStringLiteral("receipt-id")) == kDisconnectReceipt)
            releaseSocket();
        return;
    }
    if (!m_active) return;  // deactivated: whatever is still in flight goes nowhere
    if (command == "CONNECTED") {
        if (m_connected) return;
        const HeartBeat beat =
            negotiate(m_timings.heartBeatOutgoingMs, m_timings.heartBeatIncomingMs,
                      frame.header(QStringLiteral("heart-beat")));
        m_sendEveryMs = beat.sendEveryMs;
        m_expectEveryMs = beat.expectEveryMs;
        if (m_sendEveryMs > 0) m_beatTimer.start(m_sendEveryMs);
        // An agreed 10000 ms gives the peer 20000 ms of silence before onHeartBeatLost().
        if (m_expectEveryMs > 0) m_watchdog.start(m_expectEveryMs * kGraceFactor);
        // Must precede connected(), because subscribe() refuses while m_connected is false and
        // listeners subscribe from that signal.
        setConnected(true);
        emit connected(frame);
    } else if (command == "MESSAGE") {
        const QString id = frame.header(QStringLiteral("subscription"));
        const auto it = m_subscriptions.constFind(id);
        if (!m_connected || it == m_subscriptions.cend()) {
            qCDebug(lcSocket).noquote() << "KSocket dropped a message for subscription" << id;
            return;
        }
        // The handler may deactivate this client, which clears the table it lives in.
        const MessageHandler handler = it.value();
        handler(frame);
    } else if (command == "ERROR") {
        qCDebug(lcSocket).noquote() << "KSocket error" << frame.header(QStringLiteral("message"))
                                    << QString::fromUtf8(frame.body);
        // An ERROR frame does not release the socket here; reconnection waits until the socket
        // closes or the watchdog fires.
        emit stompError(frame);
    } else {
        qCDebug(lcSocket).noquote()
            << "KSocket ignored a" << QString::fromLatin1(command) << "frame";
    }
}

void StompClient::onHeartBeatLost() {
    if (!m_socket) return;
    qCDebug(lcSocket).noquote() << "KSocket heart-beat lost; reconnecting";
    onSocketLost(m_socket);
}

void StompClient::onSocketLost(QWebSocket* socket) {
    // One loss can be reported twice, by error() and by the queued disconnected(). The first
    // report clears m_socket, so the second ends here and does not restart the delay.
    if (!socket || socket != m_socket) return;
    releaseSocket();
    // m_active is read after the release because a disconnected() listener may have called
    // deactivate() meanwhile.
    if (m_active) m_attemptTimer.start(m_timings.reconnectDelayMs);
}

void StompClient::sendFrame(const StompFrame& frame) {
    // Frames leave as text messages, so a body has to be valid UTF-8 to arrive unchanged.
    if (m_socket) m_socket->sendTextMessage(QString::fromUtf8(frame.encode()));
}

// Lets go of the current socket, if any, and of everything tied to its connection.
void StompClient::releaseSocket() {
    m_receiptTimer.stop();
    m_beatTimer.stop();
    m_watchdog.stop();
    m_subscriptions.clear();
    m_decoder.clear();
    m_sendEveryMs = 0;
    m_expectEveryMs = 0;
    QWebSocket* socket = m_socket;
    // Cleared before any signal goes out, so listeners that call back into this client find no
    // socket.
    m_socket = nullptr;
    if (socket) {
        socket->disconnect(this);
        if (m_active) {
            // While active the socket is being replaced, so there is no point in waiting for a
            // closing handshake.
            socket->abort();
            socket->deleteLater();
        } else {
            // Going for good: close politely, and cut off a peer that does not answer.
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            // The socket is the timer's context: if it closes and is deleted first, the callback
            // is dropped and never sees a dangling pointer.
            QTimer::singleShot(m_timings.receiptWaitMs, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
            socket->close();
        }
    }
    setConnected(false);
    if (!m_active && socket) emit stopped();
}

void StompClient::setConnected(bool connected) {
    // Only real changes are reported, so an attempt that fails before CONNECTED emits no
    // disconnected().
    if (m_connected == connected) return;
    m_connected = connected;
    emit connectedChanged(connected);
    if (!connected) emit disconnected();
}
