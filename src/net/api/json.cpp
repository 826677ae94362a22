/*
 * Converts between bytes, JSON values and text, and reads text fields out of objects. Bytes that
 * do not parse come back as nullopt, while a field of the wrong type throws JsonReadError.
 */
#include "net/api/json.h"

namespace JsonText {

std::optional<Json> parse(const QByteArray& bytes) {
    // With exceptions switched off the parser reports bad input as a discarded value, which must
    // be tested before use.
    Json value = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

QByteArray dump(const Json& value) {
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString dumpText(const Json& value) { return QString::fromUtf8(dump(value)); }

std::optional<QString> optString(const Json& object, const char* key) {
    if (!object.is_object()) throw JsonReadError("expected an object");
    const auto it = object.find(key);
    // A missing key and an explicit null read the same; requireString turns both into an error.
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string())
        throw JsonReadError(std::string("type '") + it->type_name() +
                            "' is not a subtype of type 'String?' for key '" + key + "'");
    return fromStd(it->get<std::string>());
}

QString requireString(const Json& object, const char* key) {
    const auto value = optString(object, key);
    if (!value) throw JsonReadError(std::string("missing required key '") + key + "'");
    return *value;
}

Json orNull(const std::optional<QString>& value) {
    if (!value) return nullptr;
    return toStd(*value);
}

}  // namespace JsonText
