#pragma once

#include <QList>
#include <string>

#include "core/json.h"

// Readers shared by the records of one area: a list of records where anything but a list
// counts as empty, and the check that a record is an object.
namespace RecordReaders {
template <typename T>
QList<T> readList(const Json& json) {
    QList<T> out;
    if (!json.is_array()) return out;
    out.reserve(qsizetype(json.size()));
    for (const Json& item : json) out.append(T::fromJson(item));
    return out;
}

inline void requireObject(const Json& json, const char* what) {
    if (!json.is_object()) throw JsonReadError(std::string(what) + " is not an object");
}

// Text that may be absent: empty then.
inline QString textOr(const Json& object, const char* key, const QString& fallback = {}) {
    return JsonText::optString(object, key).value_or(fallback);
}
}  // namespace RecordReaders
