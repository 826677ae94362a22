#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Reading and writing the date texts the server sends and the pages show.
namespace DateUtil {
// ISO 8601: a date alone, or a date and a time separated by a space or "T", with optional
// seconds, fraction and zone. A text with a zone reads as UTC; without one as local time.
std::optional<QDateTime> getDateTime(const QString& text);
// Replaces the tokens yyyy/yy, M/MM, d/dd, H/HH, m/mm, s/ss, S/SSS; "" for no date.
QString formatDate(const std::optional<QDateTime>& date, const QString& format);
QString formatDateStr(const QString& text, const QString& format);
}  // namespace DateUtil
