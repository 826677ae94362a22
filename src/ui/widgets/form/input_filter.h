#pragma once

#include <QtQml/qqmlregistration.h>
#include <QValidator>

#include "input_type.h"
#include "regex_input_formatter.h"

// "^$|^(0|([1-9][0-9]{0," + (n - 1) + "}))(\\.[0-9]{0,2})?$": empty, or at most n integer
// digits without leading zeros and at most two decimals.
QString decimalPattern(int n);

// The filters of a form field, chosen by its input type and length:
//   phone    digits only, at most 11
//   number   digits only, at most textLength
//   english  at most textLength and no U+4E00-U+9FA5 (no filter at all without textLength)
//   decimal  decimalPattern(textLength, or 6)
//   text     at most textLength
// Characters that may not appear are dropped from the edit; an edit that would exceed the
// length is refused (Qt's text input then keeps the previous text).
class InputFilter : public QValidator {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(InputTypeQml::Value inputType READ qmlInputType WRITE setQmlInputType NOTIFY
                   inputTypeChanged)
    Q_PROPERTY(int textLength READ textLength WRITE setTextLength NOTIFY textLengthChanged)
    Q_PROPERTY(int inputMethodHints READ inputMethodHintsValue NOTIFY inputTypeChanged)

public:
    static constexpr int kPhoneLength = 11;
    static constexpr int kDefaultDecimalLength = 6;

    explicit InputFilter(QObject* parent = nullptr);
    InputFilter(InputType type, int textLength = -1, QObject* parent = nullptr);

    InputType type() const { return m_type; }
    void setType(InputType type);
    InputTypeQml::Value qmlInputType() const { return InputTypeQml::fromInputType(m_type); }
    void setQmlInputType(InputTypeQml::Value value) { setType(InputTypeQml::toInputType(value)); }
    // -1: no limit.
    int textLength() const { return m_textLength; }
    void setTextLength(int length);
    int inputMethodHintsValue() const { return int(inputMethodHints(m_type)); }

    State validate(QString& input, int& pos) const override;

signals:
    void inputTypeChanged();
    void textLengthChanged();

private:
    void updateDecimal();

    InputType m_type = InputType::text;
    int m_textLength = -1;
    RegExInputFormatter m_decimal;
};
