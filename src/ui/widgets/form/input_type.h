#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

// What a form row holds; it chooses the keyboard and the input filters.
enum class InputType { phone, text, english, decimal, number };

// "InputType." followed by the value name.
QString inputTypeText(InputType type);
// The keyboard: digits for phone and number, e-mail characters for english, formatted
// numbers for decimal, free (multi-line in a stacked row) text otherwise.
Qt::InputMethodHints inputMethodHints(InputType type, bool multiLine = false);

// The same values for QML, where lower-case enum keys cannot be reached: InputType.Phone ...
namespace InputTypeQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(InputType)
enum Value { Phone, Text, English, Decimal, Number };
Q_ENUM_NS(Value)

InputType toInputType(Value value);
Value fromInputType(InputType type);
}  // namespace InputTypeQml
