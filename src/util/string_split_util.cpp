/*
 * Inserts a space after each group of four characters, counted by position; neither function
 * checks that the characters are digits.
 */
#include "util/string_split_util.h"

namespace StringSplitUtil {

QString splitStr(const QString& text) {
    // Spaces count towards this length, so "12 3" comes back with its space.
    if (text.size() < 5) return text;
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    QString out;
    out.reserve(digits.size() + digits.size() / 4);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        out.append(digits.at(i));
        if ((i + 1) % 4 == 0 && i + 1 < digits.size()) out.append(QLatin1Char(' '));
    }
    return out;
}

QString getPayCodeStyleStr(const QString& text) {
    if (text.size() <= 3) return text;
    QString out;
    // Length rounded down to a multiple of four. Eight characters leave an empty tail, so the
    // result ends in a space.
    const qsizetype whole = text.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4) out.append(text.mid(i, 4)).append(QLatin1Char(' '));
    out.append(text.mid(whole));
    return out;
}

}  // namespace StringSplitUtil
