/*
 * Checks identity numbers in two stages: isValid tests the form first, which guarantees
 * checkCharacter the 17 leading digits it indexes.
 */
#include "core/id_cards.h"

#include <QRegularExpression>

namespace idCards {

QChar checkCharacter(const QString& first17) {
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (first17.at(i).unicode() - u'0') * weights[i];
    // The remainder, 0 to 10, indexes the string: a sum of 167 leaves 2 and gives 'X'.
    return QLatin1String("10X98765432").at(sum % 11);
}

bool hasValidForm(const QString& number) {
    static const QRegularExpression form(QStringLiteral(
        "^[1-9]\\d{5}[1-9]\\d{3}((0\\d)|(1[0-2]))(([0|1|2]\\d)|3[0-1])\\d{3}([0-9Xx])$"));
    return form.match(number).hasMatch();
}

bool isValid(const QString& number) {
    return hasValidForm(number) && checkCharacter(number.left(17)) == number.at(17).toUpper();
}

}  // namespace idCards
