/*
 * Checks how the platform limits connections: silent ones time out, one address may hold only a
 * set number, and sockets that have not signed in give way before they crowd out HTTP. Raw TCP
 * sockets and STOMP probes create the load, and an ordinary HTTP request then shows whether other
 * clients are still served. Time limits are tested by moving the platform's clock, so a limit of
 * half a minute costs no real waiting. Each test or data row starts its own platform, because
 * connections count per address and all of them come from this machine.
 */
#include "api_probe.h"
#include "core/clock.h"
#include "local_platform.h"
#include "stomp_probe.h"
#include "test_platform.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>
#include "test_timing.h"

namespace {
const QString kDemo = QStringLiteral("13800000001");
const QString kDevice = QStringLiteral("desk-1");
// Small enough that a crowd is quick to open, large enough for a share each way.
constexpr int kCap = 16;

// Returned as a prvalue, so the platform is built directly in the caller's variable and is neither
// copied nor moved.
LocalPlatform cappedPlatform() {
    return LocalPlatform({QStringLiteral("--max-connections-per-address"), QString::number(kCap)});
}

// Using the loopback address throughout makes the probes share one address and therefore one cap.
QString originOf(const LocalPlatform& p) {
    return QStringLiteral("http://127.0.0.1:%1").arg(p.port());
}

// Another client on the same address gets an answer within a second.
bool answersOthers(const LocalPlatform& p) {
    if (!p.isRunning()) return false;
    ApiProbe other(originOf(p));
    // A server that accepts the connection but does not answer must count as a failure, hence the
    // short limit.
    other.timeoutMs = 1000;
    // The route does not exist and needs no sign-in; a 404 proves that a complete HTTP answer came
    // back.
    return other.get(QStringLiteral("/api/no-such-route")).code() == 404;
}

int stillOpen(const std::vector<std::unique_ptr<StompProbe>>& probes) {
    return int(
        std::count_if(probes.begin(), probes.end(), [](const auto& s) { return s->isOpen(); }));
}
}  // namespace

// How the platform treats connections that do nothing, too many of them, or ask to close.
class TstConnections : public QObject {
    Q_OBJECT

    static std::unique_ptr<QTcpSocket> openRaw(TestPlatform& p) {
        // Gives null if the connection is not made in time, so callers check the pointer first.
        // The move is spelled out because a conditional expression does not move a local by
        // itself.
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, p.server().port());
        return s->waitForConnected(scaledMs(5000)) ? std::move(s) : nullptr;
    }

    static bool closedByServer(QTcpSocket& s) {
        // qWaitFor keeps the event loop running, without which the socket would not notice that
        // the other side has closed.
        return QTest::qWaitFor([&] { return s.state() == QAbstractSocket::UnconnectedState; },
                               scaledMs(5000));
    }

