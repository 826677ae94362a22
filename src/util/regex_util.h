#pragma once

#include <QString>

namespace RegexUtil {
// PCRE spells a code point \x{...}, not \u....
inline const QString kZh = QStringLiteral("[\\x{4e00}-\\x{9fa5}]");
// The shape only; isIDCard18 also checks the date and the check character.
inline const QString kIDCard18 =
    QStringLiteral("^[1-9]\\d{5}[1-9]\\d{3}(0[1-9]|1[0-2])(0[1-9]|[12]\\d|3[01])\\d{3}[0-9Xx]$");
inline const QString kMobileSimple = QStringLiteral("^[1]\\d{10}$");

// True when the text is not empty and the pattern matches somewhere in it.
bool matches(const QString& pattern, const QString& text);
bool isZh(const QString& text);
// Region, a real birth date (year from 1000, leap years counted), sequence, and the
// ISO 7064 MOD 11-2 check character ("X" or "x" for 10).
bool isIDCard18(const QString& text);
bool isMobileSimple(const QString& text);
}  // namespace RegexUtil
