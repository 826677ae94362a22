#include "http/connection_gate.h"

#include "core/clock.h"
#include "http/json.h"

#include <QLoggingCategory>
#include <QTcpSocket>

#include <algorithm>

#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcGate, "kestrelmed.server.gate")

namespace {

constexpr qint64 kAnswerGraceMs = 5000;
constexpr qint64 kLingerMs = 5000;

QByteArray lower(QByteArray s) {
    return s.toLower();
}

// Decimal digits only; anything else (sign, blank, overflow) is not a length.
bool readLength(const QByteArray& text, qint64* out) {
    if (text.isEmpty() || text.size() > 18) return false;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}

}  // namespace

ConnectionGate::ConnectionGate(ServerClock& clock, Limits limits, QObject* parent)
    : QTcpServer(parent), m_clock(clock), m_limits(std::move(limits)) {
    m_sweepTimer.setInterval(1000);
    connect(&m_sweepTimer, &QTimer::timeout, this, &ConnectionGate::sweep);
    connect(&clock, &ServerClock::shifted, this, &ConnectionGate::sweep, Qt::QueuedConnection);
    m_sweepTimer.start();
}

ConnectionGate::~ConnectionGate() = default;

int ConnectionGate::openConnections() {
    prune();
    return int(m_watched.size());
}

void ConnectionGate::prune() {
    m_watched.erase(std::remove_if(m_watched.begin(), m_watched.end(),
                                   [](const auto& w) {
                                       return !w->socket || w->socket->state() ==
                                                                QAbstractSocket::UnconnectedState;
                                   }),
                    m_watched.end());
}

bool ConnectionGate::isWebSocket(const Watch& w) const {
    return w.webSocket;
}

void ConnectionGate::handedOver(const QHostAddress& peer, quint16 peerPort) {
    for (const auto& w : m_watched)
        if (w->upgrading && w->peerPort == peerPort && w->peer.isEqual(peer)) w->webSocket = true;
}

void ConnectionGate::setAdmitted(const QHostAddress& peer, quint16 peerPort, bool admitted) {
    for (const auto& w : m_watched)
        if (w->webSocket && w->peerPort == peerPort && w->peer.isEqual(peer))
            w->admitted = admitted;
}

bool ConnectionGate::makeRoomForSocket(const Watch* upgrading) {
    prune();
    int sockets = 0;
    Watch* oldest = nullptr;
    for (const auto& w : m_watched) {
        if (w.get() == upgrading || w->refused || !w->peer.isEqual(upgrading->peer)) continue;
        if (!w->upgrading && !w->webSocket) continue;
        ++sockets;
        if (!w->admitted && (!oldest || w->order < oldest->order)) oldest = w.get();
    }
    if (sockets < m_limits.maxSocketsPerAddress) return true;
    // Sockets that never signed in give way; signed-in ones are a real client's, and each
    // device keeps only a few of those anyway.
    if (!oldest) return false;
    qCDebug(lcGate) << "socket limit: closing the oldest socket not signed in";
    oldest->socket->abort();
    prune();
    return true;
}

bool ConnectionGate::makeRoom(const QHostAddress& peer) {
    prune();
    const auto fromPeer = [&](const auto& w) { return w->peer.isEqual(peer); };
    const bool peerFull =
        std::count_if(m_watched.begin(), m_watched.end(), fromPeer) >= m_limits.maxPerAddress;
    const bool allFull = int(m_watched.size()) >= m_limits.maxTotal;
    if (!peerFull && !allFull) return true;
    // The HTTP connection heard from least recently gives way: a crowd of idle sockets
    // cannot lock out a client that has something to ask.
    Watch* oldest = nullptr;
    for (const auto& w : m_watched) {
        if (isWebSocket(*w) || (peerFull && !fromPeer(w))) continue;
        if (!oldest || w->lastActiveMs < oldest->lastActiveMs) oldest = w.get();
    }
    if (!oldest) return false;
    qCDebug(lcGate) << "connection limit: closing the longest idle connection";
    oldest->socket->abort();
    prune();
    return true;
}

void ConnectionGate::incomingConnection(qintptr handle) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    if (!makeRoom(socket->peerAddress())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto watch = std::make_unique<Watch>();
    Watch* w = watch.get();
    w->socket = socket;
    w->peer = socket->peerAddress();
    w->peerPort = socket->peerPort();
    w->lastActiveMs = m_clock.nowMs();
    w->order = ++m_accepted;
    m_watched.push_back(std::move(watch));
    // Connected before QHttpServer's own handler, so each read is seen here first.
    connect(socket, &QTcpSocket::readyRead, this, [this, w] { onReadable(w); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, w] {
        w->lastActiveMs = m_clock.nowMs();
        w->answering = QDeadlineTimer(0);
    });
    addPendingConnection(socket);
}

