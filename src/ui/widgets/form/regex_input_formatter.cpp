/*
 * Tests whether a regular expression covers a text from start to end; validate() and format() both
 * build on isMatch(). A new pattern also emits changed(), which tells an attached field to check
 * its text again.
 */
#include "regex_input_formatter.h"

RegExInputFormatter::RegExInputFormatter(QObject* parent) : QValidator(parent) {}

RegExInputFormatter::RegExInputFormatter(const QString& pattern, QObject* parent)
    : QValidator(parent), m_regex(pattern) {}

void RegExInputFormatter::setPattern(const QString& pattern) {
    if (pattern == m_regex.pattern()) return;
    m_regex.setPattern(pattern);
    emit patternChanged();
    emit changed();
}

bool RegExInputFormatter::isMatch(const QString& text) const {
    if (!m_regex.isValid()) return true;
    auto it = m_regex.globalMatch(text);
    // Matches are taken as the search finds them: "a|ab" fails on "ab", because the first match
    // ends at 1.
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() == 0 && m.capturedEnd() == text.size()) return true;
    }
    return false;
}

QString RegExInputFormatter::format(const QString& oldText, const QString& newText) const {
    // With a digits-only pattern, "12" to "12x" keeps "12", but "x" to "xy" gives "xy".
    return isMatch(newText) || !isMatch(oldText) ? newText : oldText;
}

QValidator::State RegExInputFormatter::validate(QString& input, int&) const {
    return isMatch(input) ? Acceptable : Invalid;
}
