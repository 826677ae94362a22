#include "util/regex_util.h"

#include <QDate>
#include <QRegularExpression>

namespace RegexUtil {

namespace {
// PCRE's "$" also matches before a final newline; these checks mean the end of the text.
bool matchesWhole(const QString& pattern, const QString& text) {
    return !text.endsWith(QLatin1Char('\n')) && matches(pattern, text);
}
}  // namespace

bool matches(const QString& pattern, const QString& text) {
    if (text.isEmpty()) return false;
    return QRegularExpression(pattern).match(text).hasMatch();
}

bool isZh(const QString& text) {
    return text == QStringLiteral("〇") || matches(kZh, text);
}

bool isIDCard18(const QString& text) {
    if (!matchesWhole(kIDCard18, text)) return false;
    // The pattern admits only ASCII digits here, so digitValue is the plain value.
    const auto number = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) n = n * 10 + text.at(i).digitValue();
        return n;
    };
    if (!QDate::isValid(number(6, 4), number(10, 2), number(12, 2))) return false;
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += text.at(i).digitValue() * kWeights[i];
    const int check = (12 - sum % 11) % 11;
    const QChar last = text.at(17);
    return check == 10 ? (last == u'X' || last == u'x') : last.digitValue() == check;
}

bool isMobileSimple(const QString& text) {
    return matchesWhole(kMobileSimple, text);
}

}  // namespace RegexUtil
