/*
 * Serves a small part of STOMP 1.2 over WebSockets: clients connect, subscribe to one notice
 * destination and receive short JSON commands pushed by the server. Incoming data passes through
 * the connection's decoder to the frame handler, which accepts little besides CONNECT until that
 * has succeeded. The push methods select connections by user, device or identity and write one
 * MESSAGE per subscription. A timer closes sockets that do not connect in time or fall silent.
 * Closing only marks a connection; the object is removed from the map when its socket reports the
 * disconnect and is deleted after that.
 */
#include "stomp/stomp_broker.h"

#include "core/clock.h"
#include "http/json.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QWebSocket>

#include <algorithm>
#include <vector>

Q_LOGGING_CATEGORY(lcStomp, "kestrelmed.server.stomp")

const QString StompBroker::kNoticeDestination =
    QStringLiteral("/user/exchange/stompUser/stompUserNotice");

// State of one socket from accept to disconnect. The map holds it by raw pointer, and it is
// deleted either by the disconnect handler or by the broker's destructor.
struct StompBroker::Connection {
    QWebSocket* socket = nullptr;
    QHostAddress peer;
    quint16 peerPort = 0;
    quint64 order = 0;  // accepted after every connection with a lower one
    StompDecoder decoder{kStompLimits};
    // Set once CONNECT has been accepted and not cleared on closing, so code looking for usable
    // connections must test closing as well.
    bool connected = false;
    bool closing = false;
    QString session;
    QString identity;
    qint64 userId = 0;
    QString deviceId;
    QHash<QString, QString> subscriptions;  // id -> destination
    qint64 acceptedMs = 0;
    qint64 lastHeardMs = 0;
    qint64 expectEveryMs = 0;  // 0: the client promised no heart-beats
    QTimer beat;
};

StompBroker::StompBroker(ServerClock& clock, int heartBeatMs, QObject* parent)
    : QObject(parent), m_clock(clock), m_heartBeatMs(heartBeatMs) {
    // A fifth of the heart-beat, kept between 100 and 1000 ms: 2000 gives 400, 10000 is cut to
    // 1000, and 0 is raised to 100.
    m_sweepTimer.setInterval(qBound(100, heartBeatMs / 5, 1000));
    connect(&m_sweepTimer, &QTimer::timeout, this, &StompBroker::sweep);
    // Deadlines are measured on this clock, so a shift can make them due at once, without waiting
    // for the next tick.
    connect(&clock, &ServerClock::shifted, this, &StompBroker::sweep);
    m_sweepTimer.start();
}

StompBroker::~StompBroker() {
    for (auto* c : std::as_const(m_connections)) {
        // Must come before abort, which can report the disconnect immediately. The handler would
        // then take entries out of the map during this loop and schedule a second delete of the
        // same object.
        c->socket->disconnect(this);
        c->socket->abort();
        c->socket->deleteLater();
        delete c;
    }
}

void StompBroker::accept(QWebSocket* socket) {
    auto* c = new Connection;
    c->socket = socket;
    // One counter supplies both the age order and the session name, so the first connection is
    // session-1 and a higher order means a later arrival.
    c->order = ++m_sessionCounter;
    c->session = QStringLiteral("session-%1").arg(c->order);
    c->peer = socket->peerAddress();
    c->peerPort = socket->peerPort();
    c->acceptedMs = m_clock.nowMs();
    c->lastHeardMs = c->acceptedMs;
    c->expectEveryMs = m_heartBeatMs;  // until CONNECT says otherwise
    socket->setMaxAllowedIncomingMessageSize(quint64(kMaxMessageBytes));
    socket->setMaxAllowedIncomingFrameSize(quint64(kMaxMessageBytes));
    socket->setParent(this);
    m_connections.insert(socket, c);

    // Text and binary messages take the same path as bytes, so a client may use either kind.
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, c](const QString& text) { onData(c, text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, c](const QByteArray& data) { onData(c, data); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        // Taking the entry out makes the handler harmless if it runs again, since the second
        // lookup yields null.
        auto* conn = m_connections.take(socket);
        if (!conn) return;
        conn->closing = true;
        conn->beat.stop();
        // The identity is filled in only after admission, so sockets that never got that far
        // vanish without this signal.
        if (!conn->identity.isEmpty()) emit dropped(conn->identity);
        // The socket may be reporting from inside one of our own calls on this connection.
        QMetaObject::invokeMethod(
            this, [conn] { delete conn; }, Qt::QueuedConnection);
        socket->deleteLater();
    });
    // A single newline is the STOMP heart-beat. With the socket as context, the timer cannot call
    // into a socket that has been destroyed.
    connect(&c->beat, &QTimer::timeout, socket,
            [socket] { socket->sendTextMessage(QStringLiteral("\n")); });
}

