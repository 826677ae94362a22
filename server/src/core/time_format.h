#pragma once

#include <QString>

namespace timefmt {
// Texts the client reads as dates: "yyyy-MM-dd HH:mm:ss" in local time.
QString dateTime(qint64 ms);
QString date(qint64 ms);
qint64 parse(const QString& text);  // inverse of dateTime(); 0 when unreadable
}  // namespace timefmt
