#pragma once

#include "core/json.h"

// Lenient readers for server values whose shape varies.
namespace JsonTransformUtil {
Json transformList(const Json& value);
Json transformListFromContent(const Json& value);
Json transformMap(const Json& value);
qint64 parseInt(const Json& value);
std::optional<double> parseDoubleOrNull(const Json& value);
double parseDouble(const Json& value);
// A number exactly as the server wrote it ("1000", "1000.5", "1000.0"); text is returned as is.
QString numberText(const Json& value);
}  // namespace JsonTransformUtil
