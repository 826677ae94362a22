/*
 * Answers HTTP requests on a loopback port from the stored answer of the matching route. A handler
 * first records the request with note(), then builds the body with reply() and sends it with the
 * stored status. The counts handler works on the responder itself, so it can park it in m_held
 * until releaseCounts() writes to it. count(), lastBody() and lastPath() read the record that
 * note() fills. Handlers run from the Qt event loop, so a test has to keep that loop turning while
 * it waits.
 */
#include "review_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kMediate = QStringLiteral("/api/order-service/personMediate/");
}

ReviewServer::ReviewServer() {
    // Port 0 makes the system pick a free one; listen() returns it and baseUrl() builds the
    // address from it.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    using M = QHttpServerRequest::Method;
    m_server.route(kMediate + "review/findPage", M::Post, [this](const QHttpServerRequest& r) {
        note(List, r);
        return QHttpServerResponse("application/json", reply(List),
                                   QHttpServerResponder::StatusCode(m_answers[List].status));
    });
    m_server.route(
        kMediate + "findReviewCondition", M::Post,
        [this](const QHttpServerRequest& r, QHttpServerResponder&& responder) {
            // Noted before the hold check, so count(Counts) includes requests still waiting for
            // their reply.
            note(Counts, r);
            if (m_holdCounts) {
                // The responder is move-only and must outlive this handler, hence the heap copy
                // owned by m_held.
                m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
                return;
            }
            responder.write(reply(Counts), "application/json",
                            QHttpServerResponder::StatusCode(m_answers[Counts].status));
        });
    m_server.route(QStringLiteral("/api/order-service/caseReviewRecord/findById/<arg>"), M::Get,
                   [this](const QString&, const QHttpServerRequest& r) {
                       note(Detail, r);
                       return QHttpServerResponse(
                           "application/json", reply(Detail),
                           QHttpServerResponder::StatusCode(m_answers[Detail].status));
                   });
    m_server.route(kMediate + "cancelSubmit/<arg>", M::Put,
                   [this](const QString&, const QHttpServerRequest& r) {
                       note(Cancel, r);
                       return QHttpServerResponse(
                           "application/json", reply(Cancel),
                           QHttpServerResponder::StatusCode(m_answers[Cancel].status));
                   });
}

QString ReviewServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

QByteArray ReviewServer::envelope(const QByteArray& data) {
    // Empty data becomes a JSON null: answer(Cancel, {}) sends {"code":200,"msg":"","data":null}.
    return R"({"code":200,"msg":"","data":)" + (data.isEmpty() ? "null" : data) + "}";
}

void ReviewServer::answer(Route route, const QByteArray& data, int status) {
    m_answers[route] = {status, data};
}

QByteArray ReviewServer::reply(Route route) const {
    const Answer& a = m_answers[route];
    // "boom" is not JSON, so a failing route delivers no envelope. A route without an answer
    // starts at status 500 and ends here too.
    return a.status == 200 ? envelope(a.data) : QByteArray("boom");
}

void ReviewServer::holdCounts(bool hold) {
    m_holdCounts = hold;
}

void ReviewServer::releaseCounts() {
    // The reply is built now, so a held request gets the answer set last, not the one in force
    // when it arrived. The hold flag stays as it is.
    for (auto& responder : m_held)
        responder->write(reply(Counts), "application/json",
                         QHttpServerResponder::StatusCode(m_answers[Counts].status));
    m_held.clear();
}

void ReviewServer::note(Route route, const QHttpServerRequest& request) {
    const auto m = request.method();
    m_seen.append({route,
                   m == QHttpServerRequest::Method::Get    ? "GET"
                   : m == QHttpServerRequest::Method::Post ? "POST"
                   : m == QHttpServerRequest::Method::Put  ? "PUT"
                                                           : "OTHER",
                   request.url().path(), request.body()});
}

int ReviewServer::count(Route route) const {
    int n = 0;
    for (const Seen& s : m_seen) n += s.route == route;
    return n;
}

QVariantMap ReviewServer::lastBody(Route route) const {
    // Walks from the newest record back, so the first match is the latest request of that route.
    for (auto it = m_seen.crbegin(); it != m_seen.crend(); ++it)
        if (it->route == route) return QJsonDocument::fromJson(it->body).object().toVariantMap();
    return {};
}

QString ReviewServer::lastPath(Route route) const {
    for (auto it = m_seen.crbegin(); it != m_seen.crend(); ++it)
        if (it->route == route) return it->path;
    return {};
}
