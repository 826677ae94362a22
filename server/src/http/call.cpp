#include "http/call.h"

#include <QRegularExpression>

void refuseParam(const QString& what) {
    throw Refusal{QStringLiteral("参数错误：") + what};
}

Call::Call(const QHttpServerRequest& req, QStringList a, ServerContext& c)
    : request(req), args(std::move(a)), ctx(c), m_query(req.url()) {}

QString Call::query(const QString& key) const {
    if (!m_query.hasQueryItem(key)) return {};
    // QUrlQuery keeps '+' literal; browsers and Qt clients encode a space as %20 anyway.
    return m_query.queryItemValue(key, QUrl::FullyDecoded);
}

QString Call::requireQuery(const QString& key) const {
    const QString v = query(key).trimmed();
    if (v.isEmpty()) refuseParam(QStringLiteral("缺少") + key);
    return v;
}

QString Call::requireMobile(const QString& key) const {
    const QString v = requireQuery(key);
    static const QRegularExpression phone(QStringLiteral("^1\\d{10}$"));
    if (!phone.match(v).hasMatch()) throw Refusal{QStringLiteral("手机号格式不正确")};
    return v;
}

const Json& Call::jsonBody() const {
    if (!m_body) {
        Json parsed = Json::parse(request.body().toStdString(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            throw Refusal{QStringLiteral("参数错误：请求体必须是JSON对象")};
        m_body = std::move(parsed);
    }
    return *m_body;
}

namespace body {

QString optText(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (!it->is_string()) refuseParam(QString::fromUtf8(key) + QStringLiteral("必须为文本"));
    return qstr(it->get<std::string>());
}

QString requireText(const Json& obj, const char* key) {
    const QString v = optText(obj, key).trimmed();
    if (v.isEmpty()) refuseParam(QStringLiteral("缺少") + QString::fromUtf8(key));
    return v;
}

int optInt(const Json& obj, const char* key, int fallback) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_number_integer())
        refuseParam(QString::fromUtf8(key) + QStringLiteral("必须为整数"));
    return it->get<int>();
}

}  // namespace body
