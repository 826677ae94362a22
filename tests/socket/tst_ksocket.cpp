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

void storeUser(const QString& id, const QString& token) {
    UserInfo user;
    user.id = id;
    user.accessToken = token;
    Session::instance().setUser(user);
}

StompTimings fast() {
    StompTimings t;
    t.reconnectDelayMs = 100;
    t.connectDelayMs = 10;
    t.receiptWaitMs = 500;
    return t;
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
        storeUser(me.userId, me.token);
        BuildConfig::instance().setBaseUrlOverride(platform.baseUrl());

        KSocket socket;
        socket.setTimings(fast());
        Received got;
        QSignalSpy signalled(&socket, &KSocket::commandReceived);
        got.listen(socket);
        socket.init();
        const QString identity = QStringLiteral("ospreydesk_") + me.userId + u'_' + kDevice;
        QCOMPARE(socket.identity(), identity);
        QTRY_VERIFY(socket.isConnected());
        QTRY_COMPARE(platform.subscribedIdentities(), QStringList{identity});

        QCOMPARE(platform.pushCommand(identity, QStringLiteral("1010101")), 1);
        QTRY_COMPARE(got.cmds, QList<SocketCmd>{SocketCmd::offline});
        QCOMPARE(platform.pushCommand(identity, QStringLiteral("1030101")), 1);
        QCOMPARE(platform.pushCommand(identity, QStringLiteral("1020202")), 1);
        QTRY_COMPARE(got.cmds.size(), 3);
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
        QTRY_VERIFY(platform.subscribedIdentities().isEmpty());
    }

    // The server goes away and comes back on the same port: the client keeps trying and
    // subscribes again on the new connection.
    void reconnectsAfterTheServerReturns() {
        LocalPlatform platform;
        QVERIFY(platform.start());
        const auto me = signIn(platform, LocalPlatform::demoPhone(), kDevice);
        storeUser(me.userId, me.token);
        BuildConfig::instance().setBaseUrlOverride(platform.baseUrl());

        KSocket socket;
        socket.setTimings(fast());
        Received got;
        got.listen(socket);
        socket.init();
        QTRY_COMPARE(platform.subscribedIdentities(), QStringList{socket.identity()});
        QSignalSpy changes(&socket, &KSocket::connectedChanged);

        const quint16 port = platform.port();
        platform.stop();
        QTRY_VERIFY(!socket.isConnected());
        // Let a few attempts fail against the closed port.
        QTRY_VERIFY(g_log.filter(QStringLiteral("KSocket onWebSocketError:")).size() >= 2);

        QStringList again = platform.arguments();
        again.removeAll(QStringLiteral("--reset"));  // keep the sessions of the first run
        again[again.indexOf(QStringLiteral("--port")) + 1] = QString::number(port);
        platform.setArguments(again);
        QVERIFY(platform.start());
        QCOMPARE(platform.port(), port);
        QTRY_VERIFY(socket.isConnected());
        QTRY_COMPARE(platform.subscribedIdentities(), QStringList{socket.identity()});
        QVERIFY(changes.size() >= 2);
        QCOMPARE(g_log.count(QStringLiteral("KSocket connect success ")), 2);

        QCOMPARE(platform.pushCommand(socket.identity(), QStringLiteral("1010101")), 1);
        QTRY_COMPARE(got.cmds, QList<SocketCmd>{SocketCmd::offline});
        socket.deactivate();
    }

    // What goes over the wire at the start, and the subscription counter of each client.
    void handshakeAndSubscriptionIds() {
        FakeBroker broker;
        QVERIFY(broker.listen());
        BuildConfig::instance().setBaseUrlOverride(broker.baseUrl());
        storeUser(QStringLiteral("42"), QStringLiteral("secret-token"));

        KSocket socket;
        socket.setTimings(fast());
        Received got;
        got.listen(socket);
        socket.init();
        QTRY_COMPARE(broker.count(), 1);
        QTRY_COMPARE(broker.at(0).subscriptionIds(), QStringList{"sub-0"});

        const QString identity = QStringLiteral("ospreydesk_42_") + kDevice;
        const StompFrame connect = broker.at(0).frames.at(0);
        QCOMPARE(connect.command, QByteArray("CONNECT"));
        QCOMPARE(connect.header("accept-version"), QStringLiteral("1.2"));
        QCOMPARE(connect.header("host"), QStringLiteral("127.0.0.1"));
        QCOMPARE(connect.header("heart-beat"), QStringLiteral("5000,5000"));
        QCOMPARE(connect.header("userId"), identity);
        QCOMPARE(connect.header("Authorization"), QStringLiteral("secret-token"));
        const QNetworkRequest& upgrade = broker.at(0).request;
        QCOMPARE(upgrade.url().path(), QStringLiteral("/api/web-socket/ws"));
        QCOMPARE(upgrade.rawHeader("userId"), identity.toUtf8());
        QCOMPARE(upgrade.rawHeader("Authorization"), QByteArray("secret-token"));
        QVERIFY(!upgrade.hasRawHeader("Sec-WebSocket-Protocol"));
        const StompFrame subscribe = broker.at(0).frames.at(1);
        QCOMPARE(subscribe.header("destination"), KSocket::kNoticeDestination);

        // A drop: the same client subscribes again with its next id.
        broker.at(0).socket->abort();
        QTRY_COMPARE(broker.count(), 2);
        QTRY_COMPARE(broker.at(1).subscriptionIds(), QStringList{"sub-1"});
        // A new client counts from 0 again.
        got.listen(socket);
        socket.init();
        QTRY_COMPARE(broker.count(), 3);
        QTRY_COMPARE(broker.at(2).subscriptionIds(), QStringList{"sub-0"});
        for (const QString& line : std::as_const(g_log)) QVERIFY(!line.contains("secret-token"));
        socket.deactivate();
    }

    // The client sends EOLs at the agreed rate, and a peer that stops talking is replaced.
    void heartBeats_data() {
        QTest::addColumn<int>("peerBeatMs");  // 0: the peer falls silent after CONNECTED
        QTest::addColumn<bool>("reconnects");
        QTest::newRow("silent peer") << 0 << true;
        QTest::newRow("beating peer") << 40 << false;
    }

    void heartBeats() {
        QFETCH(int, peerBeatMs);
        QFETCH(bool, reconnects);
        FakeBroker broker;
        QVERIFY(broker.listen());
        broker.heartBeat = QStringLiteral("100,100");
        broker.beatEveryMs = peerBeatMs;
        BuildConfig::instance().setBaseUrlOverride(broker.baseUrl());
        storeUser(QStringLiteral("42"), QStringLiteral("t"));

        KSocket socket;
        StompTimings timings = fast();
        timings.heartBeatOutgoingMs = 50;
        timings.heartBeatIncomingMs = 50;
        socket.setTimings(timings);
        socket.init();
        QTRY_VERIFY(socket.isConnected());
        QCOMPARE(socket.client()->sendEveryMs(), 100);
        QCOMPARE(socket.client()->expectEveryMs(), 100);
        QTest::qWait(600);  // three grace periods of 200 ms
        if (reconnects) {
            QVERIFY(broker.at(0).closed);
            QVERIFY(broker.count() >= 2);
            QTRY_VERIFY(!broker.at(1).subscriptionIds().isEmpty());
        } else {
            QVERIFY(!broker.at(0).closed);
            QCOMPARE(broker.count(), 1);
            QVERIFY(broker.at(0).eols >= 4);
        }
        socket.deactivate();
    }

    // Bad frames and bodies are dropped; the session carries on.
    void badFramesAreDropped() {
        FakeBroker broker;
        QVERIFY(broker.listen());
        BuildConfig::instance().setBaseUrlOverride(broker.baseUrl());
        storeUser(QStringLiteral("42"), QStringLiteral("t"));
        KSocket socket;
        socket.setTimings(fast());
        Received got;
        got.listen(socket);
        socket.init();
        QTRY_COMPARE(broker.count(), 1);
        QTRY_COMPARE(broker.at(0).subscriptionIds(), QStringList{"sub-0"});

        broker.sendRaw(0, QByteArray("MESSAGE\nsubscription:sub-0\nbad:\\q\n\n{}\0junk\0\n", 44));
        broker.sendMessage(0, QStringLiteral("sub-0"), R"({"title":"1010101"})");
        broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":1010101})");
        broker.sendMessage(0, QStringLiteral("sub-0"), "not json");
        broker.sendMessage(0, QStringLiteral("sub-9"), R"({"command":"1010101"})");
        broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":"1020202"})");
        QTRY_COMPARE(got.cmds, QList<SocketCmd>{SocketCmd::joinOrgan});
        QCOMPARE(g_log.filter(QRegularExpression(QStringLiteral("^KSocket error"))).size(), 5);
        QVERIFY(g_log.contains(QStringLiteral("KSocket frame: not json")));
        QVERIFY(socket.isConnected());
        QCOMPARE(broker.count(), 1);
        socket.deactivate();
    }

    // deactivate: DISCONNECT with a receipt, the socket closed, no further attempt, and a
    // frame already on its way reaches nobody.
    void deactivateStopsForGood() {
        FakeBroker broker;
        QVERIFY(broker.listen());
        BuildConfig::instance().setBaseUrlOverride(broker.baseUrl());
        storeUser(QStringLiteral("42"), QStringLiteral("t"));
        KSocket socket;
        socket.setTimings(fast());
        Received got;
        QSignalSpy signalled(&socket, &KSocket::commandReceived);
        got.listen(socket);
        socket.init();
        QTRY_COMPARE(broker.count(), 1);
        QTRY_COMPARE(broker.at(0).subscriptionIds(), QStringList{"sub-0"});

        broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":"1010101"})");
        socket.deactivate();  // before the client has read the frame
        QVERIFY(!socket.isConnected());
        QTRY_VERIFY(broker.at(0).closed);
        const StompFrame last = broker.at(0).frames.last();
        QCOMPARE(last.command, QByteArray("DISCONNECT"));
        QVERIFY(!last.header("receipt").isEmpty());
        QTest::qWait(400);  // four reconnect delays
        QCOMPARE(broker.count(), 1);
        QVERIFY(got.cmds.isEmpty());
        QCOMPARE(signalled.size(), 0);
    }

    // A second init: the earlier client stays connected, as before, but what it receives
    // goes nowhere; deactivate then stops both.
    void replacedClientCannotReachTheNewSession() {
        FakeBroker broker;
        QVERIFY(broker.listen());
        BuildConfig::instance().setBaseUrlOverride(broker.baseUrl());
        storeUser(QStringLiteral("41"), QStringLiteral("t1"));
        KSocket socket;
        socket.setTimings(fast());
        Received first;
        first.listen(socket);
        socket.init();
        QTRY_COMPARE(broker.count(), 1);
        QTRY_COMPARE(broker.at(0).subscriptionIds(), QStringList{"sub-0"});

        broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":"1010101"})");
        storeUser(QStringLiteral("42"), QStringLiteral("t2"));
        socket.init();  // before the frame above has been read
        QTRY_COMPARE(broker.count(), 2);
        QTRY_COMPARE(broker.at(1).subscriptionIds(), QStringList{"sub-0"});
        QCOMPARE(broker.at(1).frames.at(0).header("userId"), "ospreydesk_42_" + kDevice);

        broker.sendMessage(0, QStringLiteral("sub-0"), R"({"command":"1010101"})");
        broker.sendMessage(1, QStringLiteral("sub-0"), R"({"command":"1020202"})");
        QTRY_COMPARE(first.cmds, QList<SocketCmd>{SocketCmd::joinOrgan});
        QVERIFY(!broker.at(0).closed);

        socket.deactivate();
        QTRY_VERIFY(broker.at(0).closed && broker.at(1).closed);
        QTest::qWait(300);
        QCOMPARE(broker.count(), 2);
    }

    // A handler that signs out (deactivates) while frames of the same message are pending.
    void handlerMayDeactivate() {
        FakeBroker broker;
        QVERIFY(broker.listen());
        BuildConfig::instance().setBaseUrlOverride(broker.baseUrl());
        storeUser(QStringLiteral("42"), QStringLiteral("t"));
        KSocket socket;
        socket.setTimings(fast());
        QList<SocketCmd> seen;
        QObject::connect(&socket, &KSocket::commandReceived, &socket, [&](SocketCmd c) {
            seen << c;
            socket.deactivate();
        });
        socket.init();
        QTRY_COMPARE(broker.count(), 1);
        QTRY_COMPARE(broker.at(0).subscriptionIds(), QStringList{"sub-0"});
        const auto message = [](const char* cmd) {
            return StompFrame("MESSAGE", {{"subscription", "sub-0"}},
                              QByteArray(R"({"command":")") + cmd + "\"}")
                .encode();
        };
        broker.sendRaw(0, message("1010101") + message("1020202"));
        QTRY_VERIFY(broker.at(0).closed);
        QCOMPARE(seen, QList<SocketCmd>{SocketCmd::offline});
    }
};

QTEST_GUILESS_MAIN(TestKSocket)
#include "tst_ksocket.moc"
