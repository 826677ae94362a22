/*
 * Checks every edit of a form field against the rule of its input type. Decimal text is judged
 * whole by m_decimal; the other types may first lose characters that are not allowed, and what is
 * left is measured against a length limit. The decimal pattern is rebuilt whenever the length
 * changes, whatever the type, so switching to decimal later needs no extra step.
 */
#include "input_filter.h"

#include <QTextBoundaryFinder>

// With n = 3, "999.99", "0." and the empty text match, while "012" and "1000" do not.
QString decimalPattern(int n) {
    return QStringLiteral("^$|^(0|([1-9][0-9]{0,") + QString::number(n - 1) +
           QStringLiteral("}))(\\.[0-9]{0,2})?$");
}

namespace {
// Drops the characters that fail `keep`, moving the cursor back by those before it.
template <typename Keep>
void dropCharacters(QString& input, int& pos, Keep keep) {
    QString kept;
    kept.reserve(input.size());
    // Only drops before the cursor move it: "1a2" with the cursor at 3 becomes "12" with the
    // cursor at 2.
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (keep(input.at(i)))
            kept.append(input.at(i));
        else if (i < pos)
            --newPos;
    }
    input = kept;
    pos = newPos;
}

// Length as the user sees it: one per grapheme cluster.
int characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // An emoji stored as a surrogate pair, or a letter with a combining mark, counts once although
    // it takes several QChars.
    int count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

bool isDigit(QChar c) {
    // Compared by range because QChar::isDigit also accepts digits of other scripts.
    return c >= u'0' && c <= u'9';
}
bool isNotZh(QChar c) {
    return c.unicode() < 0x4E00 || c.unicode() > 0x9FA5;
}
}  // namespace

InputFilter::InputFilter(QObject* parent) : QValidator(parent) {
    updateDecimal();
}

InputFilter::InputFilter(InputType type, int textLength, QObject* parent)
    : QValidator(parent), m_type(type), m_textLength(textLength) {
    updateDecimal();
}

void InputFilter::setType(InputType type) {
    if (type == m_type) return;
    m_type = type;
    emit inputTypeChanged();
    emit changed();
}

void InputFilter::setTextLength(int length) {
    // All negative lengths mean "no limit" and collapse to -1, so going from -1 to -5 emits
    // nothing.
    if (length < 0) length = -1;
    if (length == m_textLength) return;
    m_textLength = length;
    updateDecimal();
    emit textLengthChanged();
    emit changed();
}

void InputFilter::updateDecimal() {
    m_decimal.setPattern(decimalPattern(m_textLength >= 0 ? m_textLength : kDefaultDecimalLength));
}

QValidator::State InputFilter::validate(QString& input, int& pos) const {
    int limit = m_textLength;
    switch (m_type) {
        case InputType::decimal:
            return m_decimal.validate(input, pos);
        case InputType::phone:
            // The fixed phone length overrides textLength, even a shorter one.
            limit = kPhoneLength;
            dropCharacters(input, pos, isDigit);
            break;
        case InputType::number:
            dropCharacters(input, pos, isDigit);
            break;
        case InputType::english:
            if (limit < 0) return Acceptable;
            dropCharacters(input, pos, isNotZh);
            break;
        case InputType::text:
            break;
    }
    // Measured after the dropping, so a pasted "123-4567-8901" has 13 characters but passes as 11
    // digits.
    if (limit >= 0 && characterCount(input) > limit) return Invalid;
    return Acceptable;
}
