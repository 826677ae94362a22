/*
 * Formats days, amounts, account endings and long names for display, and compares JSON values. The
 * day functions share one pattern and leave parsing to DateUtil.
 */
#include "util/string_utils.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include "util/date_util.h"

namespace StringUtils {

QString getYMDDay(const QString& text) {
    if (text.isEmpty()) return QString();
    return DateUtil::formatDateStr(text, QStringLiteral("yyyy-MM-dd"));
}

QString getYMDDayFromDate(const std::optional<QDateTime>& date) {
    return DateUtil::formatDate(date, QStringLiteral("yyyy-MM-dd"));
}

QString formatAmount(double amount) {
    static const QLocale enUS(QLocale::English, QLocale::UnitedStates);
    return enUS.toString(amount, 'f', 2);
}

QString bankEnd4(const QString& text) {
    return text.size() > 4 ? text.right(4) : text;
}

bool objEquals(const Json& a, const Json& b) {
    // Values that differ under == still count as equal when they serialise to the same text.
    return a == b || a.dump() == b.dump();
}

QString getOverflow(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return QString();
    // Working by grapheme keeps surrogate pairs and combining marks together; a separator inside
    // one would break the character.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, *text);
    QString out;
    out.reserve(text->size() * 2);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        // The first cluster starts at 0 and gets no separator, so "abc" gains two, none at either
        // end.
        if (start > 0) out.append(QChar(0x200B));
        out.append(QStringView(*text).mid(start, end - start));
        start = end;
    }
    return out;
}

}  // namespace StringUtils
