#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>

#include "config/build_config.h"
#include "fake_broker.h"
#include "local_platform.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "model/entity/user_info.h"
#include "net/socket/k_socket.h"
#include "test_timing.h"

namespace {
const QString kDevice = QStringLiteral("desk-sock");

QStringList g_log;
QtMessageHandler g_previous = nullptr;
void capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && QByteArray(context.category) == "kestrelmed.socket") g_log << text;
    if (g_previous) g_previous(type, context, text);
}

struct SignedIn {
    QString userId;
    QString token;
};

QJsonObject postForData(QNetworkAccessManager& nam, const QString& url) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = nam.post(request, QByteArray());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const auto object = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return object.value(u"data").toObject();
}

// Signs the phone in on a device, as the login page does, so the broker admits that identity.
SignedIn signIn(const LocalPlatform& platform, const QString& phone, const QString& deviceId) {
    QNetworkAccessManager nam;
    const QString base = platform.baseUrl() + QStringLiteral("/user-service/employeeAppI/");
    const auto captcha = postForData(nam, base + QStringLiteral("getImgCode"));
    const auto sms = postForData(
        nam, base + QStringLiteral("getVCode?flag=login&appName=kestrelmed&mobile=") + phone);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("mobile"), phone);
    q.addQueryItem(QStringLiteral("codeId"), sms.value(u"id").toString());
    q.addQueryItem(QStringLiteral("code"), QString::fromLatin1(LocalPlatform::kFixedSmsCode));
    q.addQueryItem(QStringLiteral("imgCodeId"), captcha.value(u"id").toString());
    q.addQueryItem(QStringLiteral("imgCode"), captcha.value(u"imgCode").toString());
    q.addQueryItem(QStringLiteral("deviceId"), deviceId);
    q.addQueryItem(QStringLiteral("devicePlatform"), QStringLiteral("linux"));
    const auto user = postForData(
        nam, base + QStringLiteral("peopleMediateLoginWithCode?") + q.toString(QUrl::FullyEncoded));
    return {user.value(u"id").toString(), user.value(u"accessToken").toString()};
}

// Collects what reaches one onCommand handler.
struct Received {
    QList<SocketCmd> cmds;
    void listen(KSocket& socket) {
        QObject::connect(&socket, &KSocket::commandReceived, [this](SocketCmd c) { cmds << c; });
    }
};
}  // namespace

