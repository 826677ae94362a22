#include "util/regex_util.h"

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
    return matchesWhole(kIDCard18, text);
}

bool isMobileSimple(const QString& text) {
    return matchesWhole(kMobileSimple, text);
}

}  // namespace RegexUtil
