/*
 * Translates an input type into its text, its keyboard hints and its QML counterpart, and back.
 * The conversions go value by value, so they do not depend on the numeric order of the two enums.
 * No switch has a default, which lets a compiler warn about an enumerator that is not handled;
 * whatever falls out of a switch is treated as plain text.
 */
#include "input_type.h"

QString inputTypeText(InputType type) {
    switch (type) {
        case InputType::phone:
            return QStringLiteral("InputType.phone");
        case InputType::text:
            return QStringLiteral("InputType.text");
        case InputType::english:
            return QStringLiteral("InputType.english");
        case InputType::decimal:
            return QStringLiteral("InputType.decimal");
        case InputType::number:
            return QStringLiteral("InputType.number");
    }
    // Reached only by a value outside the enum, for example one made by a cast.
    return QStringLiteral("InputType.text");
}

Qt::InputMethodHints inputMethodHints(InputType type, bool multiLine) {
    switch (type) {
        case InputType::phone:
        case InputType::number:
            return Qt::ImhDigitsOnly;
        case InputType::english:
            // Hints only steer the input method; dropping characters is InputFilter's work.
            return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
        case InputType::decimal:
            return Qt::ImhFormattedNumbersOnly;
        case InputType::text:
            break;
    }
    // multiLine matters for plain text alone; the other types have already returned.
    return multiLine ? Qt::ImhMultiLine : Qt::ImhNone;
}

namespace InputTypeQml {
InputType toInputType(Value value) {
    switch (value) {
        case Phone:
            return InputType::phone;
        case English:
            return InputType::english;
        case Decimal:
            return InputType::decimal;
        case Number:
            return InputType::number;
        case Text:
            break;
    }
    // Text and any number from QML that matches no enumerator both end up here.
    return InputType::text;
}

Value fromInputType(InputType type) {
    switch (type) {
        case InputType::phone:
            return Phone;
        case InputType::english:
            return English;
        case InputType::decimal:
            return Decimal;
        case InputType::number:
            return Number;
        case InputType::text:
            break;
    }
    return Text;
}
}  // namespace InputTypeQml
