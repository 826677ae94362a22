#pragma once

#include "http/call.h"
#include "http/reply.h"

#include <QHttpServerRequest>
#include <QRegularExpression>

#include <functional>
#include <vector>

enum class Access {
    Open,         // no user needed
    User,         // a live token in "Authorization"
    TestControl,  // loopback callers, registered only with --test-control
};

QString headerValue(const QHttpServerRequest& request, const QByteArray& lowerName);

using Handler = std::function<Reply(Call&)>;
using Method = QHttpServerRequest::Method;

// The server's own routing table: QHttpServer hands every request here, so 404, 405, 401 and
// refusals all answer with the same envelope.
class Router {
public:
    explicit Router(ServerContext& ctx) : m_ctx(ctx) {}

    // pattern: a path with "{name}" placeholders, each matching one path segment.
    void add(Method method, const QString& pattern, Access access, Handler handler);
    void open(Method m, const QString& p, Handler h) { add(m, p, Access::Open, std::move(h)); }
    void user(Method m, const QString& p, Handler h) { add(m, p, Access::User, std::move(h)); }

    Reply dispatch(const QHttpServerRequest& request);

private:
    struct Route {
        Method method;
        QRegularExpression regex;
        Access access;
        Handler handler;
    };

    Reply run(const Route& route, const QHttpServerRequest& request, QStringList args);

    ServerContext& m_ctx;
    std::vector<Route> m_routes;
};

// One registration function per path family; each lives in routes/.
using RouteFamily = void (*)(Router&);
