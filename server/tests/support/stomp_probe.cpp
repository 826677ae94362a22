/*
 * Drives one STOMP session from a test that reads it step by step. Incoming socket messages pass
 * through onBytes and the decoder into a queue, and next takes frames from its front. connectAs
 * and subscribe send a frame and treat the next queued one as the answer, so frames received
 * earlier have to be taken first.
 */
#include "stomp_probe.h"

#include <QNetworkRequest>
#include <QTest>
#include "test_timing.h"

StompProbe::StompProbe(QString url) : m_url(std::move(url)) {
    connect(&m_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& text) { onBytes(text.toUtf8()); });
    connect(&m_socket, &QWebSocket::binaryMessageReceived, this, &StompProbe::onBytes);
}

bool StompProbe::open(const QString& handshakeToken) {
    bool failed = false;
    // The lambda refers to the local flag, so this connection has to be cut before the function
    // returns.
    const auto watch =
        connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                [&failed] { failed = true; });
    QNetworkRequest request{QUrl(m_url)};
    if (!handshakeToken.isEmpty()) request.setRawHeader("Authorization", handshakeToken.toUtf8());
    m_socket.open(request);
    // A refused upgrade ends the wait at once rather than after the whole time-out.
    (void)QTest::qWaitFor([&] { return failed || isOpen(); }, scaledMs(5000));
    disconnect(watch);
    return isOpen();
}

// One message may complete several frames or none, hence the loop until the decoder yields neither
// a frame nor a heart-beat. Heart-beats are only counted, so next never returns one.
void StompProbe::onBytes(const QByteArray& bytes) {
    m_decoder.feed(bytes);
    for (;;) {
        StompFrame frame;
        QString error;
        const auto r = m_decoder.next(&frame, &error);
        if (r == StompDecoder::Result::heartBeat) {
            ++m_heartBeats;
            continue;
        }
        if (r != StompDecoder::Result::frame) return;
        m_frames.append(frame);
    }
}

std::optional<StompFrame> StompProbe::next(int timeoutMs) {
    (void)QTest::qWaitFor([this] { return !m_frames.isEmpty() || !isOpen(); }, timeoutMs);
    // Frames queued before a close are still handed out; nullopt means the queue stayed empty
    // until the close or the time-out.
    if (m_frames.isEmpty()) return std::nullopt;
    return m_frames.takeFirst();
}

std::optional<StompFrame> StompProbe::connectAs(const QString& identity, const QString& token,
                                                const QString& heartBeat) {
    StompFrame f{"CONNECT", {}, {}};
    f.addHeader(QStringLiteral("accept-version"), QStringLiteral("1.2,1.1"));
    f.addHeader(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    f.addHeader(QStringLiteral("heart-beat"), heartBeat);
    f.addHeader(QStringLiteral("userId"), identity);
    if (!token.isEmpty()) f.addHeader(QStringLiteral("Authorization"), token);
    sendFrame(f);
    return next();
}

bool StompProbe::subscribe(const QString& id) {
    StompFrame f{"SUBSCRIBE", {}, {}};
    f.addHeader(QStringLiteral("id"), id);
    f.addHeader(QStringLiteral("destination"),
                QStringLiteral("/user/exchange/stompUser/stompUserNotice"));
    // Numbering starts at r-1 and rises with each call, so a receipt for an earlier subscription
    // cannot pass for this one.
    const QString receipt = QStringLiteral("r-%1").arg(++m_receipts);
    f.addHeader(QStringLiteral("receipt"), receipt);
    sendFrame(f);
    const auto answer = next();
    return answer && answer->command == "RECEIPT" &&
           answer->header(QStringLiteral("receipt-id")) == receipt;
}

void StompProbe::sendRaw(const QByteArray& bytes) {
    m_socket.sendTextMessage(QString::fromUtf8(bytes));
}

bool StompProbe::waitClosed(int timeoutMs) {
    return QTest::qWaitFor([this] { return !isOpen(); }, timeoutMs);
}
