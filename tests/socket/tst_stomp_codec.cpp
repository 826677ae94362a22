#include <QTest>

#include "net/socket/socket_cmd.h"
#include "net/socket/stomp_client.h"
#include "net/socket/stomp_frame.h"

namespace {
QByteArray operator""_b(const char* text, size_t size) {
    return QByteArray(text, qsizetype(size));
}

// "COMMAND|name=value|...|body", with NUL, CR and LF made visible.
QString visible(const QByteArray& bytes) {
    QString s = QString::fromUtf8(bytes);
    s.replace(QChar(u'\0'), QStringLiteral("<NUL>"));
    s.replace(u'\r', QStringLiteral("<CR>"));
    s.replace(u'\n', QStringLiteral("<LF>"));
    return s;
}
QString summary(const StompFrame& f) {
    QStringList parts{QString::fromLatin1(f.command)};
    for (const auto& [k, v] : f.headers) parts << visible(k.toUtf8()) + u'=' + visible(v.toUtf8());
    parts << visible(f.body);
    return parts.join(u'|');
}
}  // namespace

class TestStompCodec : public QObject {
    Q_OBJECT

private slots:
    void decode_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("chunk");  // bytes per feed; 0: all at once
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<int>("heartBeats");
        QTest::addColumn<int>("errors");
        QTest::addColumn<bool>("pending");

        const QByteArray msg = "MESSAGE\nsubscription:sub-0\nk\\cey:a\\nb\\\\c\\rd\n\nhello\0"_b;
        QTest::newRow("escaped headers")
            << msg << 0 << QStringList{"MESSAGE|subscription=sub-0|k:ey=a<LF>b\\c<CR>d|hello"} << 0
            << 0 << false;
        QTest::newRow("CONNECTED is not unescaped")
            << "CONNECTED\nversion:1.2\nserver:a\\cb:c\n\n\0"_b << 0
            << QStringList{"CONNECTED|version=1.2|server=a\\cb:c|"} << 0 << 0 << false;
        QTest::newRow("content-length keeps NULs in the body")
            << "MESSAGE\ncontent-length:5\n\na\0b\0c\0"_b << 0
            << QStringList{"MESSAGE|content-length=5|a<NUL>b<NUL>c"} << 0 << 0 << false;
        QTest::newRow("several frames and EOLs in one message")
            << "\n\r\nRECEIPT\nreceipt-id:r1\n\n\0\nMESSAGE\r\nk:v\r\n\r\nx\0\n"_b << 0
            << QStringList{"RECEIPT|receipt-id=r1|", "MESSAGE|k=v|x"} << 4 << 0 << false;
        QTest::newRow("a frame split over messages")
            << "MESSAGE\ncontent-length:3\n\na\0b\0"_b << 3
            << QStringList{"MESSAGE|content-length=3|a<NUL>b"} << 0 << 0 << false;
        QTest::newRow("incomplete frame waits")
            << QByteArray("MESSAGE\nk:v\n\nabc") << 0 << QStringList{} << 0 << 0 << true;
        QTest::newRow("incomplete content-length body waits")
            << "MESSAGE\ncontent-length:9\n\nab\0c"_b << 0 << QStringList{} << 0 << 0 << true;

