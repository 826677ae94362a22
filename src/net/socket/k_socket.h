#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "net/socket/socket_cmd.h"
#include "net/socket/stomp_client.h"

// The session's real-time channel: one STOMP session to the platform, subscribed to this
// device's notices, turning each notice into a SocketCmd. It lives with the session: when
// the session ends (sign-out, another user) every client it started is stopped.
class KSocket : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)

public:
    static const QString kNoticeDestination;

    static KSocket& instance();
    explicit KSocket(QObject* parent = nullptr);

    // "ospreydesk_" + the session's user id + "_" + device id.
    static QString currentIdentity();

    // Connects a new client for the session's user on this device; its commands arrive as
    // commandReceived. An earlier client of the same session is not deactivated, but it is
    // cut off: nothing it receives is reported any more.
    void init();
    // Stops every client this object started (closing the sockets, no more reconnection).
    void deactivate();

    bool isConnected() const;
    QString identity() const { return m_identity; }
    StompClient* client() const { return m_client; }

    // Applies to clients created by later init() calls; tests shorten the delays.
    void setTimings(const StompTimings& timings) { m_timings = timings; }

signals:
    void commandReceived(SocketCmd cmd);
    void connectedChanged();

private:
    void onConnected(StompClient* client);
    void onFrame(StompClient* client, const StompFrame& frame);

    StompTimings m_timings;
    QString m_identity;
    QPointer<StompClient> m_client;
    QList<QPointer<StompClient>> m_earlier;
};
