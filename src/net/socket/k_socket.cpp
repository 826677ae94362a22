#include "net/socket/k_socket.h"

#include "config/build_config.h"
#include "manager/platform_utils.h"
#include "manager/session.h"
#include "net/api/reachability.h"
#include "util/log.h"

const QString KSocket::kNoticeDestination =
    QStringLiteral("/user/exchange/stompUser/stompUserNotice");

KSocket& KSocket::instance() {
    static KSocket* socket = new KSocket;
    return *socket;
}

KSocket::KSocket(QObject* parent) : QObject(parent) {
    // The socket belongs to the session: its end stops every client, whoever else still
    // holds this object, so no notice of a signed-out user is read or reconnected for.
    connect(&Session::instance(), &Session::ended, this, &KSocket::deactivate);
}

QString KSocket::currentIdentity() {
    const auto& user = Session::instance().user();
    return QStringLiteral("ospreydesk_") + (user ? user->id : QString()) + QLatin1Char('_') +
           PlatformUtils::getDeviceId();
}

void KSocket::init() {
    m_identity = currentIdentity();
    // The identity ends in the device identifier, which stays out of logs.
    qCDebug(lcSocket).noquote() << "KSocket userId:" + (Session::instance().user()
                                                            ? Session::instance().user()->id
                                                            : QString());

    if (m_client) {
        // Kept running, but a frame for the earlier session must not reach this one.
        disconnect(m_client, nullptr, this, nullptr);
        m_earlier.append(m_client);
    }
    auto* client = new StompClient(this);
    client->setTimings(m_timings);
    m_client = client;
    connect(client, &StompClient::connected, this, [this, client] { onConnected(client); });
    connect(client, &StompClient::connectedChanged, this, &KSocket::connectedChanged);
    connect(client, &StompClient::stopped, client, &QObject::deleteLater);

    // The identity is only claimed; the token lets the platform check it belongs to this user.
    StompClient::Headers headers{{QStringLiteral("userId"), m_identity}};
    const QString token = Session::instance().token();
    if (!token.isEmpty()) headers.append({QStringLiteral("Authorization"), token});
    client->activate(QUrl(BuildConfig::instance().socketUrl()), headers, headers);
    emit connectedChanged();
}

void KSocket::deactivate() {
    // An earlier client still running would keep reconnecting with a signed-out user's token.
    for (const auto& earlier : std::as_const(m_earlier))
        if (earlier) earlier->deactivate();
    m_earlier.clear();
    if (m_client) {
        disconnect(m_client, nullptr, this, nullptr);
        m_client->deactivate();
        m_client = nullptr;
        emit connectedChanged();
    }
}

bool KSocket::isConnected() const {
    return m_client && m_client->isConnected();
}

void KSocket::onConnected(StompClient* client) {
    if (client != m_client) return;
    Reachability::instance().answered();
    qCDebug(lcSocket).noquote() << "KSocket connect success ";
    client->subscribe(kNoticeDestination,
                      [this, client](const StompFrame& frame) { onFrame(client, frame); });
}

void KSocket::onFrame(StompClient* client, const StompFrame& frame) {
    if (client != m_client) return;
    qCDebug(lcSocket).noquote() << "KSocket frame: " + QString::fromUtf8(frame.body);
    const auto parsed = SocketCmdUtil::parse(frame.body);
    if (!parsed.cmd) {
        qCDebug(lcSocket).noquote() << "KSocket error" << parsed.error;
        return;
    }
    emit commandReceived(*parsed.cmd);
}