class TestKSocket : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        StorageManager::initAt(m_dir.filePath(QStringLiteral("prefs.ini")));
        Session::instance().reload();
        StorageManager::putString(SpHelper::kDeviceId, kDevice);
        QLoggingCategory::setFilterRules(QStringLiteral("kestrelmed.socket.debug=true"));
        g_previous = qInstallMessageHandler(capture);
    }

    void init() { g_log.clear(); }

    void cleanupTestCase() { BuildConfig::instance().setBaseUrlOverride({}); }

    // Against the platform's broker: the identity, the subscription and the three kinds of
    // command, and what is printed on the way.
    void connectsSubscribesAndDeliversCommands() {
        LocalPlatform platform;
        QVERIFY(platform.start());
        const auto me = signIn(platform, LocalPlatform::demoPhone(), kDevice);
        QVERIFY(!me.userId.isEmpty() && !me.token.isEmpty());
        storeSocketUser(me.userId, me.token);
        BuildConfig::instance().setBaseUrlOverride(platform.baseUrl());

        KSocket socket;
        socket.setTimings(fastTimings());
        Received got;
        QSignalSpy signalled(&socket, &KSocket::commandReceived);
        got.listen(socket);
        socket.init();
        const QString identity = QStringLiteral("ospreydesk_") + me.userId + u'_' + kDevice;
        QCOMPARE(socket.identity(), identity);
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), scaledMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(platform.subscribedIdentities(), QStringList{identity},
                                  scaledMs(5000));

        QCOMPARE(platform.pushCommand(identity, QStringLiteral("1010101")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(got.cmds, QList<SocketCmd>{SocketCmd::offline}, scaledMs(5000));
        QCOMPARE(platform.pushCommand(identity, QStringLiteral("1030101")), 1);
        QCOMPARE(platform.pushCommand(identity, QStringLiteral("1020202")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(got.cmds.size(), 3, scaledMs(5000));
        QCOMPARE(got.cmds[1], SocketCmd::unknown);
        QCOMPARE(got.cmds[2], SocketCmd::joinOrgan);
        QCOMPARE(signalled.size(), 3);

        const QStringList expected{"KSocket userId:" + me.userId, "KSocket waiting to connect...",
                                   "KSocket connecting...", "KSocket connect success ",
                                   R"(KSocket frame: {"command":"1010101"})"};
        QStringList seen = g_log;
        for (const QString& line : expected) {
            const qsizetype at = seen.indexOf(line);
            QVERIFY2(at >= 0, qPrintable("missing or out of order: " + line));
            seen = seen.mid(at + 1);
        }
        for (const QString& line : std::as_const(g_log)) {
            QVERIFY(!line.contains(me.token));
            QVERIFY(!line.contains(kDevice));
        }

        socket.deactivate();
        QTRY_VERIFY_WITH_TIMEOUT(platform.subscribedIdentities().isEmpty(), scaledMs(5000));
    }

    // The server goes away and comes back on the same port: the client keeps trying and
    // subscribes again on the new connection.
    void reconnectsAfterTheServerReturns() {
        LocalPlatform platform;
        QVERIFY(platform.start());
        const auto me = signIn(platform, LocalPlatform::demoPhone(), kDevice);
        storeSocketUser(me.userId, me.token);
        BuildConfig::instance().setBaseUrlOverride(platform.baseUrl());

        KSocket socket;
        socket.setTimings(fastTimings());
        Received got;
        got.listen(socket);
        socket.init();
        QTRY_COMPARE_WITH_TIMEOUT(platform.subscribedIdentities(), QStringList{socket.identity()},
                                  scaledMs(5000));
        QSignalSpy changes(&socket, &KSocket::connectedChanged);

        const quint16 port = platform.port();
        platform.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!socket.isConnected(), scaledMs(5000));
        // Let a few attempts fail against the closed port.
        QTRY_VERIFY_WITH_TIMEOUT(
            g_log.filter(QStringLiteral("KSocket onWebSocketError:")).size() >= 2, scaledMs(5000));

        QStringList again = platform.arguments();
        again.removeAll(QStringLiteral("--reset"));  // keep the sessions of the first run
        again[again.indexOf(QStringLiteral("--port")) + 1] = QString::number(port);
        platform.setArguments(again);
        QVERIFY(platform.start());
        QCOMPARE(platform.port(), port);
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), scaledMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(platform.subscribedIdentities(), QStringList{socket.identity()},
                                  scaledMs(5000));
        QVERIFY(changes.size() >= 2);
        QCOMPARE(g_log.count(QStringLiteral("KSocket connect success ")), 2);

        QCOMPARE(platform.pushCommand(socket.identity(), QStringLiteral("1010101")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(got.cmds, QList<SocketCmd>{SocketCmd::offline}, scaledMs(5000));
        socket.deactivate();
    }

    // What goes over the wire at the start, and the subscription counter of each client.
    void handshakeAndSubscriptionIds() {
        BrokerFixture f;
        QVERIFY(f.start(fastTimings(), QStringLiteral("42"), QStringLiteral("secret-token")));

        const QString identity = QStringLiteral("ospreydesk_42_") + kDevice;
        const StompFrame connect = f.broker.at(0).frames.at(0);
        QCOMPARE(connect.command, QByteArray("CONNECT"));
        QCOMPARE(connect.header("accept-version"), QStringLiteral("1.2"));
        QCOMPARE(connect.header("host"), QStringLiteral("127.0.0.1"));
        QCOMPARE(connect.header("heart-beat"), QStringLiteral("5000,5000"));
        QCOMPARE(connect.header("userId"), identity);
        QCOMPARE(connect.header("Authorization"), QStringLiteral("secret-token"));
        const QNetworkRequest& upgrade = f.broker.at(0).request;
        QCOMPARE(upgrade.url().path(), QStringLiteral("/api/web-socket/ws"));
        QCOMPARE(upgrade.rawHeader("userId"), identity.toUtf8());
        QCOMPARE(upgrade.rawHeader("Authorization"), QByteArray("secret-token"));
        QVERIFY(!upgrade.hasRawHeader("Sec-WebSocket-Protocol"));
        const StompFrame subscribe = f.broker.at(0).frames.at(1);
        QCOMPARE(subscribe.header("destination"), KSocket::kNoticeDestination);

        // A drop: the same client subscribes again with its next id.
        f.broker.at(0).socket->abort();
        QTRY_COMPARE_WITH_TIMEOUT(f.broker.count(), 2, scaledMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(f.broker.at(1).subscriptionIds(), QStringList{"sub-1"},
                                  scaledMs(5000));
        // A new client counts from 0 again.
        f.socket.init();
        QTRY_COMPARE_WITH_TIMEOUT(f.broker.count(), 3, scaledMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(f.broker.at(2).subscriptionIds(), QStringList{"sub-0"},
                                  scaledMs(5000));
        for (const QString& line : std::as_const(g_log)) QVERIFY(!line.contains("secret-token"));
        f.socket.deactivate();
    }

    // The client sends EOLs at the agreed rate, and a peer that stops talking is replaced.
    // The beats are slow enough (silence is allowed for twice 400 ms) that a busy machine
    // delaying this thread does not look like a silent peer.
    void heartBeats_data() {
        QTest::addColumn<int>("peerBeatMs");  // 0: the peer falls silent after CONNECTED
        QTest::newRow("silent peer") << 0;
        QTest::newRow("beating peer") << 20;
    }

    void heartBeats() {
        QFETCH(int, peerBeatMs);
        BrokerFixture f;
        f.broker.heartBeat = QStringLiteral("400,400");
        f.broker.beatEveryMs = peerBeatMs;
        StompTimings timings = fastTimings();
        timings.heartBeatOutgoingMs = 50;
        timings.heartBeatIncomingMs = 50;
        QVERIFY(f.start(timings));
        QCOMPARE(f.socket.client()->sendEveryMs(), 400);
        QCOMPARE(f.socket.client()->expectEveryMs(), 400);
        if (peerBeatMs == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(f.broker.at(0).closed, scaledMs(10000));
            QTRY_VERIFY_WITH_TIMEOUT(
                f.broker.count() == 2 && !f.broker.at(1).subscriptionIds().isEmpty(),
                scaledMs(5000));
        } else {
            // Four beats of ours span two whole allowances of silence on our own clock.
            QTRY_VERIFY_WITH_TIMEOUT(f.broker.at(0).eols >= 4, scaledMs(10000));
            QVERIFY(!f.broker.at(0).closed);
            QCOMPARE(f.broker.count(), 1);
        }
        f.socket.deactivate();
    }

    // Bad frames and bodies are dropped; the session carries on. The good frame sent last
    // arrives after the bad ones on the same connection, so by then each was read.
    void badFramesAreDropped() {
        BrokerFixture f;
        QVERIFY(f.start());
        f.broker.sendRaw(0, QByteArray("MESSAGE\nsubscription:sub-0\nbad:\\q\n\n{}\0junk\0\n", 44));
        f.broker.sendMessage(0, QStringLiteral("sub-0"), R"({"title":"1010101"})");
        f.broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":1010101})");
        f.broker.sendMessage(0, QStringLiteral("sub-0"), "not json");
        f.broker.sendMessage(0, QStringLiteral("sub-9"), R"({"command":"1010101"})");
        f.broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":"1020202"})");
        QTRY_COMPARE_WITH_TIMEOUT(f.cmds, QList<SocketCmd>{SocketCmd::joinOrgan}, scaledMs(5000));
        QVERIFY(f.socket.isConnected());
        QVERIFY(!f.broker.at(0).closed);
        QCOMPARE(f.broker.count(), 1);
        f.socket.deactivate();
    }

    // deactivate: DISCONNECT with a receipt, the socket closed, no further attempt, and a
    // frame already on its way reaches nobody.
    void deactivateStopsForGood() {
        BrokerFixture f;
        QVERIFY(f.start());
        QSignalSpy signalled(&f.socket, &KSocket::commandReceived);
        f.broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":"1010101"})");
        f.socket.deactivate();  // before the client has read the frame
        QVERIFY(!f.socket.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(f.broker.at(0).closed, scaledMs(5000));
        const StompFrame last = f.broker.at(0).frames.last();
        QCOMPARE(last.command, QByteArray("DISCONNECT"));
        QVERIFY(!last.header("receipt").isEmpty());
        QVERIFY(f.barrier());
        QCOMPARE(f.connectionsOf(QStringLiteral("42")), 1);
        QVERIFY(f.cmds.isEmpty());
        QCOMPARE(signalled.size(), 0);
    }

    // Another user signing in ends the session and its socket: the client says DISCONNECT
    // and a frame it had not read never reaches the next session's socket, which signing
    // out stops in turn.
    void anEndedSessionStopsItsSocket() {
        BrokerFixture f;
        QVERIFY(f.start(fastTimings(), QStringLiteral("41")));
        f.broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":"1010101"})");
        storeSocketUser(QStringLiteral("42"), QStringLiteral("t2"));  // before it is read
        QVERIFY(!f.socket.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(f.broker.at(0).closed, scaledMs(5000));
        QCOMPARE(f.broker.at(0).frames.last().command, QByteArray("DISCONNECT"));

        f.socket.init();
        QTRY_COMPARE_WITH_TIMEOUT(f.broker.count(), 2, scaledMs(5000));
        QTRY_COMPARE_WITH_TIMEOUT(f.broker.at(1).subscriptionIds(), QStringList{"sub-0"},
                                  scaledMs(5000));
        QCOMPARE(f.broker.at(1).frames.at(0).header("userId"), "ospreydesk_42_" + kDevice);
        f.broker.sendMessage(1, QStringLiteral("sub-0"), R"({"command":"1020202"})");
        QTRY_COMPARE_WITH_TIMEOUT(f.cmds, QList<SocketCmd>{SocketCmd::joinOrgan}, scaledMs(5000));

        Session::instance().clearUser();
        QVERIFY(!f.socket.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(f.broker.at(1).closed, scaledMs(5000));
        QVERIFY(f.barrier());
        QCOMPARE(f.connectionsOf(QStringLiteral("41")) + f.connectionsOf(QStringLiteral("42")), 2);
        QCOMPARE(f.cmds, QList<SocketCmd>{SocketCmd::joinOrgan});
    }

    // A handler that signs out (deactivates) while frames of the same message are pending.
    void handlerMayDeactivate() {
        BrokerFixture f;
        QVERIFY(f.start());
        QObject::connect(&f.socket, &KSocket::commandReceived, &f.socket,
                         [&f](SocketCmd) { f.socket.deactivate(); });
        const auto message = [](const char* cmd) {
            return StompFrame("MESSAGE", {{"subscription", "sub-0"}},
                              QByteArray(R"({"command":")") + cmd + "\"}")
                .encode();
        };
        f.broker.sendRaw(0, message("1010101") + message("1020202"));
        QTRY_VERIFY_WITH_TIMEOUT(f.broker.at(0).closed, scaledMs(5000));
        QVERIFY(f.barrier());
        QCOMPARE(f.cmds, QList<SocketCmd>{SocketCmd::offline});
    }
};

QTEST_GUILESS_MAIN(TestKSocket)
#include "tst_ksocket.moc"
