/*
 * Sends extreme input to the platform running as a separate process: huge declared lengths, floods
 * of tiny frames or parts, and very deep JSON. Each test starts its own LocalPlatform, sends one
 * such input, checks the exact refusal or receipt, and then calls answersOthers to see that the
 * process still serves a second client in time. A separate process is needed because a crash
 * inside the test program would end the test run too. The last test reads the process's output to
 * check what its log leaves out.
 */
#include "api_probe.h"
#include "local_platform.h"
#include "stomp_probe.h"
#include "test_platform.h"

#include <QTest>
#include "test_timing.h"

// Inputs that once crashed or froze the platform, sent to a real server process: after each,
// the process must still run and answer another client within a second.
namespace {
const QString kDemo = QStringLiteral("13800000001");
constexpr int kAnswerWithinMs = 1000;

QString originOf(const LocalPlatform& p) {
    return QStringLiteral("http://127.0.0.1:%1").arg(p.port());
}

// The process check comes first, so a dead server fails at once. A 404 from an unknown route is
// enough proof of life: the request was read, routed and answered within the limit, without a
// session or any data.
bool answersOthers(LocalPlatform& p) {
    if (!p.isRunning()) return false;
    ApiProbe other(originOf(p));
    other.timeoutMs = kAnswerWithinMs;
    return other.get(QStringLiteral("/api/no-such-route")).code() == 404;
}

// Puts depth pairs of brackets in place of the @ mark: nested(2, "{\"a\":@}") gives {"a":[[]]}.
// Each @ is replaced, so the outer text must hold just the one.
QByteArray nested(int depth, const QByteArray& outer) {
    QByteArray inner = QByteArray(depth, '[') + QByteArray(depth, ']');
    QByteArray body = outer;
    return body.replace("@", inner);
}
}  // namespace

