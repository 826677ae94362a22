#pragma once

#include <QChar>
#include <QString>

// Resident identity card numbers (GB 11643): six digits of area, eight of birth date, three of
// sequence (odd for men), one check character.
namespace idCards {

// The check character (ISO 7064 MOD 11-2) of the first 17 digits: '0'–'9' or 'X'.
QChar checkCharacter(const QString& first17);

// The form the client checks before submitting: 18 characters, a plausible date, a digit or
// X/x last. The check character itself is not checked, as the client does not.
bool hasValidForm(const QString& number);

// The form, and the check character the first 17 digits call for (a lower-case x counts as X).
bool isValid(const QString& number);

}  // namespace idCards