        QTest::newRow("undefined escape")
            << "MESSAGE\nk:\\t\n\nx\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("trailing backslash")
            << "MESSAGE\nk:v\\\n\n\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("header without colon, next frame still read")
            << "MESSAGE\nnocolon\n\nx\0RECEIPT\nreceipt-id:2\n\n\0"_b << 0
            << QStringList{"RECEIPT|receipt-id=2|"} << 0 << 1 << false;
        QTest::newRow("empty header name")
            << "MESSAGE\n:v\n\n\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("not a command")
            << "hello world\n\n\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("body longer than content-length")
            << "MESSAGE\ncontent-length:2\n\nabc\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("content-length not a number")
            << "MESSAGE\ncontent-length:x\n\nabc\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("negative content-length")
            << "MESSAGE\ncontent-length:-1\n\n\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("NUL inside the headers")
            << "MESSAGE\nk:v\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("NUL alone") << "\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("content-length near 2^31")
            << "MESSAGE\ncontent-length:2147483647\n\nx"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("content-length beyond 64 bits")
            << "MESSAGE\ncontent-length:99999999999999999999\n\nx"_b << 0 << QStringList{} << 0 << 1
            << false;
        QTest::newRow("declared length puts the frame over the cap")
            << "MESSAGE\ncontent-length:1048576\n\nx"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("content-length with a blank")
            << "MESSAGE\ncontent-length: 1\n\nx\0"_b << 0 << QStringList{} << 0 << 1 << false;
        QTest::newRow("headers ended by LF then CRLF")
            << "RECEIPT\nreceipt-id:1\n\r\n\0"_b << 1 << QStringList{"RECEIPT|receipt-id=1|"} << 0
            << 0 << false;
    }

    // A message of many frames, and a large frame fed a byte at a time, are read whole.
    void batchedAndTrickledInput() {
        StompDecoder decoder;
        QByteArray batch;
        for (int i = 0; i < 100000; ++i) batch += "MESSAGE\nk:v\n\n\0\n"_b;
        const auto many = decodeStomp(decoder, batch);
        QCOMPARE(many.frames.size(), 100000);
        QCOMPARE(many.heartBeats, 100000);
        QCOMPARE(decoder.pending(), 0);

        const QByteArray body(StompDecoder::kMaxFrameBytes - 64, 'b');
        const QByteArray big = "MESSAGE\nk:v\n\n"_b + body + "\0"_b;
        int frames = 0;
        for (int i = 0; i < big.size(); i += 7) {
            const auto part = decodeStomp(decoder, big.mid(i, 7));
            QVERIFY(part.errors.isEmpty());
            for (const auto& f : part.frames) {
                QCOMPARE(f.body, body);
                ++frames;
            }
        }
        QCOMPARE(frames, 1);
    }

    void decode() {
        QFETCH(QByteArray, input);
        QFETCH(int, chunk);
        StompDecoder decoder;
        StompDecoded all;
        const int step = chunk > 0 ? chunk : int(input.size());
        for (int i = 0; i < input.size(); i += step) {
            const StompDecoded part = decodeStomp(decoder, input.mid(i, step));
            all.frames += part.frames;
            all.heartBeats += part.heartBeats;
            all.errors += part.errors;
        }
        QStringList frames;
        for (const auto& f : std::as_const(all.frames)) frames << summary(f);
        QTEST(frames, "frames");
        QTEST(all.heartBeats, "heartBeats");
        QTEST(int(all.errors.size()), "errors");
        QTEST(decoder.pending() > 0, "pending");
    }

    void oversizedFrameIsReportedNotBuffered() {
        StompDecoder decoder;
        const QByteArray huge = "MESSAGE\n\n" + QByteArray(StompDecoder::kMaxFrameBytes + 1, 'x');
        const auto out = decodeStomp(decoder, huge);
        QCOMPARE(out.errors.size(), 1);
        QCOMPARE(decoder.pending(), 0);
    }

    void firstOfARepeatedHeaderWins() {
        StompDecoder decoder;
        const auto out = decodeStomp(decoder, "MESSAGE\nk:1\nk:2\n\n\0"_b);
        QCOMPARE(out.frames.size(), 1);
        QCOMPARE(out.frames[0].header("k"), QStringLiteral("1"));
    }

    void encode_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("wire");

        QTest::newRow("escaped header")
            << QByteArray("SUBSCRIBE") << "de:st"
            << "a:b\nc\\d\re" << QByteArray() << "SUBSCRIBE\nde\\cst:a\\cb\\nc\\\\d\\re\n\n\0"_b;
        QTest::newRow("CONNECT is raw")
            << QByteArray("CONNECT") << "Authorization"
            << "Bearer a:b\\" << QByteArray() << "CONNECT\nAuthorization:Bearer a:b\\\n\n\0"_b;
        QTest::newRow("CONNECT cannot be given extra headers")
            << QByteArray("CONNECT") << "userId"
            << "x\nAuthorization:y" << QByteArray() << "CONNECT\nuserId:xAuthorization:y\n\n\0"_b;
        QTest::newRow("body gets its length") << QByteArray("SEND") << "k"
                                              << "v"
                                              << "a\0b"_b
                                              << "SEND\nk:v\ncontent-length:3\n\na\0b\0"_b;
        QTest::newRow("UTF-8 value") << QByteArray("SEND") << "k"
                                     << "调解" << QByteArray() << "SEND\nk:调解\n\n\0"_b;
    }

    void encode() {
        QFETCH(QByteArray, command);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QByteArray, body);
        const StompFrame frame(command, {{name, value}}, body);
        QFETCH(QByteArray, wire);
        QCOMPARE(visible(frame.encode()), visible(wire));
        QCOMPARE(frame.encode(), wire);
        // What we send, our own decoder reads back (escaped frames exactly).
        if (StompFrame::escapesHeaders(command)) {
            StompDecoder decoder;
            const auto back = decodeStomp(decoder, wire);
            QCOMPARE(back.frames.size(), 1);
            QCOMPARE(back.frames[0].header(name), value);
            QCOMPARE(back.frames[0].body, body);
        }
    }

    void heartBeatNegotiation_data() {
        QTest::addColumn<int>("clientOut");
        QTest::addColumn<int>("clientIn");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("sendEvery");
        QTest::addColumn<int>("expectEvery");
        QTest::newRow("both 5 s") << 5000 << 5000 << "5000,5000" << 5000 << 5000;
        QTest::newRow("slower side wins") << 5000 << 5000 << "10000,1000" << 5000 << 10000;
        QTest::newRow("server wants none") << 5000 << 5000 << "0,0" << 0 << 0;
        QTest::newRow("server sends, wants none") << 5000 << 5000 << "4000,0" << 0 << 5000;
        QTest::newRow("we offer none") << 0 << 0 << "5000,5000" << 0 << 0;
        QTest::newRow("no header") << 5000 << 5000 << "" << 0 << 0;
        QTest::newRow("malformed header") << 5000 << 5000 << "a,b" << 0 << 0;
        QTest::newRow("negative") << 5000 << 5000 << "-1,5000" << 0 << 0;
    }

    void heartBeatNegotiation() {
        QFETCH(int, clientOut);
        QFETCH(int, clientIn);
        QFETCH(QString, server);
        const auto beat = StompClient::negotiate(clientOut, clientIn, server);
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
        QTest::newRow("empty text") << QByteArray(R"({"command":""})") << "SocketCmd.unknown";
        QTest::newRow("no command") << QByteArray(R"({"title":"1010101"})") << QString();
        QTest::newRow("command as a number") << QByteArray(R"({"command":1010101})") << QString();
        QTest::newRow("command null") << QByteArray(R"({"command":null})") << QString();
        QTest::newRow("not JSON") << QByteArray("command:1010101") << QString();
        QTest::newRow("empty body") << QByteArray() << QString();
        QTest::newRow("JSON text, not an object") << QByteArray(R"("1010101")") << QString();
        QTest::newRow("array") << QByteArray(R"([{"command":"1010101"}])") << QString();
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
            QVERIFY2(parsed.cmd, qPrintable(parsed.error));
            QCOMPARE(SocketCmdUtil::text(*parsed.cmd), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestStompCodec)
#include "tst_stomp_codec.moc"
