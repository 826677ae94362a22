#pragma once

#include <QString>

namespace RegexUtil {
// PCRE spells a code point \x{...}, not \u....
inline const QString kZh = QStringLiteral("[\\x{4e00}-\\x{9fa5}]");
inline const QString kIDCard18 =
    QStringLiteral("^[1-9]\\d{5}[1-9]\\d{3}((0\\d)|(1[0-2]))(([0|1|2]\\d)|3[0-1])\\d{3}([0-9Xx])$");
inline const QString kMobileSimple = QStringLiteral("^[1]\\d{10}$");

// True when the text is not empty and the pattern matches somewhere in it.
bool matches(const QString& pattern, const QString& text);
bool isZh(const QString& text);
// Region, year, month 01-12, day, sequence and check character; the check is not computed.
bool isIDCard18(const QString& text);
bool isMobileSimple(const QString& text);
}  // namespace RegexUtil