void ConnectionGate::onReadable(Watch* w) {
    QTcpSocket* socket = w->socket;
    if (!socket) return;
    w->lastActiveMs = m_clock.nowMs();
    if (w->refused) {
        // QHttpServer reads inside a transaction that keeps every byte; end it and drop them.
        if (socket->isTransactionStarted()) socket->commitTransaction();
        socket->readAll();
        return;
    }
    if (w->upgrading) return;
    // QHttpServer has parsed every byte before these new ones, yet its transaction would keep
    // them all until the request ends: a 50 MB upload was held twice. Nothing rolls a plain
    // request back, so within a body what was read can go.
    if (w->bodyLeft > 0 && socket->isTransactionStarted()) socket->commitTransaction();

    // Only the bytes not yet read: QHttpServer takes everything on each read.
    const QByteArray bytes = socket->peek(socket->bytesAvailable());
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (w->bodyLeft > 0) {
            const qint64 take = std::min<qint64>(w->bodyLeft, bytes.size() - i);
            w->bodyLeft -= take;
            i += qsizetype(take);
            if (w->bodyLeft == 0) w->answering.setRemainingTime(kAnswerGraceMs);
            continue;
        }
        if (w->headStartedMs < 0) {
            // Blank lines between requests are allowed and start nothing.
            if (bytes[i] == '\r' || bytes[i] == '\n') {
                ++i;
                continue;
            }
            w->headStartedMs = m_clock.nowMs();
        }
        const qsizetype before = w->head.size();
        const qsizetype room = qsizetype(m_limits.maxHeadBytes) - before;
        const qsizetype take = std::min<qsizetype>(room + 4, bytes.size() - i);
        w->head.append(bytes.constData() + i, take);
        const qsizetype end = w->head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
        if (end < 0) {
            if (w->head.size() > m_limits.maxHeadBytes)
                return refuse(w, 431, "Request Header Fields Too Large",
                              QStringLiteral("请求头过大"));
            i += take;
            continue;
        }
        const qsizetype headLength = end + 4;
        i += headLength - before;
        const QByteArray head = w->head.left(headLength);
        w->head.clear();
        w->headStartedMs = -1;
        if (!onHead(w, head) || w->upgrading) return;
    }
}

bool ConnectionGate::onHead(Watch* w, const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3) {
        refuse(w, 400, "Bad Request", QStringLiteral("请求格式错误"));
        return false;
    }
    QByteArray path = requestLine[1];
    if (const qsizetype q = path.indexOf('?'); q >= 0) path.truncate(q);

    qint64 length = 0;
    bool hasLength = false;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QByteArray& line = lines[n];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = lower(line.left(colon).trimmed());
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            qint64 v = 0;
            if (!readLength(value, &v) || (hasLength && v != length)) {
                refuse(w, 400, "Bad Request", QStringLiteral("Content-Length无效"));
                return false;
            }
            length = v;
            hasLength = true;
        } else if (name == "transfer-encoding" && lower(value) != "identity") {
            // A chunked body's size is known only once it is all read.
            refuse(w, 411, "Length Required", QStringLiteral("请求须注明Content-Length"));
            return false;
        } else if (name == "upgrade" && lower(value) == "websocket") {
            w->upgrading = true;
        }
    }
    if (w->upgrading) {
        if (makeRoomForSocket(w)) return true;
        w->upgrading = false;
        refuse(w, 503, "Service Unavailable", QStringLiteral("连接过多，请稍后再试"));
        return false;
    }
    const qint64 limit = m_limits.maxBodyBytes ? m_limits.maxBodyBytes(path) : 0;
    if (length > limit) {
        refuse(
            w, 413, "Payload Too Large",
            QStringLiteral("请求内容不能超过%1MB").arg(double(limit) / (1024 * 1024), 0, 'f', 0));
        return false;
    }
    w->bodyLeft = length;
    if (length == 0) w->answering.setRemainingTime(kAnswerGraceMs);
    return true;
}

void ConnectionGate::refuse(Watch* w, int status, const QByteArray& reason, const QString& msg) {
    QTcpSocket* socket = w->socket;
    w->refused = true;
    if (socket->isTransactionStarted()) socket->commitTransaction();
    socket->readAll();

    Json envelope;
    envelope["code"] = status;
    envelope["msg"] = utf8(msg);
    envelope["data"] = nullptr;
    const QByteArray body = QByteArray::fromStdString(envelope.dump());
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    answer += "Content-Type: application/json;charset=UTF-8\r\n";
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    answer += "X-Content-Type-Options: nosniff\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += body;
    socket->write(answer);
    // Closing outright would make the peer's kernel answer its unsent body with a reset, which
    // can destroy the answer before it is read. Instead: stop sending once the answer is out,
    // drop what still arrives, and close when the peer does or after a few seconds.
    w->lingering = QDeadlineTimer(kLingerMs);
    connect(socket, &QTcpSocket::bytesWritten, this, [socket] {
        if (socket->bytesToWrite() == 0 && socket->socketDescriptor() != -1)
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    });
}

void ConnectionGate::sweep() {
    prune();
    const qint64 now = m_clock.nowMs();
    std::vector<QPointer<QTcpSocket>> stale;
    for (const auto& w : m_watched) {
        if (w->refused) {
            if (w->lingering.hasExpired()) stale.push_back(w->socket);
            continue;
        }
        if (isWebSocket(*w) || !w->answering.hasExpired()) continue;
        const bool idle = now - w->lastActiveMs > m_limits.idleMs;
        const bool slowHead = w->headStartedMs >= 0 && now - w->headStartedMs > m_limits.headMs;
        if (idle || slowHead) stale.push_back(w->socket);
    }
    for (const auto& socket : stale)
        if (socket) socket->abort();
    prune();
}
