#pragma once

#include <QtQml/qqmlregistration.h>
#include <QRegularExpression>
#include <QValidator>

// Keeps a field's text matching a pattern over its whole length.
//
// The rule is "accept the edit when the new text matches, or when the old text did not match
// either". validate() sees only the new text, so it answers Invalid for a text that does not
// match and leaves the rest to the text field: Qt's text inputs roll an Invalid edit back only
// when the text before it was valid, i.e. matched. A text that never matched (set by the
// program) can therefore still be edited, as the rule wants. accepts() states the rule with
// both texts for callers outside a text field.
class RegExInputFormatter : public QValidator {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)

public:
    explicit RegExInputFormatter(QObject* parent = nullptr);
    RegExInputFormatter(const QString& pattern, QObject* parent = nullptr);

    QString pattern() const { return m_regex.pattern(); }
    void setPattern(const QString& pattern);

    // A match that starts at 0 and ends at the text's end; a broken pattern matches anything.
    bool isMatch(const QString& text) const;
    // The text the field keeps after an edit from oldText to newText.
    QString format(const QString& oldText, const QString& newText) const;

    State validate(QString& input, int& pos) const override;

signals:
    void patternChanged();

private:
    QRegularExpression m_regex;
};
