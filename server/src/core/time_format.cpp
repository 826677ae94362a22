/*
 * Converts between epoch milliseconds and local-time text; parse() needs the full date and time,
 * so the shorter text from date() reads back as 0.
 */
#include "core/time_format.h"

#include <QDateTime>

namespace timefmt {

QString dateTime(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString date(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd"));
}

qint64 parse(const QString& text) {
    const auto dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt.isValid() ? dt.toMSecsSinceEpoch() : 0;
}

}  // namespace timefmt
