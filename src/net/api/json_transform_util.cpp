/*
 * Reads values of uncertain shape without failing on a wrong type: what does not fit becomes an
 * empty list, an empty object, zero, empty text or nullopt. Callers that must tell a bad value
 * from a real zero need parseDoubleOrNull, since the other number readers fold the two together.
 */
#include "net/api/json_transform_util.h"

#include <cmath>

namespace JsonTransformUtil {

Json transformList(const Json& value) {
    return value.is_array() ? value : Json::array();
}

Json transformListFromContent(const Json& value) {
    if (value.is_object()) {
        const auto it = value.find("content");
        if (it != value.end() && it->is_array()) return *it;
    }
    return Json::array();
}

Json transformMap(const Json& value) {
    if (value.is_object()) return value;
    // An object may arrive encoded as text: the string {"a":1} yields that object, while the
    // string [1] parses but is no object and yields an empty one.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Through the bounded reader: this text comes from the server too.
        auto decoded = JsonText::parse(QByteArray::fromStdString(text));
        if (decoded && decoded->is_object()) return std::move(*decoded);
    }
    return Json::object();
}

// Fractions are cut towards zero for numbers, so 12.9 gives 12 and -12.9 gives -12. Text must be a
// whole number: " 42 " gives 42 after trimming, but "12.9" gives 0.
qint64 parseInt(const Json& value) {
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_unsigned()) return qint64(value.get<quint64>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Outside 64 bits (or not finite) the conversion is undefined.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return 0;
        return qint64(std::trunc(d));
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

std::optional<double> parseDoubleOrNull(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok) return d;
    }
    return std::nullopt;
}

double parseDouble(const Json& value) {
    return parseDoubleOrNull(value).value_or(0.0);
}

QString numberText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number()) return QString::fromStdString(value.dump());
    return {};
}

}  // namespace JsonTransformUtil
