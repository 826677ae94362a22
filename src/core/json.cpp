/*
 * Turns bytes into a Json tree, reads typed fields out of it and writes trees back as text.
 * Failure shows in three ways: parse gives nullopt, the strict readers optString, requireString
 * and flag throw JsonReadError, and count falls back to 0. Code that calls the strict readers
 * therefore needs a handler further up.
 */
#include "core/json.h"

#include <cmath>
#include <limits>

namespace JsonText {

std::optional<Json> parse(const QByteArray& bytes) {
    // Trees are copied and dumped recursively, so a reply nesting deeper than any real answer
    // (a few levels) is refused while it is read, before its deep part is built.
    constexpr int kMaxDepth = 64;
    bool tooDeep = false;
    const Json::parser_callback_t bound = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        // The outermost container starts at depth 0, so 64 nested levels pass and the 65th sets
        // the flag.
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    Json value = Json::parse(bytes.constBegin(), bytes.constEnd(), bound, false);
    // A tree rejected by the callback comes back as null, not as discarded, so tooDeep is needed
    // to tell it from a real JSON null. is_discarded covers syntax errors.
    if (tooDeep || value.is_discarded()) return std::nullopt;
    return value;
}

QByteArray dump(const Json& value) {
    // Compact output. The replace handler writes U+FFFD for invalid UTF-8, where the default one
    // would throw.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString dumpText(const Json& value) {
    return QString::fromUtf8(dump(value));
}

std::optional<QString> optString(const Json& object, const char* key) {
    if (!object.is_object()) throw JsonReadError("expected an object");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string())
        throw JsonReadError(std::string("type '") + it->type_name() +
                            "' is not a subtype of type 'String?' for key '" + key + "'");
    return fromStd(it->get<std::string>());
}

QString requireString(const Json& object, const char* key) {
    const auto value = optString(object, key);
    // An empty string passes; only an absent key or null ends up here.
    if (!value) throw JsonReadError(std::string("missing required key '") + key + "'");
    return *value;
}

bool flag(const Json& object, const char* key) {
    if (!object.is_object()) throw JsonReadError("expected an object");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean())
        throw JsonReadError(std::string("type '") + it->type_name() +
                            "' is not a subtype of type 'bool?' for key '" + key + "'");
    return it->get<bool>();
}

int count(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return 0;
    if (it->is_number_integer()) {
        const auto v = it->get<long long>();
        // Compared while still a long long: 3000000000 gives 0 instead of a wrapped int.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
        return int(v);
    }
    if (it->is_number_float()) {
        const double v = it->get<double>();
        // 12.0 gives 12, while 12.5 gives 0.
        if (std::trunc(v) != v || std::abs(v) > std::numeric_limits<int>::max()) return 0;
        return int(v);
    }
    if (it->is_string()) {
        bool ok = false;
        const int v = JsonText::fromStd(it->get<std::string>()).trimmed().toInt(&ok);
        return ok ? v : 0;
    }
    return 0;
}

// An empty string is written as "", not as null, so the two stay distinct.
Json orNull(const std::optional<QString>& value) {
    if (!value) return nullptr;
    return toStd(*value);
}

}  // namespace JsonText
