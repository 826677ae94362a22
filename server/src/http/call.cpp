/*
 * Reads one request's query and body for a route handler and turns input of the wrong kind into a
 * thrown Refusal, which ends the handler. The query is parsed when the Call is built; the body is
 * parsed when first asked for and then kept. jsonBody and jsonArrayBody both check that kept tree
 * and hand it out by reference, and the field readers in body take their values from it.
 */
#include "http/call.h"

#include <QRegularExpression>

#include <cstdint>
#include <limits>

std::optional<qint64> strictId(const QString& text) {
    // At most 18 digits keeps the value below 10^18, well inside qint64, so the loop needs no
    // overflow check; "42" builds up as 4, then 4 * 10 + 2. A lone "0" is refused with the leading
    // zeros, so an id returned is at least 1.
    if (text.isEmpty() || text.size() > 18 || text.at(0) == u'0') return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

qint64 requireId(const QString& text, const char* field) {
    if (text.trimmed().isEmpty()) refuseParam(QStringLiteral("缺少") + QString::fromUtf8(field));
    // The untrimmed text is parsed, so " 7" is badly formed rather than missing. refuseParam never
    // returns, which makes the dereference below valid.
    const auto id = strictId(text);
    if (!id) refuseParam(QString::fromUtf8(field) + QStringLiteral("格式不正确"));
    return *id;
}

// Leaves code and httpStatus at Refusal's defaults; Router::run catches it and sends the message
// as the answer.
void refuseParam(const QString& what) {
    throw Refusal{QStringLiteral("参数错误：") + what};
}

qsizetype charCount(const QString& text) {
    return text.toUcs4().size();
}

bool hasHiddenCharacters(const QString& text, bool multiLine) {
    for (const char32_t c : text.toUcs4()) {
        // Only the line feed is let through: a carriage return or a tab is still a control
        // character and counts as hidden.
        if (multiLine && c == U'\n') continue;
        const auto category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format) return true;
    }
    return false;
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

std::optional<Json> parseBoundedJson(const QByteArray& text, bool* tooDeepOut) {
    bool tooDeep = false;
    // The depth given is that of the container being opened; keeping nothing below the
    // limit lets the parser run to the end without building the deep part.
    const Json::parser_callback_t bound = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        // The outermost container has depth 0, so 64 nested ones (0 to 63) pass and the 65th sets
        // the flag.
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        return !tooDeep;
    };
    Json parsed = Json::parse(text.constBegin(), text.constEnd(), bound, false);
    if (tooDeepOut) *tooDeepOut = tooDeep;
    if (tooDeep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

const Json& Call::parsedBody() const {
    if (!m_body) {
        bool tooDeep = false;
        auto parsed = parseBoundedJson(request.body(), &tooDeep);
        if (tooDeep) refuseParam(QStringLiteral("请求体嵌套超过%1层").arg(kMaxJsonDepth));
        // Text that is not JSON is kept as a discarded value, neither object nor array, so both
        // callers refuse it without parsing it again.
        m_body = parsed ? std::move(*parsed) : Json(Json::value_t::discarded);
    }
    return *m_body;
}

const Json& Call::jsonBody() const {
    const Json& b = parsedBody();
    if (!b.is_object()) throw Refusal{QStringLiteral("参数错误：请求体必须是JSON对象")};
    return b;
}

const Json& Call::jsonArrayBody() const {
    const Json& b = parsedBody();
    if (!b.is_array()) throw Refusal{QStringLiteral("参数错误：请求体必须是JSON数组")};
    return b;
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
    // Read as 64 bits and range-checked: get<int>() would wrap 4294967297 to 1.
    const bool inRange =
        (it->is_number_unsigned() &&
         it->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())) ||
        (it->is_number_integer() && !it->is_number_unsigned() &&
         it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
         it->get<std::int64_t>() <= std::numeric_limits<int>::max());
    // The type is tested before the range: a text or 1.5 also leaves inRange false, but must be
    // reported as not an integer.
    if (!it->is_number_integer())
        refuseParam(QString::fromUtf8(key) + QStringLiteral("必须为整数"));
    if (!inRange) refuseParam(QString::fromUtf8(key) + QStringLiteral("超出范围"));
    return int(it->get<std::int64_t>());
}

}  // namespace body
