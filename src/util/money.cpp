/*
 * Converts amounts between text, floating-point yuan and whole cents. The parsers give nullopt for
 * input they can't take; the formatters split cents into a whole part and a two-digit rest. They
 * take the sign from the cents themselves, because -5 / 100 is 0 and would lose the minus.
 */
#include "util/money.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace Money {

std::optional<qint64> centsFromText(const QString& text) {
    // At most 15 integer digits, so the multiplication by 100 fits in qint64. "5." passes with an
    // empty fraction; ".5" does not.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d{1,15})(?:\\.(\\d*))?$"));
    const auto m = number.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const bool negative = m.captured(1) == u"-";
    qint64 cents = m.captured(2).toLongLong() * 100;
    const QString fraction = m.captured(3);
    // Padding on the right turns the "5" of "1234.5" into 50 cents, not 5.
    if (!fraction.isEmpty()) cents += fraction.left(2).leftJustified(2, u'0').toLongLong();
    // The third decimal alone decides the rounding. The sign is applied afterwards, so "-0.005"
    // gives -1.
    if (fraction.size() > 2 && fraction.at(2) >= u'5') cents += 1;
    return negative ? -cents : cents;
}

std::optional<qint64> centsFromDouble(double yuan) {
    // The bound keeps yuan * 100 within 1e17, which qint64 holds; NaN and infinities can't be
    // rounded to an integer.
    if (!std::isfinite(yuan) || std::fabs(yuan) > 1e15) return std::nullopt;
    return qint64(std::llround(yuan * 100));
}

QString format(qint64 cents) {
    static const QLocale enUS(QLocale::English, QLocale::UnitedStates);
    const qint64 whole = cents / 100;
    const qint64 rest = std::abs(cents % 100);
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    return sign + enUS.toString(std::abs(whole)) + u'.' +
           QString::number(rest).rightJustified(2, u'0');
}

QString plain(qint64 cents) {
    const qint64 rest = std::abs(cents % 100);
    QString text = (cents < 0 ? QStringLiteral("-") : QString()) +
                   QString::number(std::abs(cents / 100)) + u'.' +
                   QString::number(rest).rightJustified(2, u'0');
    // Only one zero may go: 20000 gives "200.00", then "200.0".
    if (text.endsWith(u'0')) text.chop(1);
    return text;
}

double toYuan(qint64 cents) {
    return double(cents) / 100.0;
}

}  // namespace Money
