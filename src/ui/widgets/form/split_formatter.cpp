/*
 * Regroups each edit and moves the cursor to match; no text is ever refused.
 */
#include "split_formatter.h"

#include "util/string_split_util.h"

QValidator::State SplitFormatter::validate(QString& input, int& pos) const {
    const QString grouped = StringSplitUtil::splitStr(input);
    if (grouped != input) {
        // Keep the cursor after the same number of non-space characters.
        int before = 0;
        for (int i = 0; i < pos && i < input.size(); ++i)
            if (input.at(i) != u' ') ++before;
        // "12345" with the cursor at 5 regroups to "1234 5"; passing five non-space characters
        // puts the cursor at 6.
        int newPos = 0;
        for (; newPos < grouped.size() && before > 0; ++newPos)
            if (grouped.at(newPos) != u' ') --before;
        input = grouped;
        pos = newPos;
    }
    return Acceptable;
}

void SplitFormatter::fixup(QString& input) const {
    input = StringSplitUtil::splitStr(input);
}