private slots:
    void idleAndSlowConnectionsAreClosed_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("silentSeconds");
        // The seconds are just past the limit: 31 for a connection without a byte or without its
        // body, 11 for a head whose closing blank line is missing.
        QTest::newRow("never a byte") << QByteArray() << 31;
        QTest::newRow("a head that never ends")
            << QByteArray("GET /api/x HTTP/1.1\r\nHost: a\r\n") << 11;
        QTest::newRow("a body that never comes")
            << QByteArray("POST /api/x HTTP/1.1\r\nHost: a\r\nContent-Length: 10\r\n\r\n") << 31;
    }

    void idleAndSlowConnectionsAreClosed() {
        QFETCH(QByteArray, sent);
        QFETCH(int, silentSeconds);
        TestPlatform p;
        QVERIFY(p.ok());
        auto idle = openRaw(p);
        QVERIFY(idle);
        if (!sent.isEmpty()) idle->write(sent);
        // The server must have counted the connection before the clock moves; otherwise the
        // silence could begin after the shift.
        QTRY_COMPARE_WITH_TIMEOUT(p.server().openConnections(), 1, scaledMs(5000));
        // For 31 the clock moves 29 seconds, where the connection must still be open, and then 2
        // more, where it must close. The limit is thus held between the two.
        p.server().clock().shift(silentSeconds - 2);
        QCOMPARE(p.server().openConnections(), 1);  // the check runs as the clock moves
        p.server().clock().shift(2);
        QVERIFY(closedByServer(*idle));
    }

    void webSocketsOutliveTheHttpIdleTimeOut() {
        TestPlatform p;
        QVERIFY(p.ok());
        const auto me = p.signIn(QStringLiteral("13800000001"), QStringLiteral("desk-1"));
        StompProbe probe(p.socketUrl());
        QVERIFY(probe.open());
        QCOMPARE(
            probe.connectAs(identityOf(me.userId, QStringLiteral("desk-1")), me.token)->command,
            QByteArray("CONNECTED"));
        // 120 seconds is far beyond the 31 at which a silent HTTP connection is gone. Subscribing
        // afterwards shows that the socket still works in both directions.
        p.server().clock().shift(120);
        QVERIFY(probe.subscribe());
    }

    void connectionCloseIsHonoured() {
        TestPlatform p;
        QVERIFY(p.ok());
        bool closed = false;
        const QByteArray answer =
            rawHttp(p.server().port(),
                    "GET /api/no-such-route HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", 5000,
                    &closed);
        // The answer has to arrive in full before the close, so both are checked.
        QVERIFY2(answer.startsWith("HTTP/1.1 404"), answer.constData());
        QVERIFY(closed);
    }

    void idleCrowdGivesWayToNewClients() {
        TestPlatform p([](ServerOptions& o) { o.maxConnectionsPerAddress = 8; });
        QVERIFY(p.ok());
        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        for (int i = 0; i < 12; ++i) {
            crowd.push_back(openRaw(p));
            QVERIFY(crowd.back());
            // Waits until each connection is counted, up to the cap: 3 after the third, 8 from the
            // eighth on. This keeps the order of arrival certain, so that the front one is the
            // oldest.
            QTRY_VERIFY_WITH_TIMEOUT(p.server().openConnections() >= std::min(i + 1, 8),
                                     scaledMs(5000));
        }
        QVERIFY(p.server().openConnections() <= 8);
        // The first ones made room for the later ones.
        QVERIFY(closedByServer(*crowd.front()));
        QVERIFY(crowd.back()->state() == QAbstractSocket::ConnectedState);
        QCOMPARE(p.api().get(QStringLiteral("/api/no-such-route")).code(), 404);
        QVERIFY(p.server().openConnections() <= 8);
    }

    // Upgrades that never send CONNECT, reopened as fast as they close, once filled the
    // address's cap and reset every HTTP connection from it.
    void bareUpgradesLeaveRoomForHttpAndSignedInSockets() {
        LocalPlatform platform = cappedPlatform();
        QVERIFY(platform.start());
        // Signed in before the crowd forms, so that the token does not depend on what is being
        // tested.
        const auto me = signInAt(originOf(platform), kDemo, kDevice);
        std::vector<std::unique_ptr<StompProbe>> crowd;
        for (int i = 0; i < 2 * kCap; ++i) {
            crowd.push_back(std::make_unique<StompProbe>(platform.socketUrl()));
            crowd.back()->open();  // a refusal is fine; HTTP is what must get through
        }
        QVERIFY(answersOthers(platform));
        // Upgrades may hold half the cap, 8 of 16. The closes reach the probes with a delay, so
        // the count is polled.
        QTRY_VERIFY_WITH_TIMEOUT(stillOpen(crowd) <= kCap / 2, scaledMs(5000));

        StompProbe admitted(platform.socketUrl());
        QVERIFY(admitted.open());
        QCOMPARE(admitted.connectAs(identityOf(me.userId, kDevice), me.token)->command,
                 QByteArray("CONNECTED"));
        QVERIFY(admitted.subscribe());
        QVERIFY(answersOthers(platform));
    }

    // When signed-in sockets fill the address's share, a further upgrade is refused: it
    // neither evicts them nor takes the room kept for HTTP.
    void signedInSocketsAreNotEvictedByUpgrades() {
        LocalPlatform platform = cappedPlatform();
        QVERIFY(platform.start());
        std::vector<std::unique_ptr<StompProbe>> admitted;
        // Two accounts are needed because one device may hold only half of the share.
        for (const QString& phone : {kDemo, LocalPlatform::otherOrganisationPhone()}) {
            const auto who = signInAt(originOf(platform), phone, kDevice);
            for (int i = 0; i < StompBroker::kMaxSocketsPerDevice; ++i) {
                admitted.push_back(std::make_unique<StompProbe>(platform.socketUrl()));
                QVERIFY(admitted.back()->open());
                QCOMPARE(
                    admitted.back()->connectAs(identityOf(who.userId, kDevice), who.token)->command,
                    QByteArray("CONNECTED"));
            }
        }
        // Guards the sum the test rests on: 2 accounts with 4 sockets each make 8, half of 16. If
        // a constant changes, it fails here and not at the refusals below.
        QCOMPARE(int(admitted.size()), kCap / 2);
        for (int i = 0; i < 4; ++i) {
            StompProbe extra(platform.socketUrl());
            QVERIFY(!extra.open());
        }
        QVERIFY(answersOthers(platform));
        // Subscribing proves that none of the earlier sockets was closed to make room.
        for (const auto& s : admitted) QVERIFY(s->subscribe());
    }

    void unadmittedSocketsCloseSoonerInACrowd_data() {
        QTest::addColumn<int>("sockets");
        QTest::addColumn<int>("shiftSeconds");
        QTest::addColumn<bool>("closed");
        // A quarter of the cap is a crowd.
        QTest::newRow("few, after 3 s") << kCap / 4 << 3 << false;
        // One more than a quarter: 16 / 4 + 1 = 5 sockets are gone after 3 seconds, while 4 stay
        // until the longer limit.
        QTest::newRow("a crowd, after 3 s") << kCap / 4 + 1 << 3 << true;
        QTest::newRow("few, after 11 s") << kCap / 4 << 11 << true;
    }

    void unadmittedSocketsCloseSoonerInACrowd() {
        QFETCH(int, sockets);
        QFETCH(int, shiftSeconds);
        QFETCH(bool, closed);
        LocalPlatform platform = cappedPlatform();
        QVERIFY(platform.start());
        std::vector<std::unique_ptr<StompProbe>> crowd;
        for (int i = 0; i < sockets; ++i) {
            crowd.push_back(std::make_unique<StompProbe>(platform.socketUrl()));
            QVERIFY(crowd.back()->open());
        }
        QVERIFY(platform.shiftClock(shiftSeconds));
        if (closed) {
            // Shorter than the ordinary deadline, so only the moved clock can have closed them.
            QVERIFY(QTest::qWaitFor([&] { return stillOpen(crowd) == 0; },
                                    int(StompBroker::kConnectDeadlineMs / 2)));
        } else {
            // That nothing happens cannot be polled for, so wrongful closes get 300 ms to arrive
            // before the count.
            QTest::qWait(300);
            QCOMPARE(stillOpen(crowd), sockets);
        }
    }

    // One account opening sockets without end once locked every client out of HTTP.
    void aDeviceKeepsOnlyItsNewestSockets() {
        LocalPlatform platform = cappedPlatform();
        QVERIFY(platform.start());
        const auto me = signInAt(originOf(platform), kDemo, kDevice);
        const QString identity = identityOf(me.userId, kDevice);
        std::vector<std::unique_ptr<StompProbe>> mine;
        for (int i = 0; i < 2 * kCap; ++i) {
            mine.push_back(std::make_unique<StompProbe>(platform.socketUrl()));
            // Each new socket must be let in, also beyond the limit: room is made by closing older
            // ones, not by refusing the newcomer.
            QVERIFY2(mine.back()->open(), qPrintable(QString::number(i)));
            QCOMPARE(mine.back()->connectAs(identity, me.token)->command, QByteArray("CONNECTED"));
        }
        QVERIFY(answersOthers(platform));

        const int kept = StompBroker::kMaxSocketsPerDevice;
        // With 32 sockets and 4 kept, indexes 0 to 27 must have been closed, each after an ERROR
        // frame that tells the client. Adding `kept` on the left avoids an unsigned subtraction.
        for (int i = 0; i + kept < int(mine.size()); ++i) {
            const auto told = mine[i]->next();
            QVERIFY(told);
            QCOMPARE(told->command, QByteArray("ERROR"));
            QVERIFY(mine[i]->waitClosed());
        }
        for (int i = int(mine.size()) - kept; i < int(mine.size()); ++i)
            QVERIFY(mine[i]->subscribe());

        // A client that reconnects gets in, and the oldest of the rest gives way.
        StompProbe fresh(platform.socketUrl());
        QVERIFY(fresh.open());
        QCOMPARE(fresh.connectAs(identity, me.token)->command, QByteArray("CONNECTED"));
        QVERIFY(fresh.subscribe());
        // Index 32 - 4 = 28 is the oldest of the four that were kept.
        QVERIFY(mine[mine.size() - kept]->waitClosed());
        // The push reaches 4 sockets: 29, 30 and 31 of the old ones and the fresh one, all of
        // which have subscribed.
        QCOMPARE(platform.pushCommand(identity, QStringLiteral("1010101")), kept);
        QVERIFY(answersOthers(platform));
    }
};

QTEST_GUILESS_MAIN(TstConnections)
#include "tst_connections.moc"
