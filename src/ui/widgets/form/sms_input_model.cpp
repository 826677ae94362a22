/*
 * Reduces typed text to at most six digits and derives the masked boxes from them.
 */
#include "sms_input_model.h"

QString SmsInputModel::cut(const QString& input) {
    QString digits;
    for (QChar c : input) {
        // "12a34567" gives "123456".
        if (digits.size() == kLength) break;
        if (c >= u'0' && c <= u'9') digits.append(c);
    }
    return digits;
}

QStringList SmsInputModel::boxTextsFor(const QString& text) {
    QStringList boxes;
    for (int i = 0; i < kLength; ++i)
        boxes.append(i < text.size() ? QStringLiteral("●") : QString());
    return boxes;
}

void SmsInputModel::setText(const QString& input) {
    const QString text = cut(input);
    // Compares the cut text, so a typed letter or a seventh digit emits nothing.
    if (text == m_text) return;
    m_text = text;
    emit textChanged(m_text);
    emit boxTextsChanged();
}
