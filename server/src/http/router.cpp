/*
 * Matches a request's path and method against the routes in the order they were added, checks
 * access, and runs the handler with a fresh Call. Refusals and standard exceptions thrown on the
 * way become answers here.
 */
#include "http/router.h"

#include "auth/sessions.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcRouter, "kestrelmed.server.http")

QString headerValue(const QHttpServerRequest& request, const QByteArray& lowerName) {
    for (const auto& [name, value] : request.headers())
        if (name.toLower() == lowerName) return QString::fromUtf8(value).trimmed();
    return {};
}

void Router::add(Method method, const QString& pattern, Access access, Handler handler) {
    static const QRegularExpression placeholder(QStringLiteral("\\\\\\{[A-Za-z]+\\\\\\}"));
    // Escaping comes first so that dots and the like match literally; it also turns {id} into
    // \{id\}, the form placeholder looks for. "/a/{id}" then matches "/a/7" and captures "7", but
    // not "/a/7/b". A name with a digit or underscore stays literal text.
    QString rx = QRegularExpression::escape(pattern);
    rx.replace(placeholder, QStringLiteral("([^/]+)"));
    m_routes.push_back({method, QRegularExpression(QStringLiteral("^") + rx + QStringLiteral("$")),
                        access, std::move(handler)});
}

Reply Router::dispatch(const QHttpServerRequest& request) {
    // Matched while still encoded and decoded per argument afterwards, so "a%2Fb" stays one
    // segment and reaches the handler as "a/b".
    const QString path = request.url().path(QUrl::FullyEncoded);
    bool pathKnown = false;
    for (const auto& route : m_routes) {
        const auto match = route.regex.match(path);
        if (!match.hasMatch()) continue;
        pathKnown = true;
        // Another route may serve the same path with this method, so the search goes on; pathKnown
        // later tells 405 from 404.
        if (route.method != request.method()) continue;
        QStringList args;
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            args << QUrl::fromPercentEncoding(match.captured(i).toUtf8());
        return run(route, request, std::move(args));
    }
    if (pathKnown) return Reply::refuse(QStringLiteral("请求方法不支持"), 405, 405);
    return Reply::refuse(QStringLiteral("接口不存在"), 404, 404);
}

Reply Router::run(const Route& route, const QHttpServerRequest& request, QStringList args) {
    Call call(request, std::move(args), m_ctx);
    try {
        if (route.access == Access::TestControl && !request.remoteAddress().isLoopback())
            return Reply::refuse(QStringLiteral("仅限本机访问"), 403, 403);
        // Only these routes fill call.user, so Call::me and Call::userId, which dereference it
        // unchecked, are valid in their handlers alone.
        if (route.access == Access::User) {
            QString refusal;
            call.user = m_ctx.sessions->resolve(headerValue(request, "authorization"), &refusal);
            if (!call.user) return Reply::refuse(refusal, 401, 401);
        }
        return route.handler(call);
    } catch (const Refusal& r) {
        return Reply::refuse(r.msg, r.code, r.httpStatus);
    } catch (const std::exception& e) {
        // Never echo the request: its headers carry the token.
        qCWarning(lcRouter) << "route failed:" << request.url().path() << e.what();
        return Reply::refuse(QStringLiteral("服务器内部错误，请稍后重试"), 500, 500);
    }
}
