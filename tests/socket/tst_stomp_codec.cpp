/*
 * Checks two pure pieces of the socket client from tables of rows: how heart-beat intervals are
 * agreed with the server, and how a message body becomes a command. Each _data function fills the
 * rows, and Qt Test runs the function of the same name once per row. Nothing connects to a server,
 * as both pieces take their input as arguments.
 */
#include <QTest>

#include "net/socket/socket_cmd.h"
#include "net/socket/stomp_client.h"

class TestStompCodec : public QObject {
    Q_OBJECT

private slots:
    // The server text reads "what it can send, what it wants to receive". Each direction pairs one
    // side's offer with the other side's wish, so the two numbers cross over between the client
    // and the server.
    void heartBeatNegotiation_data() {
        QTest::addColumn<int>("clientOut");
        QTest::addColumn<int>("clientIn");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("sendEvery");
        QTest::addColumn<int>("expectEvery");
        QTest::newRow("both 5 s") << 5000 << 5000 << "5000,5000" << 5000 << 5000;
        // Sending: the larger of our 5000 and the wanted 1000 is 5000. Expecting: the larger of
        // our 5000 and the server's 10000 is 10000.
        QTest::newRow("slower side wins") << 5000 << 5000 << "10000,1000" << 5000 << 10000;
        QTest::newRow("server wants none") << 5000 << 5000 << "0,0" << 0 << 0;
        // A zero turns off its own direction only: we send nothing, yet still expect max(5000,
        // 4000) = 5000.
        QTest::newRow("server sends, wants none") << 5000 << 5000 << "4000,0" << 0 << 5000;
        QTest::newRow("we offer none") << 0 << 0 << "5000,5000" << 0 << 0;
        QTest::newRow("no header") << 5000 << 5000 << "" << 0 << 0;
        QTest::newRow("malformed header") << 5000 << 5000 << "a,b" << 0 << 0;
        // One bad number voids the whole header, so the valid 5000 beside it does not count
        // either.
        QTest::newRow("negative") << 5000 << 5000 << "-1,5000" << 0 << 0;
    }

    void heartBeatNegotiation() {
        QFETCH(int, clientOut);
        QFETCH(int, clientIn);
        QFETCH(QString, server);
        const auto beat = StompClient::negotiate(clientOut, clientIn, server);
        // QTEST compares with the column of that name in the current row.
        QTEST(beat.sendEveryMs, "sendEvery");
        QTEST(beat.expectEveryMs, "expectEvery");
    }

    void commandParsing_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");  // empty: an error
        QTest::newRow("offline") << QByteArray(R"({"command":"1010101"})") << "SocketCmd.offline";
        QTest::newRow("join organisation, extra members ignored")
            << QByteArray(R"({"title":"x","command":"1020202","n":1})") << "SocketCmd.joinOrgan";
        QTest::newRow("other text") << QByteArray(R"({"command":"999"})") << "SocketCmd.unknown";
        // A text that is present but not known, even an empty one, is a command of its own kind
        // and not an error.
        QTest::newRow("empty text") << QByteArray(R"({"command":""})") << "SocketCmd.unknown";
        QTest::newRow("no command") << QByteArray(R"({"title":"1010101"})") << QString();
        // The digits match a known command, but only a JSON string counts.
        QTest::newRow("command as a number") << QByteArray(R"({"command":1010101})") << QString();
        QTest::newRow("command null") << QByteArray(R"({"command":null})") << QString();
        QTest::newRow("not JSON") << QByteArray("command:1010101") << QString();
        QTest::newRow("empty body") << QByteArray() << QString();
        QTest::newRow("JSON text, not an object") << QByteArray(R"("1010101")") << QString();
        QTest::newRow("array") << QByteArray(R"([{"command":"1010101"}])") << QString();
        // The valid command comes first, yet 100000 nested arrays must give an error instead of
        // exhausting the stack.
        QTest::newRow("command beside a deep nesting")
            << QByteArray(R"({"command":"1010101","x":)") + QByteArray(100000, '[') +
                   QByteArray(100000, ']') + "}"
            << QString();
    }

    void commandParsing() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        const auto parsed = SocketCmdUtil::parse(body);
        if (text.isEmpty()) {
            QVERIFY(!parsed.cmd);
            QVERIFY(!parsed.error.isEmpty());
        } else {
            // A failed check returns from the function, so the dereference below is not reached
            // without a command.
            QVERIFY2(parsed.cmd, qPrintable(parsed.error));
            QCOMPARE(SocketCmdUtil::text(*parsed.cmd), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestStompCodec)
#include "tst_stomp_codec.moc"