class TstHostileInput : public QObject {
    Q_OBJECT

private slots:
    void frameLengthsCannotCrashTheBroker_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("CONNECT declaring 2^31-1 bytes")
            << QByteArray("CONNECT\naccept-version:1.2\ncontent-length:2147483647\n\nx");
        // This leaves 47 below the largest signed 32-bit number, and the 54 bytes of the frame's
        // own head are more than that. A sum of head and body length would overflow even though
        // the declared length fits.
        QTest::newRow("CONNECT declaring 2147483600 bytes")
            << QByteArray("CONNECT\naccept-version:1.2\ncontent-length:2147483600\n\nx");
        QTest::newRow("SEND declaring 2^31-1 bytes")
            << QByteArray("SEND\ndestination:/x\ncontent-length:2147483647\n\nx");
        QTest::newRow("length beyond 64 bits")
            << QByteArray("SEND\ncontent-length:99999999999999999999999\n\nx");
        // 1048576 is 1024 * 1024, so the declared length is a full mebibyte before any other part
        // of the frame is counted.
        QTest::newRow("declared just over the frame cap")
            << QByteArray("SEND\ncontent-length:1048576\n\nx");
    }

    void frameLengthsCannotCrashTheBroker() {
        QFETCH(QByteArray, frame);
        LocalPlatform platform;
        QVERIFY(platform.start());
        StompProbe probe(platform.socketUrl());
        QVERIFY(probe.open());
        probe.sendRaw(frame);
        // A single body byte was sent, so the rest of the declared length never arrives. The ERROR
        // has to come from the declaration itself, not from waiting for the body.
        const auto answer = probe.next();
        QVERIFY(answer);
        QCOMPARE(answer->command, QByteArray("ERROR"));
        QVERIFY(probe.waitClosed());
        QVERIFY(answersOthers(platform));
    }

    // 100,000 frames in one message once took the server most of a minute.
    void manySmallFramesInOneMessage() {
        LocalPlatform platform;
        QVERIFY(platform.start());
        const auto me = signInAt(originOf(platform), kDemo, QStringLiteral("desk-1"));
        StompProbe probe(platform.socketUrl());
        QVERIFY(probe.open());
        QCOMPARE(
            probe.connectAs(identityOf(me.userId, QStringLiteral("desk-1")), me.token)->command,
            QByteArray("CONNECTED"));
        QByteArray flood;
        // STOMP ends a frame with a zero byte. It is appended by hand because a QByteArray made
        // from a string literal stops before the literal's terminator.
        const QByteArray ack = QByteArray("ACK\nid:1\n\n").append('\0');
        for (int i = 0; i < 100000; ++i) flood += ack;
        // Last in the message and with a receipt asked for, so its answer marks the point where
        // the server has worked through the 100,000 frames before it.
        flood += QByteArray("DISCONNECT\nreceipt:done\n\n").append('\0');
        probe.sendRaw(flood);
        // Allows 20 seconds for the whole flood. The first frame to come back must be the receipt,
        // so the acknowledgements may not draw answers of their own.
        const auto receipt = probe.next(20000);
        QVERIFY(receipt);
        QCOMPARE(receipt->header(QStringLiteral("receipt-id")), QStringLiteral("done"));
        QVERIFY(answersOthers(platform));
    }

    void deeplyNestedJsonIsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // 52,500 pairs make 105,000 bytes, far below the 1 MB this route accepts. The depth is
        // therefore what gets refused, not the size.
        QTest::newRow("open organisation search")
            << "/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin"
            << nested(52500, "{\"pageNumber\":1,\"searchExample\":{\"x\":@}}");
        QTest::newRow("test-control notice")
            << "/test-control/notice"
            << nested(52500,
                      "{\"userId\":\"1\",\"command\":\"1\",\"title\":\"t\",\"content\":{\"a\":@}}");
        QTest::newRow("one level over the bound")
            << "/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin"
            << nested(64, "{\"searchExample\":{\"x\":@}}");
    }

    void deeplyNestedJsonIsRefused() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        LocalPlatform platform;
        QVERIFY(platform.start());
        const auto r = ApiProbe(originOf(platform)).post(path, body);
        QCOMPARE(r.msg(), QStringLiteral("参数错误：请求体嵌套超过64层"));
        QVERIFY(answersOthers(platform));
    }

    // The refusal must come from the head alone: no body is ever sent here.
    void oversizedBodiesAreRefusedFromTheirHead_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("length");
        QTest::newRow("1 GB upload")
            << QByteArray("/api/file-service/file/upload") << QByteArray("1073741824");
        // 50 * 1024 * 1024 is 52428800; adding 65536 for the envelope gives 52494336, and the row
        // declares one byte more.
        QTest::newRow("upload just over 50 MB and its envelope")
            << QByteArray("/api/file-service/file/upload") << QByteArray("52494337");
        QTest::newRow("2 MB search") << QByteArray(
                                            "/api/open-api/companyInfo/"
                                            "searchInfoPageByConditionWithOutLogin")
                                     << QByteArray("2097152");
    }

    void oversizedBodiesAreRefusedFromTheirHead() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, length);
        LocalPlatform platform;
        QVERIFY(platform.start());
        bool closed = false;
        // The blank line ends the head and nothing follows. A server that waited for the body
        // would still be silent when the five seconds run out.
        const QByteArray answer =
            rawHttp(platform.port(),
                    "POST " + path +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                        length + "\r\n\r\n",
                    5000, &closed);
        QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
        // The connection must end after the refusal, as the announced body would otherwise be
        // taken for the next request.
        QVERIFY(closed);
        QVERIFY(answersOthers(platform));
    }

    // A client that sends its body anyway still reads the refusal, not a reset connection.
    void oversizedBodySentAnywayGetsTheRefusal() {
        LocalPlatform platform;
        QVERIFY(platform.start());
        ApiProbe api(originOf(platform));
        const auto r = api.post(
            QStringLiteral("/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin"),
            QByteArray(8 * 1024 * 1024, ' '));
        QCOMPARE(r.status, 413);
        // The body is 8 MB of spaces, which is not valid JSON either. The message about size shows
        // that the length is judged before the content.
        QCOMPARE(r.msg(), QStringLiteral("请求内容不能超过1MB"));
        QVERIFY(answersOthers(platform));
    }

    // Hundreds of thousands of empty parts once kept the server busy for most of a minute.
    void manyTinyMultipartParts() {
        LocalPlatform platform;
        QVERIFY(platform.start());
        const auto me = signInAt(originOf(platform), kDemo, QStringLiteral("desk-1"));
        QByteArray body;
        // Each part is 51 bytes, so filling 40 MB takes about 822,000 of them. The total stays
        // under the 50 MB upload limit, which leaves the number of parts as the reason for the
        // refusal.
        const QByteArray part = "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n\r\n";
        while (body.size() < 40 * 1024 * 1024) body += part;
        body += "--b--\r\n";
        ApiProbe api(originOf(platform));
        api.token = me.token;
        api.timeoutMs = 30000;
        const auto r = api.post(QStringLiteral("/api/file-service/file/upload"), body,
                                "multipart/form-data; boundary=b");
        QCOMPARE(r.msg(), QStringLiteral("参数错误：multipart部分过多"));
        QVERIFY(answersOthers(platform));
    }

    void deviceIdsStayOutOfTheLog() {
        // The child process takes its environment when it starts, so the logging rule must be set
        // before start(). It is cleared before the result is checked, because a failing QVERIFY
        // would return and leave it set for later tests.
        qputenv("QT_LOGGING_RULES", "kestrelmed.*=true");
        LocalPlatform platform;
        const bool started = platform.start();
        qunsetenv("QT_LOGGING_RULES");
        QVERIFY(started);
        const QString device = QStringLiteral("device-7f3a9c");
        const auto me = signInAt(originOf(platform), kDemo, device);
        ApiProbe api(originOf(platform));
        QCOMPARE(api.get(QStringLiteral("/api/user-service/employeeAppI/"
                                        "peopleMediateFastLogin?mobile=%1&deviceId=%2")
                             .arg(kDemo, device))
                     .code(),
                 200);
        // A failed automatic login, so that the refusal path also has a chance to log the device
        // id it was given.
        QCOMPARE(api.get(QStringLiteral("/api/user-service/employeeAppI/"
                                        "peopleMediateFastLogin?mobile=%1&deviceId=other-device")
                             .arg(kDemo))
                     .code(),
                 401);
        StompProbe probe(platform.socketUrl());
        QVERIFY(probe.open());
        // Signed in again above, so this token is revoked: logged as a refusal.
        QCOMPARE(probe.connectAs(identityOf(me.userId, device), me.token)->command,
                 QByteArray("ERROR"));
        const auto fresh = signInAt(originOf(platform), kDemo, device);
        StompProbe admitted(platform.socketUrl());
        QVERIFY(admitted.open());
        QCOMPARE(admitted.connectAs(identityOf(fresh.userId, device), fresh.token)->command,
                 QByteArray("CONNECTED"));
        // Log text arrives from another process with some delay. Waiting for the line of the last
        // connection keeps the checks below from passing on output that has not come in yet.
        QTRY_VERIFY_WITH_TIMEOUT(platform.errorOutput().contains(QStringLiteral("connected user")),
                                 scaledMs(5000));
        QVERIFY(!platform.errorOutput().contains(device));
        QVERIFY(!platform.errorOutput().contains(QStringLiteral("other-device")));
        QVERIFY(!platform.output().contains(device));
    }
};

QTEST_GUILESS_MAIN(TstHostileInput)
#include "tst_hostile_input.moc"