void StompBroker::onData(Connection* c, const QByteArray& data) {
    if (c->closing) return;
    // Any data counts as a sign of life, including a lone heart-beat or part of a frame.
    c->lastHeardMs = m_clock.nowMs();
    c->decoder.feed(data);
    // One message may hold several frames or only a piece of one. The loop runs until the decoder
    // asks for more, and the unfinished rest waits there for the next message.
    for (;;) {
        StompFrame frame;
        QString error;
        const auto r = c->decoder.next(&frame, &error);
        if (r == StompDecoder::Result::needMore) return;
        if (r == StompDecoder::Result::heartBeat) continue;
        if (r == StompDecoder::Result::error)
            return fail(c, QStringLiteral("malformed frame"), error);
        handle(c, frame);
        // The frame just handled may have closed the connection, and frames behind it must not be
        // acted on. The pointer is still valid because deletion is queued, not done on the spot.
        if (c->closing) return;
    }
}

void StompBroker::handle(Connection* c, const StompFrame& frame) {
    const QByteArray& cmd = frame.command;
    if (cmd == "CONNECT" || cmd == "STOMP") {
        if (c->connected) return fail(c, QStringLiteral("already connected"));
        return onConnect(c, frame);
    }
    if (!c->connected)
        return fail(c, QStringLiteral("not connected"), QStringLiteral("send CONNECT first"));

    if (cmd == "SUBSCRIBE") {
        const QString id = frame.header(QStringLiteral("id"));
        const QString destination = frame.header(QStringLiteral("destination"));
        if (id.isEmpty() || destination.isEmpty())
            return fail(c, QStringLiteral("SUBSCRIBE needs id and destination"));
        if (destination != kNoticeDestination)
            return fail(c, QStringLiteral("unknown destination"), destination);
        // Repeating an id replaces its entry, so it does not double the messages.
        c->subscriptions.insert(id, destination);
    } else if (cmd == "UNSUBSCRIBE") {
        if (!c->subscriptions.remove(frame.header(QStringLiteral("id"))))
            return fail(c, QStringLiteral("no such subscription"));
    } else if (cmd == "DISCONNECT") {
        // The receipt has to be sent before closing starts. This branch returns, so the general
        // receipt at the end is not sent a second time.
        if (frame.hasHeader(QStringLiteral("receipt"))) {
            StompFrame receipt{"RECEIPT", {}, {}};
            receipt.addHeader(QStringLiteral("receipt-id"),
                              frame.header(QStringLiteral("receipt")));
            send(c, receipt);
        }
        return close(c, false);
    } else if (cmd == "ACK" || cmd == "NACK") {
        // Subscriptions are auto-acknowledged; nothing waits for these.
    } else if (cmd == "SEND" || cmd == "BEGIN" || cmd == "COMMIT" || cmd == "ABORT") {
        return fail(c, QStringLiteral("not supported"),
                    QString::fromLatin1(cmd) + QStringLiteral(" is not accepted by this broker"));
    } else {
        return fail(c, QStringLiteral("unknown command"), QString::fromUtf8(cmd));
    }

    // Reached only by frames that were accepted. Refused ones have returned with an ERROR, and
    // CONNECT is answered by CONNECTED instead of a receipt.
    if (frame.hasHeader(QStringLiteral("receipt"))) {
        StompFrame receipt{"RECEIPT", {}, {}};
        receipt.addHeader(QStringLiteral("receipt-id"), frame.header(QStringLiteral("receipt")));
        send(c, receipt);
    }
}

