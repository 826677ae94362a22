/*
 * Reads dates from text and writes them by a pattern. formatDateStr() joins the two: text that
 * getDateTime() refuses becomes nullopt, and formatDate() turns that into an empty string. No time
 * zone is converted for display, so a text with an offset is written in UTC and one without in the
 * local time it was read as.
 */
#include "util/date_util.h"

#include <QRegularExpression>

namespace DateUtil {

std::optional<QDateTime> getDateTime(const QString& text) {
    // The separators are optional: for "20240105" the year first takes six digits, then gives back
    // two so that month and day can match, which yields 2024, 01 and 05.
    static const QRegularExpression re(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
                       R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = re.match(text);
    // PCRE's "$" also matches before a final newline; the whole text must be the date.
    if (!m.hasMatch() || m.capturedEnd() != text.size()) return std::nullopt;

    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Parts left out are empty captures, which toInt() turns into 0, so a date alone means
    // midnight.
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // The fraction is cut or filled to three digits: "5" gives 500 and "123456" gives 123.
    const int msec =
        m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, u'0').toInt();
    const QTime time(hour, minute, second, msec);
    // The pattern checks only digits; this refuses values such as 30 February or hour 25.
    if (!date.isValid() || !time.isValid()) return std::nullopt;

    if (m.captured(8).isEmpty()) return QDateTime(date, time);
    QDateTime utc(date, time, Qt::UTC);
    if (!m.captured(9).isEmpty()) {
        const int offset = m.captured(10).toInt() * 3600 + m.captured(11).toInt() * 60;
        // Local time minus its offset is UTC: 10:00+08:00 has an offset of 28800 seconds and
        // becomes 02:00. For "Z" the sign is empty and the time stands.
        utc = utc.addSecs(m.captured(9) == QLatin1String("-") ? offset : -offset);
    }
    return utc;
}

namespace {
void replaceToken(QString& format, const QString& single, const QString& longToken, int value) {
    if (!format.contains(single)) return;
    // For month 3, "MM" gives "03" and "M" gives "3"; from 10 on both give the plain number. Each
    // occurrence in the format is replaced.
    if (format.contains(longToken) && value < 10)
        format.replace(longToken, QLatin1Char('0') + QString::number(value));
    else
        format.replace(format.contains(longToken) ? longToken : single, QString::number(value));
}
}  // namespace

QString formatDate(const std::optional<QDateTime>& date, const QString& format) {
    if (!date || !date->isValid()) return QString();
    const QDate d = date->date();
    const QTime t = date->time();
    QString out = format;
    if (out.contains(QLatin1String("yy"))) {
        const QString year = QString::number(d.year()).rightJustified(4, u'0');
        if (out.contains(QLatin1String("yyyy")))
            out.replace(QLatin1String("yyyy"), year);
        else
            out.replace(QLatin1String("yy"), year.right(2));
    }
    // The replacements insert digits, so a later token cannot match what an earlier one wrote.
    // Case matters: "M" is the month and "m" the minute.
    replaceToken(out, QStringLiteral("M"), QStringLiteral("MM"), d.month());
    replaceToken(out, QStringLiteral("d"), QStringLiteral("dd"), d.day());
    replaceToken(out, QStringLiteral("H"), QStringLiteral("HH"), t.hour());
    replaceToken(out, QStringLiteral("m"), QStringLiteral("mm"), t.minute());
    replaceToken(out, QStringLiteral("s"), QStringLiteral("ss"), t.second());
    // Milliseconds pad to two digits only, like the other pairs.
    replaceToken(out, QStringLiteral("S"), QStringLiteral("SSS"), t.msec());
    return out;
}

QString formatDateStr(const QString& text, const QString& format) {
    return formatDate(getDateTime(text), format);
}

}  // namespace DateUtil
