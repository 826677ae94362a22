/*
 * Accepts WebSocket clients, records each decoded STOMP frame per connection, and by itself
 * answers only CONNECT and, if allowed, a DISCONNECT that asks for a receipt. Text passes through
 * the connection's own decoder to onFrame; MESSAGE frames go out only when a test sends them.
 * Connections are kept in order of arrival and never removed, so an index stays valid after a
 * close. BrokerFixture listens, sets the base URL and stores the user before starting the socket,
 * which needs all three.
 */
#include "fake_broker.h"

#include <QTest>
#include <QWebSocket>

#include "config/build_config.h"
#include "manager/session.h"
#include "model/entity/user_info.h"
#include "test_timing.h"

// Ids come in the order sent, repeats included; a later UNSUBSCRIBE would not remove one.
QStringList FakeBroker::Connection::subscriptionIds() const {
    QStringList ids;
    for (const auto& f : frames)
        if (f.command == "SUBSCRIBE") ids << f.header(QStringLiteral("id"));
    return ids;
}

FakeBroker::FakeBroker()
    : m_server(QStringLiteral("fake-broker"), QWebSocketServer::NonSecureMode) {
    connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* socket = m_server.nextPendingConnection()) {
            auto c = std::make_unique<Connection>();
            // The lambdas keep this pointer. It stays valid when the vector grows, because only
            // the owning pointers move.
            Connection* conn = c.get();
            conn->socket = socket;
            conn->request = socket->request();
            // The server would otherwise own the socket; the broker now does, so it outlives
            // m_connections.
            socket->setParent(this);
            connect(socket, &QWebSocket::textMessageReceived, this, [this, conn](const QString& t) {
                const auto out = decodeStomp(conn->decoder, t.toUtf8());
                conn->eols += out.heartBeats;
                for (const auto& f : out.frames) onFrame(*conn, f);
            });
            connect(socket, &QWebSocket::disconnected, this, [conn] {
                conn->closed = true;
                conn->beat.stop();
            });
            connect(&conn->beat, &QTimer::timeout, socket,
                    [socket] { socket->sendTextMessage(QStringLiteral("\n")); });
            m_connections.push_back(std::move(c));
        }
    });
}

FakeBroker::~FakeBroker() {
    for (auto& c : m_connections) {
        c->beat.stop();
        // Handlers are cut before abort, whose disconnected signal would otherwise reach them
        // during teardown.
        c->socket->disconnect(this);
        c->socket->abort();
    }
}

bool FakeBroker::listen() {
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString FakeBroker::baseUrl() const {
    // The port is known only after listen has succeeded.
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.serverPort());
}

void FakeBroker::sendRaw(int i, const QByteArray& bytes) {
    // An index out of range throws from at(). The byte array carries its length, so NUL bytes
    // inside a frame survive.
    at(i).socket->sendTextMessage(QString::fromUtf8(bytes));
}

void FakeBroker::sendMessage(int i, const QString& subscription, const QByteArray& body) {
    sendRaw(i, StompFrame("MESSAGE",
                          {{QStringLiteral("subscription"), subscription},
                           {QStringLiteral("destination"),
                            QStringLiteral("/user/exchange/stompUser/stompUserNotice")},
                           {QStringLiteral("message-id"), QStringLiteral("m")}},
                          body)
                   .encode());
}

void FakeBroker::onFrame(Connection& c, const StompFrame& frame) {
    // Recorded before any reply, so a test sees the frame even when nothing is answered.
    c.frames.append(frame);
    if (frame.command == "CONNECT") {
        c.socket->sendTextMessage(QString::fromUtf8(
            StompFrame("CONNECTED", {{QStringLiteral("version"), QStringLiteral("1.2")},
                                     {QStringLiteral("heart-beat"), heartBeat}})
                .encode()));
        if (beatEveryMs > 0) c.beat.start(beatEveryMs);
    } else if (frame.command == "DISCONNECT" && answerReceipts &&
               frame.hasHeader(QStringLiteral("receipt"))) {
        // The receipt echoes the client's id; closing the connection is left to the client.
        c.socket->sendTextMessage(QString::fromUtf8(
            StompFrame("RECEIPT",
                       {{QStringLiteral("receipt-id"), frame.header(QStringLiteral("receipt"))}})
                .encode()));
    }
}

StompTimings fastTimings() {
    // Timings not set here keep their defaults.
    StompTimings t;
    t.reconnectDelayMs = 100;
    t.connectDelayMs = 10;
    t.receiptWaitMs = 500;
    return t;
}

void storeSocketUser(const QString& id, const QString& token) {
    UserInfo user;
    user.id = id;
    user.accessToken = token;
    Session::instance().setUser(user);
}

bool BrokerFixture::start(const StompTimings& timings, const QString& userId,
                          const QString& token) {
    if (!broker.listen()) return false;
    BuildConfig::instance().setBaseUrlOverride(broker.baseUrl());
    storeSocketUser(userId, token);
    m_timings = timings;
    socket.setTimings(timings);
    QObject::connect(&socket, &KSocket::commandReceived, &socket,
                     [this](SocketCmd c) { cmds << c; });
    socket.init();
    return QTest::qWaitFor(
        [this] {
            // Requires exactly one connection and one subscription, so a client that already had
            // to reconnect does not pass as started.
            return broker.count() == 1 && broker.at(0).subscriptionIds() == QStringList{"sub-0"};
        },
        scaledMs(5000));
}

int BrokerFixture::connectionsOf(const QString& userId) {
    int n = 0;
    for (int i = 0; i < broker.count(); ++i) {
        const auto& frames = broker.at(i).frames;
        // The underscores make the match whole: user 4 is not found in ospreydesk_42_desk-sock.
        // Connections that have sent no frame are not counted.
        if (!frames.isEmpty() &&
            frames.first().header(QStringLiteral("userId")).contains(u'_' + userId + u'_'))
            ++n;
    }
    return n;
}

bool BrokerFixture::barrier() {
    static const QString kProbe = QStringLiteral("probe");
    // This replaces the signed-in user and is not undone, so a test calls barrier after its own
    // work with the session.
    storeSocketUser(kProbe, QStringLiteral("p"));
    KSocket probe;
    probe.setTimings(m_timings);
    QList<SocketCmd> heard;
    QObject::connect(&probe, &KSocket::commandReceived, &probe,
                     [&heard](SocketCmd c) { heard << c; });
    // Connections are appended, so the probe's first one is expected at this index: with one
    // connection so far, at 1.
    const int before = broker.count();
    probe.init();
    const auto subscribedAt = [this](int i) {
        return broker.count() > i && !broker.at(i).subscriptionIds().isEmpty();
    };
    if (!QTest::qWaitFor([&] { return subscribedAt(before); }, scaledMs(5000))) return false;
    broker.sendMessage(before, QStringLiteral("sub-0"), R"({"command":"1020202"})");
    if (!QTest::qWaitFor([&] { return !heard.isEmpty(); }, scaledMs(5000))) return false;
    broker.at(before).socket->abort();
    // Two connections from the probe mean it came back, and the newest must have subscribed too.
    const bool back = QTest::qWaitFor(
        [&] { return connectionsOf(kProbe) == 2 && subscribedAt(broker.count() - 1); },
        scaledMs(5000));
    // Stopped whether or not it came back, so the probe makes no further attempts.
    probe.deactivate();
    return back;
}