void StompBroker::onConnect(Connection* c, const StompFrame& frame) {
    const QStringList versions =
        frame.header(QStringLiteral("accept-version")).split(u',', Qt::SkipEmptyParts);
    // A list such as "1.1,1.2" passes. A missing header gives an empty list and is refused, with
    // the supported version named in the reply.
    if (!versions.contains(QStringLiteral("1.2"))) {
        StompFrame err{"ERROR", {}, "Supported protocol versions are 1.2"};
        err.addHeader(QStringLiteral("version"), QStringLiteral("1.2"));
        err.addHeader(QStringLiteral("message"), QStringLiteral("unsupported protocol version"));
        err.addHeader(QStringLiteral("content-type"), QStringLiteral("text/plain"));
        send(c, err);
        return close(c, false);
    }

    // The first part cannot contain an underscore but the last can: "app_42_phone_1" gives user 42
    // and device "phone_1". The device part may also be empty.
    static const QRegularExpression identityRx(QStringLiteral("^([A-Za-z0-9]+)_(\\d+)_(.*)$"));
    const QString identity = frame.header(QStringLiteral("userId"));
    const auto m = identityRx.match(identity);
    if (!m.hasMatch()) return fail(c, QStringLiteral("missing or malformed userId header"));
    const qint64 userId = m.captured(2).toLongLong();
    const QString deviceId = m.captured(3);
    // The CONNECT header wins; the handshake's serves clients that cannot set frame headers.
    // The token is never logged nor echoed.
    QString token = frame.header(QStringLiteral("Authorization"));
    if (token.isEmpty())
        token = QString::fromLatin1(c->socket->request().rawHeader("Authorization"));
    // Runs before any identity is stored, so a refused connection cannot be matched by a push and
    // does not count as one of the device's sockets.
    if (m_admission && !m_admission(userId, deviceId, token))
        return fail(c, QStringLiteral("not signed in"),
                    QStringLiteral("send the session token of this user on this device "
                                   "as \"Authorization\""));

    int cx = 0, cy = 0;
    const QStringList hb = frame.header(QStringLiteral("heart-beat")).split(u',');
    // A missing header splits into one empty part, which skips this block and leaves both values
    // at 0, meaning no heart-beats in either direction.
    if (hb.size() == 2) {
        bool ok1 = false, ok2 = false;
        cx = hb[0].trimmed().toInt(&ok1);
        cy = hb[1].trimmed().toInt(&ok2);
        if (!ok1 || !ok2 || cx < 0 || cy < 0)
            return fail(c, QStringLiteral("malformed heart-beat header"));
    }
    // The client's first number is what it can send and its second what it wants to receive. Each
    // direction uses the slower side, and a 0 on either side turns it off. With 10000 here and
    // "5000,20000" from the client, the server sends every 20000 ms and expects data every 10000
    // ms.
    const int sx = m_heartBeatMs, sy = m_heartBeatMs;
    const int sendEvery = (sx > 0 && cy > 0) ? std::max(sx, cy) : 0;
    c->expectEveryMs = (cx > 0 && sy > 0) ? std::max(cx, sy) : 0;

    c->connected = true;
    c->identity = identity;
    c->userId = userId;
    c->deviceId = deviceId;
    // Older sockets of the device are closed before the new one is announced and before its
    // CONNECTED frame goes out.
    makeRoomForDevice(c);
    emit admissionChanged(c->peer, c->peerPort, true);

    StompFrame connected{"CONNECTED", {}, {}};
    connected.addHeader(QStringLiteral("version"), QStringLiteral("1.2"));
    connected.addHeader(QStringLiteral("heart-beat"), QStringLiteral("%1,%2").arg(sx).arg(sy));
    connected.addHeader(QStringLiteral("session"), c->session);
    connected.addHeader(QStringLiteral("server"), QStringLiteral("kestrelmed-server/1.0"));
    connected.addHeader(QStringLiteral("user-name"), identity);
    send(c, connected);
    if (sendEvery > 0) {
        c->beat.setInterval(sendEvery);
        c->beat.start();
    }
    // The identity holds the device id, which stays out of the log.
    qCDebug(lcStomp) << "connected user" << userId;
}

// The ERROR frame must be sent before closing begins. This also works before CONNECT, since it
// needs nothing but the socket. Callers return right afterwards because the connection is closing
// from here on.
void StompBroker::fail(Connection* c, const QString& message, const QString& detail) {
    StompFrame err{"ERROR", {}, detail.toUtf8()};
    err.addHeader(QStringLiteral("message"), message);
    err.addHeader(QStringLiteral("content-type"), QStringLiteral("text/plain"));
    send(c, err);
    close(c, false);
}

void StompBroker::send(Connection* c, const StompFrame& frame) {
    c->socket->sendTextMessage(QString::fromUtf8(frame.encode()));
}

// Candidates are collected first and closed afterwards, so closing cannot disturb the walk over
// the map. The newest is left out because it is already marked as connected.
void StompBroker::makeRoomForDevice(const Connection* newest) {
    std::vector<Connection*> same;
    for (auto* c : std::as_const(m_connections))
        if (c != newest && c->connected && !c->closing && c->userId == newest->userId &&
            c->deviceId == newest->deviceId)
            same.push_back(c);
    if (int(same.size()) < kMaxSocketsPerDevice) return;
    std::sort(same.begin(), same.end(),
              [](const Connection* a, const Connection* b) { return a->order < b->order; });
    // Sorted oldest first, the list is cut to those that must go. If the limit were 3 and three
    // older sockets existed, 3 - 2 = 1 is closed and two remain beside the newest.
    same.resize(same.size() - (kMaxSocketsPerDevice - 1));
    for (auto* c : same)
        fail(c, QStringLiteral("replaced by a newer connection"),
             QStringLiteral("this device opened more connections than it may keep"));
}

