/*
 * Checks the STOMP frame code from both ends: wire bytes into frames, frames into wire bytes, and
 * the output of one read by the other. Decoded frames are flattened into strings, so table rows
 * can state the expected outcome as plain text and a mismatch is readable in the log. One decoding
 * table varies how a single input is cut, the other feeds chosen messages in order, and both use
 * small caps to hit the limits at exact byte counts. The remaining tests cover bulk input,
 * clearing and repeated headers.
 */
#include "stomp/stomp_frame.h"

#include <QTest>

namespace {
// Takes the size from the literal, so NULs inside it are kept. The terminator the language adds is
// not counted, which is why frames below spell out their own \0.
QByteArray operator""_b(const char* text, size_t size) {
    return QByteArray(text, qsizetype(size));
}

constexpr qsizetype kMiB = 1024 * 1024;

// "COMMAND|name=value|...|body", with NUL, CR and LF made visible.
QString visible(const QByteArray& bytes) {
    QString s = QString::fromUtf8(bytes);
    s.replace(QChar(u'\0'), QStringLiteral("<NUL>"));
    s.replace(u'\r', QStringLiteral("<CR>"));
    s.replace(u'\n', QStringLiteral("<LF>"));
    return s;
}
// The body part is added even when empty, so a frame without a body ends in a bar, as in
// SEND|k=v|.
QString summary(const StompFrame& f) {
    QStringList parts{QString::fromLatin1(f.command)};
    for (const auto& [k, v] : f.headers) parts << visible(k.toUtf8()) + u'=' + visible(v.toUtf8());
    parts << visible(f.body);
    return parts.join(u'|');
}

// One line per outcome, so a failing comparison shows how the input was cut.
QString outcome(int cut, const QStringList& frames, int heartBeats, int errors, bool pending) {
    return QStringLiteral("cut %1: %2; %3 heart-beats, %4 errors%5")
        .arg(cut)
        .arg(frames.join(QStringLiteral(" / ")))
        .arg(heartBeats)
        .arg(errors)
        .arg(pending ? QStringLiteral(", pending") : QString());
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot named like a test plus _data fills the
// table whose rows that test is run with.
class TestStompFrame : public QObject {
    Q_OBJECT

private slots:
    // Each input is read whole, a byte at a time and three bytes at a time, with the same result.
    void decode_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("frameCap");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<int>("heartBeats");
        QTest::addColumn<int>("errors");
        QTest::addColumn<bool>("pending");

        // The cap column is an int, and streamed values must have exactly the column's type.
        const int mib = int(kMiB);
        QTest::newRow("plain") << "MESSAGE\ndestination:/a\n\nhello\0"_b << mib
                               << QStringList{"MESSAGE|destination=/a|hello"} << 0 << 0 << false;
        // The value holds two backslashes followed by c. They must give a backslash and a plain c;
        // reading the second backslash together with the c would wrongly give a colon.
        QTest::newRow("escaped headers")
            << "MESSAGE\nsubscription:sub-0\nk\\cey:a\\nb\\\\c\\rd\n\nhello\0"_b << mib
            << QStringList{"MESSAGE|subscription=sub-0|k:ey=a<LF>b\\c<CR>d|hello"} << 0 << 0
            << false;
        // The value ends in an escaped backslash, which is valid, unlike the single one in the
        // trailing backslash row.
        QTest::newRow("escapes in a name and a value")
            << "SEND\nk\\cx:a\\nb\\\\\n\n\0"_b << mib << QStringList{"SEND|k:x=a<LF>b\\|"} << 0 << 0
            << false;
        // The backslash and c stay as they are, and the second colon belongs to the value, as only
        // the first one splits the line.
        QTest::newRow("CONNECTED is not unescaped")
            << "CONNECTED\nversion:1.2\nserver:a\\cb:c\n\n\0"_b << mib
            << QStringList{"CONNECTED|version=1.2|server=a\\cb:c|"} << 0 << 0 << false;
        QTest::newRow("CONNECT is not unescaped")
            << "CONNECT\nuserId:a\\cb\n\n\0"_b << mib << QStringList{"CONNECT|userId=a\\cb|"} << 0
            << 0 << false;
        // Only 1.1 and later peers send STOMP, and they escape.
        QTest::newRow("STOMP is unescaped") << "STOMP\nlogin:a\\cb\n\n\0"_b << mib
                                            << QStringList{"STOMP|login=a:b|"} << 0 << 0 << false;
        // Five bytes are taken by count, so the two NULs among them are data and only the third
        // ends the frame.
        QTest::newRow("content-length keeps NULs in the body")
            << "MESSAGE\ncontent-length:5\n\na\0b\0c\0"_b << mib
            << QStringList{"MESSAGE|content-length=5|a<NUL>b<NUL>c"} << 0 << 0 << false;
        QTest::newRow("content-length keeps a NUL in a short body")
            << "SEND\ncontent-length:3\n\na\0b\0"_b << mib
            << QStringList{"SEND|content-length=3|a<NUL>b"} << 0 << 0 << false;
        // Four heart-beats: an LF and a CRLF before the first frame, one LF between the frames and
        // one after the second. The line ends inside the frames are not counted.
        QTest::newRow("several frames and EOLs in one message")
            << "\n\r\nRECEIPT\nreceipt-id:r1\n\n\0\nMESSAGE\r\nk:v\r\n\r\nx\0\n"_b << mib
            << QStringList{"RECEIPT|receipt-id=r1|", "MESSAGE|k=v|x"} << 4 << 0 << false;
        QTest::newRow("heart-beats around a frame")
            << "\n\r\nSUBSCRIBE\nid:1\n\n\0\n"_b << mib << QStringList{"SUBSCRIBE|id=1|"} << 3 << 0
            << false;
        QTest::newRow("CRLF lines") << "SEND\r\ndestination:/x\r\n\r\nbody\0"_b << mib
                                    << QStringList{"SEND|destination=/x|body"} << 0 << 0 << false;
        // Here the blank line is a CRLF after a line ended by a bare LF, so the two styles meet at
        // the point where the head ends.
        QTest::newRow("headers ended by LF then CRLF, no body")
            << "RECEIPT\nreceipt-id:1\n\r\n\0"_b << mib << QStringList{"RECEIPT|receipt-id=1|"} << 0
            << 0 << false;
        QTest::newRow("headers ended by LF then CRLF, a body")
            << "SEND\nk:v\n\r\nb\0"_b << mib << QStringList{"SEND|k=v|b"} << 0 << 0 << false;
        QTest::newRow("a repeated header is kept in wire order")
            << "MESSAGE\nfoo:1\nfoo:2\n\n\0"_b << mib << QStringList{"MESSAGE|foo=1|foo=2|"} << 0
            << 0 << false;
        QTest::newRow("incomplete frame waits")
            << "MESSAGE\nk:v\n\nabc"_b << mib << QStringList{} << 0 << 0 << true;
        // Four of nine declared bytes have come. The NUL among them must not end the frame, so it
        // stays pending without an error.
        QTest::newRow("incomplete content-length body waits")
            << "MESSAGE\ncontent-length:9\n\nab\0c"_b << mib << QStringList{} << 0 << 0 << true;

        // From here to the rows on the cap, the input is refused. One error is expected for each
        // bad frame, and nothing may stay pending, as the refused bytes are dropped.
        QTest::newRow("undefined escape")
            << "MESSAGE\nk:\\t\n\nx\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("undefined escape inside a value")
            << "SEND\nk:a\\tb\n\n\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("trailing backslash")
            << "MESSAGE\nk:v\\\n\n\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("header without colon")
            << "SEND\nnocolon\n\n\0"_b << mib << QStringList{} << 0 << 1 << false;
        // The refused frame is dropped through its NUL and no further, so the frame right behind
        // it is still read.
        QTest::newRow("header without colon, next frame still read")
            << "MESSAGE\nnocolon\n\nx\0RECEIPT\nreceipt-id:2\n\n\0"_b << mib
            << QStringList{"RECEIPT|receipt-id=2|"} << 0 << 1 << false;
        QTest::newRow("empty header name")
            << "MESSAGE\n:v\n\n\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("not a command")
            << "hello world\n\n\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("lower-case command")
            << "send\n\n\0"_b << mib << QStringList{} << 0 << 1 << false;
        // With a length of 2 the byte after the body is c where the NUL should be. Fed bytewise,
        // the error comes before the real NUL arrives, which then has to be swallowed silently.
        QTest::newRow("body longer than content-length")
            << "MESSAGE\ncontent-length:2\n\nabc\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("body one byte longer than content-length")
            << "SEND\ncontent-length:1\n\nab\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("content-length not a number")
            << "MESSAGE\ncontent-length:x\n\nabc\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("content-length not a number, no body")
            << "SEND\ncontent-length:x\n\n\0"_b << mib << QStringList{} << 0 << 1 << false;
        // The parser takes digits alone, so a minus, a plus or a blank makes the whole length
        // invalid in this row and the next two.
        QTest::newRow("negative content-length")
            << "MESSAGE\ncontent-length:-1\n\n\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("signed content-length")
            << "SEND\ncontent-length:+1\n\nx\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("content-length with a blank")
            << "MESSAGE\ncontent-length: 1\n\nx\0"_b << mib << QStringList{} << 0 << 1 << false;
        // The NUL comes before any blank line, so the head can never be completed.
        QTest::newRow("NUL inside the headers")
            << "MESSAGE\nk:v\0"_b << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("NUL alone") << "\0"_b << mib << QStringList{} << 0 << 1 << false;
        // The length is far over the 1 MiB cap, so the frame is refused as soon as its head is
        // complete. The x after it is skipped, which leaves one error and nothing pending.
        QTest::newRow("content-length near 2^31") << "MESSAGE\ncontent-length:2147483647\n\nx"_b
                                                  << mib << QStringList{} << 0 << 1 << false;
        QTest::newRow("content-length near 2^31 on CONNECT")
            << "CONNECT\naccept-version:1.2\ncontent-length:2147483647\n\nx"_b << mib
            << QStringList{} << 0 << 1 << false;
        // Twenty digits are more than the eighteen the parser accepts, so this is refused as an
        // invalid length and not by the cap.
        QTest::newRow("content-length beyond 64 bits")
            << "MESSAGE\ncontent-length:99999999999999999999\n\nx"_b << mib << QStringList{} << 0
            << 1 << false;
        // The length equals the 1 MiB cap, so the body alone would fit; the head and the NUL take
        // the frame over it.
        QTest::newRow("declared length puts the frame over the cap")
            << "MESSAGE\ncontent-length:1048576\n\nx"_b << mib << QStringList{} << 0 << 1 << false;

        // The cap counts a frame from its command to its NUL, however it arrives.
        QTest::newRow("undeclared frame of exactly the cap")
            << "SEND\n\nxxxxxxxxx\0"_b << 16 << QStringList{"SEND|xxxxxxxxx"} << 0 << 0 << false;
        // The head takes 6 bytes, the body 10 and the NUL 1, which makes 17 against a cap of 16.
        // Read whole, it fails once the NUL is found; bytewise, it already fails with 16 bytes
        // held and no NUL among them.
        QTest::newRow("undeclared frame one byte over the cap")
            << "SEND\n\nxxxxxxxxxx\0"_b << 16 << QStringList{} << 0 << 1 << false;
        // The head takes 23 bytes, the body 2 and the NUL 1, so the frame is exactly 26 bytes
        // long.
        QTest::newRow("declared frame of exactly the cap")
            << "SEND\ncontent-length:2\n\nab\0"_b << 26 << QStringList{"SEND|content-length=2|ab"}
            << 0 << 0 << false;
        QTest::newRow("declared frame one byte over the cap")
            << "SEND\ncontent-length:2\n\nab\0"_b << 25 << QStringList{} << 0 << 1 << false;
        // Ten bytes of head and the NUL make 11, so even a frame without a body needs room for its
        // terminator.
        QTest::newRow("header block of exactly the cap")
            << "SEND\nk:v\n\n\0"_b << 11 << QStringList{"SEND|k=v|"} << 0 << 0 << false;
        QTest::newRow("header block one byte over the cap")
            << "SEND\nk:v\n\n\0"_b << 10 << QStringList{} << 0 << 1 << false;
        // The error comes when the cap is reached, not when the frame ends. The x bytes that
        // follow must not raise a second one.
        QTest::newRow("undeclared body over the cap, NUL still to come")
            << "SEND\n\n"_b + QByteArray(64, 'x') << 64 << QStringList{} << 0 << 1 << false;
        QTest::newRow("undeclared body over the cap, no headers")
            << "MESSAGE\n\n"_b + QByteArray(65, 'x') << 64 << QStringList{} << 0 << 1 << false;
        QTest::newRow("header block over the cap")
            << "SEND\n"_b + QByteArray(64, 'k') << 64 << QStringList{} << 0 << 1 << false;
    }

    void decode() {
        QFETCH(QByteArray, input);
        QFETCH(int, frameCap);
        QFETCH(QStringList, frames);
        QFETCH(int, heartBeats);
        QFETCH(int, errors);
        QFETCH(bool, pending);
        // The first cut is the whole input. Cuts of 1 and 3 put feed borders inside line ends,
        // escapes and lengths, which exercises the resumed searches.
        for (const int cut : {int(input.size()), 1, 3}) {
            // The buffer cap is far above these inputs, so errors here come from the frame itself
            // and never from overflow.
            StompDecoder decoder({.maxFrameBytes = frameCap, .maxBufferedBytes = 8 * kMiB});
            StompDecoded all;
            for (qsizetype i = 0; i < input.size(); i += cut) {
                const StompDecoded part = decodeStomp(decoder, input.mid(i, cut));
                all.frames += part.frames;
                all.heartBeats += part.heartBeats;
                all.errors += part.errors;
            }
            QStringList read;
            for (const auto& f : std::as_const(all.frames)) read << summary(f);
            // All results are compared as one string, so a failure shows the cut, frames, counts
            // and pending state together.
            QCOMPARE(
                outcome(cut, read, all.heartBeats, int(all.errors.size()), decoder.pending() > 0),
                outcome(cut, frames, heartBeats, errors, pending));
        }
    }

    // Input whose cut into messages matters: what is dropped, and where reading picks up again.
    void messages_data() {
        QTest::addColumn<QByteArrayList>("messages");
        QTest::addColumn<int>("bufferCap");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<int>("errors");

        const QByteArray small = "SEND\nk:v\n\n\0"_b;  // 11 bytes
        const QByteArray six = small.repeated(6);
        const QByteArray receipt = "RECEIPT\nreceipt-id:1\n\n\0"_b;
        // The first message is 76 bytes against a frame cap of 64 and has no NUL. The second one
        // looks like a frame, but its NUL is the one that ends the refused frame, so reading
        // resumes at the receipt.
        QTest::newRow("rest of an oversized frame is not read as a frame")
            << QByteArrayList{"SEND\n\n"_b + QByteArray(70, 'x'), "MESSAGE\nk:v\n\ninjected\0"_b,
                              receipt}
            << 1024 << QStringList{"RECEIPT|receipt-id=1|"} << 1;
        // The declared 100 bytes alone exceed the frame cap, so the refusal comes with the head,
        // and the next message is dropped as its rest.
        QTest::newRow("rest of an over-declared frame is not read as a frame")
            << QByteArrayList{"SEND\ncontent-length:100\n\nabc"_b, "MESSAGE\nk:v\n\nx\0"_b, receipt}
            << 1024 << QStringList{"RECEIPT|receipt-id=1|"} << 1;
        // Six frames of 11 bytes fill the cap of 66 exactly. The receipt fits afterwards only
        // because the bytes already read are removed before the size is checked.
        QTest::newRow("whole frames up to the buffer cap")
            << QByteArrayList{six, receipt} << 66
            << QStringList(6, "SEND|k=v|") + QStringList{"RECEIPT|receipt-id=1|"} << 0;
        // 66 bytes against 65 lose all six frames with a single error. The dropped input ended on
        // a NUL, so the receipt is taken as a new frame.
        QTest::newRow("whole frames one byte over the buffer cap")
            << QByteArrayList{six, receipt} << 65 << QStringList{"RECEIPT|receipt-id=1|"} << 1;
        // The line ends after the last NUL are passed over when deciding whether a frame was cut,
        // so the receipt is not skipped.
        QTest::newRow("over the buffer cap, ending in EOLs after a NUL")
            << QByteArrayList{six + "\n\r\n"_b, receipt} << 65
            << QStringList{"RECEIPT|receipt-id=1|"} << 1;
        // Behind its final LF the dropped input ends in a 1, not a NUL, so a frame is open and the
        // next message is discarded through its NUL.
        QTest::newRow("over the buffer cap inside a frame: its rest is not read as a frame")
            << QByteArrayList{six + "SEND\n\nline 1\n"_b, "MESSAGE\nk:v\n\ninjected\0"_b, receipt}
            << 65 << QStringList{"RECEIPT|receipt-id=1|"} << 1;
        // Nine bytes are held and 60 line ends arrive, 69 against 65. The message itself has no
        // other byte to judge by; the held bytes show that a frame is open, so def and its NUL are
        // dropped too.
        QTest::newRow("over the buffer cap in line ends inside a held frame")
            << QByteArrayList{"SEND\n\nabc"_b, QByteArray(60, '\n'), "def\0"_b, receipt} << 65
            << QStringList{"RECEIPT|receipt-id=1|"} << 1;
    }

    void messages() {
        QFETCH(QByteArrayList, messages);
        QFETCH(int, bufferCap);
        StompDecoder decoder({.maxFrameBytes = 64, .maxBufferedBytes = bufferCap});
        QStringList frames;
        int errors = 0;
        for (const QByteArray& message : std::as_const(messages)) {
            const StompDecoded out = decodeStomp(decoder, message);
            for (const auto& f : out.frames) frames << summary(f);
            errors += int(out.errors.size());
            // Checked after every message, so the cap on held bytes is shown to hold throughout
            // and not just at the end.
            QVERIFY(decoder.pending() <= bufferCap);
        }
        QTEST(frames, "frames");
        QTEST(errors, "errors");
    }

    // A message of many frames, and a large frame fed a few bytes at a time, are read whole.
    void batchedAndTrickledInput() {
        StompDecoder decoder({.maxFrameBytes = kMiB, .maxBufferedBytes = 8 * kMiB});
        QByteArray batch;
        // 15 bytes a round make about 1.5 MB, below the buffer cap, while the frame cap applies to
        // each frame singly. The LF after each NUL is the heart-beat counted below.
        for (int i = 0; i < 100000; ++i) batch += "MESSAGE\nk:v\n\n\0\n"_b;
        const auto many = decodeStomp(decoder, batch);
        QCOMPARE(many.frames.size(), 100000);
        QCOMPARE(many.heartBeats, 100000);
        QCOMPARE(decoder.pending(), 0);

        // Leaving 64 bytes free makes room for the 13 bytes of head and the NUL under the 1 MiB
        // frame cap.
        const QByteArray body(kMiB - 64, 'b');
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
        // Without this count the test would pass even if no frame ever came out, as the body is
        // compared only when one does.
        QCOMPARE(frames, 1);
    }

    // A new connection starts clean: no partial frame, no refused frame still being skipped.
    void clearForgetsTheStream() {
        StompDecoder decoder({.maxFrameBytes = 64, .maxBufferedBytes = 1024});
        // Leaves the decoder waiting for the NUL of a refused frame. Without clear, the receipt
        // below would be swallowed as the rest of it.
        QCOMPARE(decodeStomp(decoder, "SEND\n\n"_b + QByteArray(70, 'x')).errors.size(), 1);
        decoder.clear();
        const auto after = decodeStomp(decoder, "RECEIPT\n\n\0"_b);
        QCOMPARE(after.frames.size(), 1);

        // Stops in the middle of a header line, so clear also has to drop held bytes; otherwise
        // RECEIPT would be read as that header's value.
        QVERIFY(decodeStomp(decoder, "SEND\nk:"_b).frames.isEmpty());
        decoder.clear();
        QCOMPARE(decoder.pending(), 0);
        QCOMPARE(decodeStomp(decoder, "RECEIPT\n\n\0"_b).frames.size(), 1);
    }

    void firstOfARepeatedHeaderWins() {
        const StompFrame f("MESSAGE", {{"k", "1"}, {"k", "2"}});
        QCOMPARE(f.header("k"), QStringLiteral("1"));
        QVERIFY(f.hasHeader("k"));
        // Header names are case-sensitive.
        QVERIFY(!f.hasHeader("K"));
    }

    void encode_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("wire");

        // Name and value both hold special characters, and together they use all four escapes.
        QTest::newRow("escaped header")
            << QByteArray("SUBSCRIBE") << "de:st"
            << "a:b\nc\\d\re" << QByteArray() << "SUBSCRIBE\nde\\cst:a\\cb\\nc\\\\d\\re\n\n\0"_b;
        QTest::newRow("STOMP is escaped") << QByteArray("STOMP") << "login"
                                          << "a:b" << QByteArray() << "STOMP\nlogin:a\\cb\n\n\0"_b;
        QTest::newRow("CONNECT is raw")
            << QByteArray("CONNECT") << "Authorization"
            << "Bearer a:b\\" << QByteArray() << "CONNECT\nAuthorization:Bearer a:b\\\n\n\0"_b;
        QTest::newRow("CONNECTED is raw")
            << QByteArray("CONNECTED") << "user-name"
            << "a:b\\c" << QByteArray() << "CONNECTED\nuser-name:a:b\\c\n\n\0"_b;
        // Only the line break is removed, so the text after it joins the same value:
        // xAuthorization:y stays a single header.
        QTest::newRow("CONNECT cannot be given extra headers")
            << QByteArray("CONNECT") << "userId"
            << "x\nAuthorization:y" << QByteArray() << "CONNECT\nuserId:xAuthorization:y\n\n\0"_b;
        QTest::newRow("CONNECTED cannot be given extra headers")
            << QByteArray("CONNECTED") << "user-name"
            << "x\r\nversion:1.0" << QByteArray() << "CONNECTED\nuser-name:xversion:1.0\n\n\0"_b;
        // The length is 3 because the NUL in the body counts, and it is placed after the given
        // header.
        QTest::newRow("body gets its length") << QByteArray("SEND") << "k"
                                              << "v"
                                              << "a\0b"_b
                                              << "SEND\nk:v\ncontent-length:3\n\na\0b\0"_b;
        QTest::newRow("a given length is kept") << QByteArray("ERROR") << "content-length"
                                                << "2"
                                                << "ab"_b
                                                << "ERROR\ncontent-length:2\n\nab\0"_b;
        // The characters go out as plain UTF-8 bytes, and an empty body adds no content-length.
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
        // The readable form is compared first for the sake of the failure message. The exact bytes
        // follow, as a real line feed and the text <LF> look alike in that form.
        QCOMPARE(visible(frame.encode()), visible(wire));
        QCOMPARE(frame.encode(), wire);
        // What one side writes, the other reads back; raw values lose only their line breaks.
        StompDecoder decoder({.maxFrameBytes = kMiB, .maxBufferedBytes = kMiB});
        const auto back = decodeStomp(decoder, wire);
        QCOMPARE(back.frames.size(), 1);
        QString expected = value;
        if (!StompFrame::escapesHeaders(command)) expected.remove(u'\r').remove(u'\n');
        // Looking the header up by its original name also shows that an escaped name is restored.
        QCOMPARE(back.frames[0].header(name), expected);
        QCOMPARE(back.frames[0].body, body);
    }

    void encodedFramesReadBackToBack() {
        StompFrame f("MESSAGE", {}, R"({"command":"1"})");
        f.addHeader(QStringLiteral("destination"), QStringLiteral("/user/a:b"));
        f.addHeader(QStringLiteral("note"), QStringLiteral("line1\nline2\\"));
        StompDecoder decoder({.maxFrameBytes = kMiB, .maxBufferedBytes = kMiB});
        // The second frame is found only if the first is consumed to exactly its NUL, so the
        // checks below look at the second.
        const auto out = decodeStomp(decoder, f.encode() + f.encode());
        QCOMPARE(out.frames.size(), 2);
        QCOMPARE(out.frames[1].header(QStringLiteral("destination")), QStringLiteral("/user/a:b"));
        QCOMPARE(out.frames[1].header(QStringLiteral("note")), QStringLiteral("line1\nline2\\"));
        QCOMPARE(out.frames[1].body, f.body);
    }
};

// Runs without a GUI application. The include below brings in the meta-object code that Q_OBJECT
// needs when the class is defined in a source file.
QTEST_GUILESS_MAIN(TestStompFrame)
#include "tst_stomp_frame.moc"
