#include "api_probe.h"
#include "core/clock.h"
#include "stomp_probe.h"
#include "test_platform.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>
#include "test_timing.h"

// How the platform treats connections that do nothing, too many of them, or ask to close.
class TstConnections : public QObject {
    Q_OBJECT

    static std::unique_ptr<QTcpSocket> openRaw(TestPlatform& p) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, p.server().port());
        return s->waitForConnected(scaledMs(5000)) ? std::move(s) : nullptr;
    }

    static bool closedByServer(QTcpSocket& s) {
        return QTest::qWaitFor([&] { return s.state() == QAbstractSocket::UnconnectedState; },
                               scaledMs(5000));
    }

private slots:
    void idleAndSlowConnectionsAreClosed_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("silentSeconds");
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
        QTRY_COMPARE_WITH_TIMEOUT(p.server().openConnections(), 1, scaledMs(5000));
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
};

QTEST_GUILESS_MAIN(TstConnections)
#include "tst_connections.moc"