void StompBroker::close(Connection* c, bool abort) {
    // Tested before closing is set, so a second call does not repeat the signal, and sockets that
    // never connected do not send it.
    if (c->connected && !c->closing) emit admissionChanged(c->peer, c->peerPort, false);
    c->closing = true;
    c->beat.stop();
    if (abort) {
        c->socket->abort();
        return;
    }
    // Starts the closing handshake, so frames already sent can still arrive. The timer below
    // belongs to the socket and lapses if the socket is destroyed first.
    c->socket->close();
    // A peer that never answers the closing handshake is cut off.
    QTimer::singleShot(2000, c->socket, [s = c->socket] { s->abort(); });
}

// Returns the number of frames written, not of connections: two subscription ids give 2, and none
// gives 0. Message ids come from a counter shared by all connections, so they do not repeat
// between clients.
int StompBroker::deliver(Connection* c, const QString& command) {
    if (!c->connected || c->closing) return 0;
    Json body;
    body["command"] = utf8(command);
    const QByteArray payload = QByteArray::fromStdString(body.dump());
    int n = 0;
    for (auto it = c->subscriptions.cbegin(); it != c->subscriptions.cend(); ++it) {
        StompFrame msg{"MESSAGE", {}, payload};
        msg.addHeader(QStringLiteral("subscription"), it.key());
        msg.addHeader(QStringLiteral("message-id"),
                      QStringLiteral("msg-%1").arg(++m_messageCounter));
        msg.addHeader(QStringLiteral("destination"), it.value());
        msg.addHeader(QStringLiteral("content-type"), QStringLiteral("application/json"));
        msg.addHeader(QStringLiteral("content-length"), QString::number(payload.size()));
        send(c, msg);
        ++n;
    }
    return n;
}

int StompBroker::pushToIdentity(const QString& identity, const QString& command) {
    int n = 0;
    for (auto* c : std::as_const(m_connections))
        if (c->identity == identity) n += deliver(c, command);
    return n;
}

int StompBroker::pushToUser(qint64 userId, const QString& command, const QString& exceptDeviceId) {
    int n = 0;
    for (auto* c : std::as_const(m_connections)) {
        if (c->userId != userId) continue;
        // A null device id excludes nobody, while an empty but non-null one excludes connections
        // whose device part is empty.
        if (!exceptDeviceId.isNull() && c->deviceId == exceptDeviceId) continue;
        n += deliver(c, command);
    }
    return n;
}

int StompBroker::signOut(qint64 userId, const QString& command, const QString& exceptDeviceId) {
    int n = 0;
    // Works on a copy of the list, because closing a socket can lead to its removal from the map.
    const auto all = m_connections.values();
    for (auto* c : all) {
        if (!c->connected || c->closing || c->userId != userId) continue;
        if (c->deviceId == exceptDeviceId) continue;
        // The command has to go out before the close, since deliver ignores a connection that is
        // already closing.
        n += deliver(c, command);
        close(c, false);
    }
    return n;
}

QStringList StompBroker::subscribedIdentities() const {
    QStringList out;
    // An identity with two subscribed connections is listed twice; sorting makes the result
    // independent of the map's order.
    for (auto* c : std::as_const(m_connections))
        if (c->connected && !c->closing && !c->subscriptions.isEmpty()) out << c->identity;
    out.sort();
    return out;
}

void StompBroker::sweep() {
    const qint64 now = m_clock.nowMs();
    // Aborting can fire the disconnect handler at once and change the map, hence the copy. Its
    // pointers stay valid throughout the loop because the handler queues the deletion.
    const auto all = m_connections.values();
    QHash<QHostAddress, int> perAddress;
    if (m_crowdedAbove > 0)
        for (auto* c : all)
            if (!c->closing) ++perAddress[c->peer];
    for (auto* c : all) {
        if (c->closing) continue;
        // Crowding counts every socket of the address that is not closing, connected or not, but
        // it only changes the deadline of those still waiting to connect. A limit of 0 or less
        // switches it off.
        const bool crowded = m_crowdedAbove > 0 && perAddress.value(c->peer) > m_crowdedAbove;
        const qint64 deadline = crowded ? kCrowdedConnectDeadlineMs : kConnectDeadlineMs;
        if (!c->connected && now - c->acceptedMs > deadline) {
            close(c, true);
            continue;
        }
        if (c->expectEveryMs <= 0) continue;
        // The span grows with the negotiated interval, so a client that agreed to slow heart-beats
        // is given proportionally longer. A connection with no expected interval has already been
        // skipped and is not dropped for silence.
        if (now - c->lastHeardMs > kGraceFactor * c->expectEveryMs) {
            qCDebug(lcStomp) << "dropping silent connection of user" << c->userId;
            close(c, true);
        }
    }
}
