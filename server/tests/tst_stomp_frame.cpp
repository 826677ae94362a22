/*
 * Checks StompParser and StompFrame::serialize() against hand-written wire bytes. A parsing case
 * goes through parse(), which feeds a new parser and collects the frames, the heart-beat count and
 * whether an error came up. Well-formed input is fed once whole and once byte by byte, so the
 * outcome must not depend on how the bytes were split. Malformed input only has to end in an
 * error, and the last test sends serialized frames back through the parser.
 */
#include "stomp/stomp_frame.h"

#include <QTest>

// Keeps embedded NULs: the whole literal but its terminator.
template <size_t N>
QByteArray raw(const char (&s)[N]) {
    // N counts the terminator the compiler adds, so N - 1 still includes an explicit \0 at the end
    // of a literal, which is the NUL that ends a STOMP frame.
    return QByteArray(s, N - 1);
}

class TstStompFrame : public QObject {
    Q_OBJECT

    struct Parsed {
        QList<StompFrame> frames;
        int heartBeats = 0;
        bool error = false;
    };

    static Parsed parse(const QByteArray& input, bool byteByByte) {
        StompParser parser;
        Parsed out;
        auto drain = [&] {
            for (;;) {
                StompFrame f;
                QString err;
                const auto r = parser.next(&f, &err);
                if (r == StompParser::Result::Frame)
                    out.frames << f;
                else if (r == StompParser::Result::HeartBeat)
                    ++out.heartBeats;
                else {
                    // Any result but Frame or HeartBeat ends the loop, so running out of input is
                    // not an error. Once set, the flag stays set for later calls.
                    out.error = out.error || r == StompParser::Result::Error;
                    return;
                }
            }
        };
        if (byteByByte) {
            for (char c : input) {
                parser.feed(QByteArray(1, c));
                drain();
                if (out.error) break;
            }
        } else {
            parser.feed(input);
            drain();
        }
        return out;
    }

private slots:
    void parsesFrames_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("heartBeats");

        QTest::newRow("plain") << raw("MESSAGE\ndestination:/a\n\nhello\0") << QByteArray("MESSAGE")
                               << "destination"
                               << "/a" << QByteArray("hello") << 0;
        // The leading LF, the leading CRLF and the LF after the NUL count one each, which gives 3.
        QTest::newRow("heart-beats around a frame")
            << raw("\n\r\nSUBSCRIBE\nid:1\n\n\0\n") << QByteArray("SUBSCRIBE") << "id"
            << "1" << QByteArray() << 3;
        QTest::newRow("content-length keeps NUL in body")
            << raw("SEND\ncontent-length:3\n\na\0b\0") << QByteArray("SEND") << "content-length"
            << "3" << raw("a\0b") << 0;
        QTest::newRow("escapes decoded")
            << raw("SEND\nk\\cx:a\\nb\\\\\n\n\0") << QByteArray("SEND") << "k:x"
            << "a\nb\\" << QByteArray() << 0;
        // Here \c stays two characters, where the SEND row above turns it into a colon.
        QTest::newRow("CONNECT headers are not unescaped")
            << raw("CONNECT\nuserId:a\\cb\n\n\0") << QByteArray("CONNECT") << "userId"
            << "a\\cb" << QByteArray() << 0;
        QTest::newRow("CRLF lines")
            << raw("SEND\r\ndestination:/x\r\n\r\nbody\0") << QByteArray("SEND") << "destination"
            << "/x" << QByteArray("body") << 0;
        // The blank line is CRLF though the header line before it ended in LF, so searching for LF
        // LF or CRLF CRLF would miss the end of the headers.
        QTest::newRow("headers ended by LF then CRLF")
            << raw("SEND\nk:v\n\r\nb\0") << QByteArray("SEND") << "k"
            << "v" << QByteArray("b") << 0;
        QTest::newRow("first repeated header wins")
            << raw("MESSAGE\nfoo:1\nfoo:2\n\n\0") << QByteArray("MESSAGE") << "foo"
            << "1" << QByteArray() << 0;
    }

    void parsesFrames() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, command);
        QFETCH(QString, header);
        QFETCH(QString, value);
        QFETCH(QByteArray, body);
        QFETCH(int, heartBeats);
        for (bool byteByByte : {false, true}) {
            const Parsed p = parse(input, byteByByte);
            QVERIFY(!p.error);
            QCOMPARE(p.frames.size(), 1);
            QCOMPARE(p.frames[0].command, command);
            QCOMPARE(p.frames[0].header(header), value);
            QCOMPARE(p.frames[0].body, body);
            QCOMPARE(p.heartBeats, heartBeats);
        }
    }

    void rejectsMalformed_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("undefined escape") << raw("SEND\nk:a\\tb\n\n\0");
        QTest::newRow("header without colon") << raw("SEND\nnocolon\n\n\0");
        QTest::newRow("body longer than content-length") << raw("SEND\ncontent-length:1\n\nab\0");
        QTest::newRow("bad content-length") << raw("SEND\ncontent-length:x\n\n\0");
        QTest::newRow("signed content-length") << raw("SEND\ncontent-length:+1\n\nx\0");
        // Adding a header size to 2147483647 overflows a 32-bit signed int. Only one body byte
        // follows, so the error must come from the declared length and not from waiting for the
        // rest.
        QTest::newRow("content-length near 2^31")
            << raw("CONNECT\naccept-version:1.2\ncontent-length:2147483647\n\nx");
        QTest::newRow("content-length beyond 64 bits")
            << raw("SEND\ncontent-length:99999999999999999999\n\nx");
        QTest::newRow("declared length over the frame cap")
            << raw("SEND\ncontent-length:1048576\n\nx");
        // No NUL is sent, and the 6 bytes before the fill take the input past kMaxFrameBytes, so
        // size alone must raise the error.
        QTest::newRow("undeclared body over the frame cap")
            << raw("SEND\n\n") + QByteArray(StompParser::kMaxFrameBytes, 'x');
        QTest::newRow("header block over the frame cap")
            << raw("SEND\n") + QByteArray(StompParser::kMaxFrameBytes, 'k');
    }

    void rejectsMalformed() {
        QFETCH(QByteArray, input);
        QVERIFY(parse(input, false).error);
    }

    void serializedFrameParsesBack() {
        StompFrame f{"MESSAGE", {}, QByteArray("{\"command\":\"1\"}")};
        f.add(QStringLiteral("destination"), QStringLiteral("/user/a:b"));
        f.add(QStringLiteral("note"), QStringLiteral("line1\nline2\\"));
        // Two copies back to back show that the parser stops exactly at the end of the first,
        // since the checks read the second. The colon, line feed and backslash in the values must
        // survive the round trip.
        const Parsed p = parse(f.serialize() + f.serialize(), false);
        QCOMPARE(p.frames.size(), 2);
        QCOMPARE(p.frames[1].header(QStringLiteral("destination")), QStringLiteral("/user/a:b"));
        QCOMPARE(p.frames[1].header(QStringLiteral("note")), QStringLiteral("line1\nline2\\"));
        QCOMPARE(p.frames[1].body, f.body);
    }
};

QTEST_GUILESS_MAIN(TstStompFrame)
#include "tst_stomp_frame.moc"
