/*
 * Exercises the STOMP broker over real sockets while reaching into the same server for its clock,
 * notifier and broker. A test signs in over HTTP, builds an identity from the user id and device,
 * sends it with the token in CONNECT, and subscribes; only then can pushes arrive. A sign-in on a
 * second device revokes the first one's token and closes its socket, which several cases build on.
 * Most timeouts are tested by shifting the server's clock, so they need no real waiting.
 */
#include "core/clock.h"
#include "core/notifier.h"
#include "stomp/stomp_broker.h"
#include "stomp_probe.h"
#include "test_platform.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include "test_timing.h"

namespace {
const QString kDemo = QStringLiteral("13800000001");
const QString kNotice = QStringLiteral("/user/exchange/stompUser/stompUserNotice");

// A body that isn't a JSON object gives an empty string, which then fails the caller's comparison.
QString commandOf(const StompFrame& f) {
    return QJsonDocument::fromJson(f.body).object().value(u"command").toString();
}
}  // namespace

class TstStompBroker : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    // A subscribed socket of a device signed in as `who`.
    std::unique_ptr<StompProbe> subscribedDevice(const TestPlatform::SignedIn& who,
                                                 const QString& device,
                                                 const QString& heartBeat = QStringLiteral("0,0")) {
        // Any step that fails yields nullptr, so callers must check the pointer before using it.
        // `device` has to be the one `who` signed in with, since the broker refuses a token under
        // another device's identity.
        auto probe = std::make_unique<StompProbe>(p->socketUrl());
        if (!probe->open()) return nullptr;
        const auto connected =
            probe->connectAs(identityOf(who.userId, device), who.token, heartBeat);
        if (!connected || connected->command != "CONNECTED" || !probe->subscribe()) return nullptr;
        return probe;
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    void cleanup() { p.reset(); }

    void handshakeSubscriptionAndPush() {
        const auto me = p->signIn(kDemo, QStringLiteral("desk-1"));
        StompProbe probe(p->socketUrl());
        QVERIFY(probe.open());
        const auto connected = probe.connectAs(identityOf(me.userId, QStringLiteral("desk-1")),
                                               me.token, QStringLiteral("5000,5000"));
        QVERIFY(connected);
        QCOMPARE(connected->command, QByteArray("CONNECTED"));
        QCOMPARE(connected->header(QStringLiteral("version")), QStringLiteral("1.2"));
        QCOMPARE(connected->header(QStringLiteral("heart-beat")), QStringLiteral("5000,5000"));
        QVERIFY(probe.subscribe(QStringLiteral("sub-0")));

        // A separate client without a sign-in, which asks the server over HTTP to push to an
        // identity and reports how many sockets were reached.
        ApiProbe control(p->origin());
        const auto pushed =
            control.postJson(QStringLiteral("/test-control/push"),
                             {{"identity", identityOf(me.userId, QStringLiteral("desk-1"))},
                              {"command", "1030101"}});
        QCOMPARE(pushed.data().toObject().value(u"delivered").toInt(), 1);
        const auto msg = probe.next();
        QVERIFY(msg);
        QCOMPARE(msg->command, QByteArray("MESSAGE"));
        // The id given to subscribe() above comes back in each MESSAGE, which is how a client
        // matches it to its subscription.
        QCOMPARE(msg->header(QStringLiteral("subscription")), QStringLiteral("sub-0"));
        QCOMPARE(msg->header(QStringLiteral("destination")), kNotice);
        QCOMPARE(msg->header(QStringLiteral("content-type")), QStringLiteral("application/json"));
        // STOMP requires this header in a MESSAGE, but its value is up to the server, so only its
        // presence is checked.
        QVERIFY(!msg->header(QStringLiteral("message-id")).isEmpty());
        QCOMPARE(commandOf(*msg), QStringLiteral("1030101"));

        // A reviewed join request reaches every device of the applicant.
        p->server().notifier().joinReviewed(me.userId.toLongLong(), 10002, true);
        const auto joined = probe.next();
        QVERIFY(joined);
        QCOMPARE(commandOf(*joined), QStringLiteral("1020202"));
        // An identity with no socket is not an error: the push is accepted and reaches 0.
        QCOMPARE(control
                     .postJson(QStringLiteral("/test-control/push"),
                               {{"identity", "ospreydesk_1_nobody"}, {"command", "1"}})
                     .data()
                     .toObject()
                     .value(u"delivered")
                     .toInt(),
                 0);
    }

    // Frames name {me} (the demo user's id) and tokens: {token} of the demo user on desk-1,
    // {colleague} of another user, {revoked} of the demo user's earlier desk-0.
    void refusesWithAnErrorFrame_data() {
        // The rows are built before init() has made a platform, so no token exists yet; the test
        // fills in the placeholders after signing in.
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("handshakeToken");
        QTest::addColumn<QString>("message");
        // Each header passed in ends with its own newline, and the one added here makes the empty
        // line. The NUL is appended as a char, because as a string literal it would count as
        // empty.
        const auto connect = [](const char* headers) {
            return QByteArray("CONNECT\naccept-version:1.2\n")
                .append(headers)
                .append("\n")
                .append('\0');
        };
        QTest::newRow("valid identity without a token")
            << connect("userId:ospreydesk_{me}_desk-1\n") << QByteArray() << "not signed in";
        QTest::newRow("another user's token")
            << connect("userId:ospreydesk_{me}_desk-1\nAuthorization:{colleague}\n") << QByteArray()
            << "not signed in";
        QTest::newRow("another user's token on the handshake")
            << connect("userId:ospreydesk_{me}_desk-1\n") << QByteArray("{colleague}")
            << "not signed in";
        // The token is valid and the user is right, but it was issued for desk-1, so it can't be
        // used for desk-0.
        QTest::newRow("own token, another device's identity")
            << connect("userId:ospreydesk_{me}_desk-0\nAuthorization:{token}\n") << QByteArray()
            << "not signed in";
        QTest::newRow("token revoked by a sign-in elsewhere")
            << connect("userId:ospreydesk_{me}_desk-0\nAuthorization:{revoked}\n") << QByteArray()
            << "not signed in";
        // The Authorization header in CONNECT takes precedence; the handshake token counts only
        // when that header is absent.
        QTest::newRow("a bad CONNECT token is not rescued by the handshake")
            << connect("userId:ospreydesk_{me}_desk-1\nAuthorization:{colleague}\n")
            << QByteArray("{token}") << "not signed in";
        QTest::newRow("unknown token")
            << connect("userId:ospreydesk_{me}_desk-1\nAuthorization:0f\n") << QByteArray()
            << "not signed in";
        // The token is good here, so the refusal comes from the identity's form alone.
        QTest::newRow("malformed identity") << connect("userId:nobody\nAuthorization:{token}\n")
                                            << QByteArray() << "missing or malformed userId header";
        QTest::newRow("subscribe before connect")
            << QByteArray("SUBSCRIBE\nid:0\ndestination:/x\n\n").append('\0') << QByteArray()
            << "not connected";
        QTest::newRow("garbage") << QByteArray("HELLO THERE\nno colon here\n\n").append('\0')
                                 << QByteArray() << "malformed frame";
        // Identity and token are valid, leaving the version as the only possible cause.
        QTest::newRow("only STOMP 1.2")
            << QByteArray(
                   "CONNECT\naccept-version:1.0\nuserId:ospreydesk_{me}_desk-1\n"
                   "Authorization:{token}\n\n")
                   .append('\0')
            << QByteArray() << "unsupported protocol version";
    }

    void refusesWithAnErrorFrame() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, handshakeToken);
        QFETCH(QString, message);
        // Order matters: signing in on desk-1 revokes the desk-0 token. The other way round, `me`
        // would hold the revoked one. The colleague is another user and affects neither.
        const auto earlier = p->signIn(kDemo, QStringLiteral("desk-0"));
        const auto me = p->signIn(kDemo, QStringLiteral("desk-1"));
        const auto colleague = p->signIn(QStringLiteral("13800000002"), QStringLiteral("desk-C"));
        QVERIFY(!earlier.token.isEmpty() && !me.token.isEmpty() && !colleague.token.isEmpty());
        // Takes the text by value, so the fetched row stays unchanged. An empty handshake token
        // stays empty, which opens the socket without one.
        const auto fill = [&](QByteArray text) {
            return text.replace("{me}", me.userId.toUtf8())
                .replace("{token}", me.token.toUtf8())
                .replace("{colleague}", colleague.token.toUtf8())
                .replace("{revoked}", earlier.token.toUtf8());
        };
        StompProbe probe(p->socketUrl());
        QVERIFY(probe.open(QString::fromUtf8(fill(handshakeToken))));
        probe.sendRaw(fill(frame));
        const auto answer = probe.next();
        QVERIFY(answer);
        QCOMPARE(answer->command, QByteArray("ERROR"));
        QCOMPARE(answer->header(QStringLiteral("message")), message);
        // An ERROR frame is final: the server must close the socket after it.
        QVERIFY(probe.waitClosed());
    }

    void tokenMayComeWithTheHandshakeInstead() {
        const auto me = p->signIn(kDemo, QStringLiteral("desk-1"));
        StompProbe probe(p->socketUrl());
        QVERIFY(probe.open(me.token));
        // The empty token leaves the one given to open() as the only proof of sign-in.
        const auto connected = probe.connectAs(identityOf(me.userId, QStringLiteral("desk-1")), {});
        QVERIFY(connected);
        QCOMPARE(connected->command, QByteArray("CONNECTED"));
        QVERIFY(probe.subscribe());
    }

    void unknownDestinationIsRefused() {
        const auto me = p->signIn(kDemo, QStringLiteral("desk-1"));
        StompProbe probe(p->socketUrl());
        QVERIFY(probe.open());
        QCOMPARE(
            probe.connectAs(identityOf(me.userId, QStringLiteral("desk-1")), me.token)->command,
            QByteArray("CONNECTED"));
        // Sent on a connected session, so the ERROR is about the destination and not about a
        // missing CONNECT.
        probe.sendRaw(QByteArray("SUBSCRIBE\nid:1\ndestination:/topic/all\n\n").append('\0'));
        QCOMPARE(probe.next()->command, QByteArray("ERROR"));
        QVERIFY(probe.waitClosed());
    }

    void secondDeviceSignInSignsTheFirstOut() {
        const auto first = p->signIn(kDemo, QStringLiteral("desk-A"));
        // Must be subscribed before the second sign-in, or there would be no socket to receive the
        // sign-off.
        auto deskA = subscribedDevice(first, QStringLiteral("desk-A"));
        QVERIFY(deskA);
        // A bystander with a different account, used below to show that the sign-off goes to one
        // user only.
        const auto colleague = p->signIn(QStringLiteral("13800000002"), QStringLiteral("desk-C"));
        auto other = subscribedDevice(colleague, QStringLiteral("desk-C"));
        QVERIFY(other);

        const auto second = p->signIn(kDemo, QStringLiteral("desk-B"));
        QVERIFY(!second.token.isEmpty());
        const auto offline = deskA->next();
        QVERIFY(offline);
        QCOMPARE(commandOf(*offline), QStringLiteral("1010101"));
        // The revoked device is told, then cut off: it hears nothing more of the account.
        QVERIFY(deskA->waitClosed());
        // desk-B has signed in but never opened a socket, and desk-A has been cut off, so no
        // receiver is left for this user.
        QCOMPARE(p->server().broker().pushToUser(first.userId.toLongLong(), QStringLiteral("1")),
                 0);
        QVERIFY(!other->next(300));  // nobody else hears it

        // desk-A may not come back on its old identity.
        StompProbe retry(p->socketUrl());
        QVERIFY(retry.open());
        QCOMPARE(retry.connectAs(identityOf(first.userId, QStringLiteral("desk-A")), first.token)
                     ->command,
                 QByteArray("ERROR"));
    }

    void socketsThatNeverConnectAreClosed() {
        StompProbe probe(p->socketUrl());
        QVERIFY(probe.open());
        // Heart-beats keep a connected client alive, but do not stand in for CONNECT.
        probe.sendRaw("\n");
        // The two shifts make 12 seconds in all: the socket must survive 6 and be closed after 12.
        // The newline between them would restart a silence timer, so the closing shows that the
        // limit runs from the opening.
        p->server().clock().shift(6);
        probe.sendRaw("\n");
        QVERIFY(probe.isOpen());
        p->server().clock().shift(6);
        QVERIFY(probe.waitClosed());
    }

    void disconnectIsReceipted() {
        const auto me = p->signIn(kDemo, QStringLiteral("desk-1"));
        auto probe = subscribedDevice(me, QStringLiteral("desk-1"));
        QVERIFY(probe);
        // The receipt header asks for a confirmation, and its value must come back as receipt-id
        // before the socket closes.
        probe->sendRaw(QByteArray("DISCONNECT\nreceipt:bye-1\n\n").append('\0'));
        const auto receipt = probe->next();
        QVERIFY(receipt);
        QCOMPARE(receipt->command, QByteArray("RECEIPT"));
        QCOMPARE(receipt->header(QStringLiteral("receipt-id")), QStringLiteral("bye-1"));
        QVERIFY(probe->waitClosed());
        // Polled, because the client may see the close before the server has dropped the
        // connection from its count.
        QTRY_COMPARE_WITH_TIMEOUT(p->server().broker().connectionCount(), 0, scaledMs(5000));
    }

    void serverSendsHeartBeatsAtTheNegotiatedRate() {
        // Needs its own platform with a short interval, as this case counts beats that arrive in
        // real time.
        TestPlatform fast(/*heartBeatMs=*/100);
        QVERIFY(fast.ok());
        const auto me = fast.signIn(kDemo, QStringLiteral("desk-1"));
        StompProbe probe(fast.socketUrl());
        QVERIFY(probe.open());
        const auto connected = probe.connectAs(identityOf(me.userId, QStringLiteral("desk-1")),
                                               me.token, QStringLiteral("0,150"));
        // The answer states the server's own 100 ms both ways. STOMP uses the larger of the two
        // sides' values, so against the client's 150 ms a beat is due every 150 ms, and three take
        // about 450 ms of the 3000 allowed.
        QCOMPARE(connected->header(QStringLiteral("heart-beat")), QStringLiteral("100,100"));
        QTRY_VERIFY_WITH_TIMEOUT(probe.heartBeats() >= 3, scaledMs(3000));
    }

    void silentClientsAreDropped() {
        const auto me = p->signIn(kDemo, QStringLiteral("desk-1"));
        // "5000,0" promises a beat every 5 seconds and asks for none. The three sockets share one
        // identity, which the broker allows.
        auto silent = subscribedDevice(me, QStringLiteral("desk-1"), QStringLiteral("5000,0"));
        auto lively = subscribedDevice(me, QStringLiteral("desk-1"), QStringLiteral("5000,0"));
        auto quiet = subscribedDevice(me, QStringLiteral("desk-1"), QStringLiteral("0,0"));
        QVERIFY(silent && lively && quiet);

        // Grace is three intervals of 5 s: 10 s of silence is still fine.
        p->server().clock().shift(10);
        QVERIFY(silent->isOpen());
        QVERIFY(lively->subscribe(QStringLiteral("sub-1")));  // any frame counts as a sign of life
        // By now `silent` has been quiet for 20 seconds, past the 15 of grace, but `lively` only
        // for the 10 since its last frame.
        p->server().clock().shift(10);
        QVERIFY(silent->waitClosed());
        QVERIFY(lively->isOpen());
        QVERIFY(quiet->isOpen());  // promised no heart-beats, so none are awaited
        // Sockets are counted one by one although they share an identity: `lively` and `quiet`
        // remain, and the second subscription of `lively` adds no entry.
        QCOMPARE(p->server().broker().subscribedIdentities().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TstStompBroker)
#include "tst_stomp_broker.moc"
