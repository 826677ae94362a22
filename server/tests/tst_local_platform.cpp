/*
 * Starts a server process through LocalPlatform and uses it as a client would, over HTTP and one
 * WebSocket. The first test is a single chain: the captcha and SMS code feed the sign-in, its
 * token and user id feed the socket's CONNECT and SUBSCRIBE frames, and the pushes then arrive on
 * that socket, so the order of its steps can't change. The second test checks that nothing listens
 * on the port once the helper has gone out of scope.
 */
#include "local_platform.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>
#include "test_timing.h"

namespace {
// Spins an event loop until the reply finishes or the wait runs out, then parses the body. A body
// that isn't a JSON object gives an empty object, so a failed call shows up in the caller as code
// 0 or an empty string.
QJsonObject call(QNetworkAccessManager& nam, const QByteArray& method, const QString& url,
                 const QString& token = {}) {
    QNetworkRequest request{QUrl(url)};
    if (!token.isEmpty()) request.setRawHeader("Authorization", token.toUtf8());
    QNetworkReply* reply = nam.sendCustomRequest(request, method);
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(scaledMs(10000));
    // deleteLater() only queues the deletion for the event loop, so the reply can still be read on
    // the next line.
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}
}  // namespace

// The helper the client's tests use: a real server process on a free port.
class TstLocalPlatform : public QObject {
    Q_OBJECT

private slots:
    void servesSignInAndSocketPushes() {
        LocalPlatform platform;
        QVERIFY(platform.start());
        QVERIFY(platform.port() > 0);
        QCOMPARE(platform.baseUrl(),
                 QStringLiteral("http://127.0.0.1:%1/api").arg(platform.port()));

        QNetworkAccessManager nam;
        const QString app = platform.baseUrl() + QStringLiteral("/user-service/employeeAppI");
        const auto captcha =
            call(nam, "POST", app + QStringLiteral("/getImgCode")).value(u"data").toObject();
        QCOMPARE(
            call(nam, "POST",
                 app + QStringLiteral("/getVCode?flag=login&mobile=") + LocalPlatform::demoPhone())
                .value(u"code")
                .toInt(),
            200);
        // Has to come after getVCode, the request that makes the server issue a code for this
        // phone.
        QCOMPARE(platform.lastSmsCode(LocalPlatform::demoPhone()),
                 QString::fromLatin1(LocalPlatform::kFixedSmsCode));
        QVERIFY(platform.output().contains(QStringLiteral("[SMS] 13800000001")));

        QUrlQuery q;
        q.addQueryItem(QStringLiteral("mobile"), LocalPlatform::demoPhone());
        q.addQueryItem(QStringLiteral("code"), platform.lastSmsCode(LocalPlatform::demoPhone()));
        q.addQueryItem(QStringLiteral("codeId"), QString());
        q.addQueryItem(QStringLiteral("imgCodeId"), captcha.value(u"id").toString());
        q.addQueryItem(QStringLiteral("imgCode"), captcha.value(u"imgCode").toString());
        q.addQueryItem(QStringLiteral("deviceId"), QStringLiteral("desk"));
        const auto user = call(nam, "POST",
                               app + QStringLiteral("/peopleMediateLoginWithCode?") +
                                   q.toString(QUrl::FullyEncoded))
                              .value(u"data")
                              .toObject();
        const QString token = user.value(u"accessToken").toString();
        QVERIFY(!token.isEmpty());

        QWebSocket socket;
        // Both spies exist before open(), so no signal can slip past them. `frames` therefore also
        // counts the CONNECTED answer.
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QSignalSpy frames(&socket, &QWebSocket::textMessageReceived);
        socket.open(QUrl(platform.socketUrl()));
        QVERIFY(connected.wait(scaledMs(5000)));
        // The last part repeats the deviceId given at sign-in, and the middle part is the user id
        // from the same answer.
        const QString identity =
            QStringLiteral("ospreydesk_%1_desk").arg(user.value(u"id").toString());
        // A STOMP frame is its headers, an empty line, the body and a closing NUL, hence the
        // "\n\n" and the QChar(0).
        socket.sendTextMessage(
            QStringLiteral("CONNECT\naccept-version:1.2\nheart-beat:0,0\nuserId:") + identity +
            QStringLiteral("\nAuthorization:") + token + QStringLiteral("\n\n") + QChar(0));
        socket.sendTextMessage(QStringLiteral("SUBSCRIBE\nid:sub-0\ndestination:/user/exchange/"
                                              "stompUser/stompUserNotice\n\n") +
                               QChar(0));
        // The subscription is handled asynchronously; pushing before the server lists the identity
        // could find no subscriber and return 0 below.
        QTRY_COMPARE_WITH_TIMEOUT(platform.subscribedIdentities(), QStringList{identity},
                                  scaledMs(5000));
        QCOMPARE(platform.pushCommand(identity, QStringLiteral("1020202")), 1);
        // Frame one is the answer to CONNECT and frame two the push, so last() is the push only
        // from a size of 2.
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 2, scaledMs(5000));
        QVERIFY(
            frames.last().at(0).toString().contains(QStringLiteral("{\"command\":\"1020202\"}")));

        // A minute later the session still holds; the clock moves, the token does not expire.
        QVERIFY(platform.shiftClock(60));
        QCOMPARE(call(nam, "GET",
                      platform.baseUrl() + QStringLiteral("/msg-service/msgRecord/getUnReadCount"),
                      token)
                     .value(u"data")
                     .toInt(),
                 3);
        QVERIFY(platform.postNotice(user.value(u"id").toString(), QStringLiteral("101"),
                                    QStringLiteral("系统通知"),
                                    {{QStringLiteral("内容"), QStringLiteral("测试")}}));
        // The quotes are part of the match, so 101 inside a longer command such as 1020101 would
        // not do. last() is read again on each try, until the notice has followed the earlier
        // push.
        QTRY_VERIFY_WITH_TIMEOUT(frames.last().at(0).toString().contains(QStringLiteral("\"101\"")),
                                 scaledMs(5000));
    }

    void stopsTheServerWhenDestroyed() {
        // Declared outside the block because the port is needed after the closing brace has
        // destroyed the platform.
        quint16 port = 0;
        {
            LocalPlatform platform;
            QVERIFY(platform.start());
            port = platform.port();
        }
        QNetworkAccessManager nam;
        QNetworkReply* reply =
            nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/api/x").arg(port))));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(scaledMs(5000)));
        // Any HTTP answer, even a 404 for this made-up path, would give a different error; refusal
        // means that no process accepts connections on the port.
        QCOMPARE(reply->error(), QNetworkReply::ConnectionRefusedError);
        reply->deleteLater();
    }
};

QTEST_GUILESS_MAIN(TstLocalPlatform)
#include "tst_local_platform.moc"
