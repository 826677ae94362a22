#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include <nlohmann/json.hpp>

// Ordered so that answers keep the key order a record is written in; the client shows some maps
// in the server's order.
using Json = nlohmann::ordered_json;

// Request bodies nest no deeper than this; a deeper one is refused while it is read, before a
// tree exists that a recursive copy, dump or comparison could overflow the stack on.
inline constexpr int kMaxJsonDepth = 64;

// Parses text as JSON; nullopt when it is not JSON or nests deeper than kMaxJsonDepth.
std::optional<Json> parseBoundedJson(const QByteArray& text, bool* tooDeep = nullptr);

inline std::string utf8(const QString& s) {
    return s.toStdString();
}

inline QString qstr(const std::string& s) {
    return QString::fromStdString(s);
}

// A database value as the client's text, JSON null when absent.
inline Json textOrNull(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return nullptr;
    return utf8(v.toString());
}

// Ids and codes travel as texts even where the database holds integers.
inline Json text(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return "";
    return utf8(v.toString());
}
