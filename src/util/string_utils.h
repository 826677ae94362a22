#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/json.h"

// How amounts, card numbers, days and long names are shown.
namespace StringUtils {
// "" for no text or an unreadable one, else the day as yyyy-MM-dd.
QString getYMDDay(const QString& text);
QString getYMDDayFromDate(const std::optional<QDateTime>& date);
// "#,##0.00" in en_US: 1234.5 gives 1,234.50.
QString formatAmount(double amount);
// The last four characters of a longer text, else the text.
QString bankEnd4(const QString& text);
bool objEquals(const Json& a, const Json& b);
// U+200B between grapheme clusters, so a clipped line can break (and elide) anywhere.
QString getOverflow(const std::optional<QString>& text);
}  // namespace StringUtils
