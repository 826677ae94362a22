#pragma once

#include "stomp/stomp_broker.h"

#include <QList>
#include <QObject>
#include <QWebSocket>
#include <optional>
#include "test_timing.h"

// A bare STOMP client over QWebSocket that records every frame and heart-beat it receives.
class StompProbe : public QObject {
    Q_OBJECT
public:
    explicit StompProbe(QString url);

    // handshakeToken, when given, goes in the upgrade request's "Authorization" header.
    bool open(const QString& handshakeToken = {});
    // CONNECT with the identity header and, when not empty, "Authorization: <token>"; returns
    // the answer (CONNECTED or ERROR).
    std::optional<StompFrame> connectAs(const QString& identity, const QString& token,
                                        const QString& heartBeat = QStringLiteral("0,0"));
    bool subscribe(const QString& id = QStringLiteral("sub-0"));  // waits for its RECEIPT

    void sendRaw(const QByteArray& bytes);
    void sendFrame(const StompFrame& frame) { sendRaw(frame.encode()); }

    // The next frame not yet taken, waiting up to timeoutMs.
    std::optional<StompFrame> next(int timeoutMs = scaledMs(3000));
    bool waitClosed(int timeoutMs = scaledMs(3000));
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    int heartBeats() const { return m_heartBeats; }

private:
    void onBytes(const QByteArray& bytes);

    QString m_url;
    QWebSocket m_socket;
    StompDecoder m_decoder{StompBroker::kStompLimits};
    QList<StompFrame> m_frames;
    int m_heartBeats = 0;
    int m_receipts = 0;
};
