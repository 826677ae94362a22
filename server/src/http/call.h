#pragma once

#include "http/json.h"
#include "http/reply.h"
#include "server_context.h"

#include <QHttpServerRequest>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

struct AuthUser {
    qint64 id = 0;
    QString mobile;
    QString deviceId;
    qint64 sessionId = 0;
};

// One request as a route sees it: path arguments, query and body readers that refuse with a
// Chinese message, and the signed-in user on private routes.
class Call {
public:
    Call(const QHttpServerRequest& request, QStringList args, ServerContext& ctx);

    const QHttpServerRequest& request;
    const QStringList args;
    ServerContext& ctx;
    std::optional<AuthUser> user;

    const AuthUser& me() const { return *user; }
    QString userId() const { return QString::number(user->id); }

    bool hasQuery(const QString& key) const { return m_query.hasQueryItem(key); }
    QString query(const QString& key) const;         // null when absent
    QString requireQuery(const QString& key) const;  // refuses when absent or blank
    QString requireMobile(const QString& key = QStringLiteral("mobile")) const;

    // The body as a JSON object; refuses a body that is not one.
    const Json& jsonBody() const;
    // The body as a JSON array; refuses a body that is not one.
    const Json& jsonArrayBody() const;

private:
    const Json& parsedBody() const;

    QUrlQuery m_query;
    mutable std::optional<Json> m_body;
};

// Field readers for JSON bodies: absent or null gives the fallback, a wrong type refuses.
namespace body {
QString optText(const Json& obj, const char* key);
QString requireText(const Json& obj, const char* key);
int optInt(const Json& obj, const char* key, int fallback);
}  // namespace body

[[noreturn]] void refuseParam(const QString& what);

// Characters as a person counts them (code points): an emoji is one, not two UTF-16 units.
// Every length limit of the platform counts this way.
qsizetype charCount(const QString& text);

// Characters a person cannot see or that change how the rest is shown: controls (NUL,
// terminal escapes; a line break is allowed where the field is multi-line) and format
// characters (bidirectional overrides, zero-width spaces and joiners).
bool hasHiddenCharacters(const QString& text, bool multiLine = false);

// A record id as it appears in a path or a query: decimal digits only, no sign, blank or
// leading zero, so "+1", " 1" and "01" name nothing.
std::optional<qint64> strictId(const QString& text);
// A strict id the request must carry; `field` names it in the refusal.
qint64 requireId(const QString& text, const char* field);
