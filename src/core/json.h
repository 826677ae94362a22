#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

// The one JSON tree of the client. It keeps the server's key order and each number's own
// form (1000 stays an integer, 1000.0 a real), which QJsonDocument does not.
using Json = nlohmann::ordered_json;

// Raised by a record's fromJson when the server's data does not have the expected shape.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonText {
inline std::string toStd(const QString& text) {
    return text.toStdString();
}
inline QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Decodes text; gives nullopt (never throws) when it is not JSON.
std::optional<Json> parse(const QByteArray& bytes);
QByteArray dump(const Json& value);
QString dumpText(const Json& value);

// Strict readers for records: absent or null gives nullopt, any other type than text
// is a reading error (the server sends every such value as text).
std::optional<QString> optString(const Json& object, const char* key);
QString requireString(const Json& object, const char* key);
// A boolean: absent or null is false, any other type than a boolean is a reading error.
bool flag(const Json& object, const char* key);
// A count sent as a number or as numeric text; anything else (or none) counts as 0.
int count(const Json& object, const char* key);
// For optional fields written back: null when absent.
Json orNull(const std::optional<QString>& value);
}  // namespace JsonText
