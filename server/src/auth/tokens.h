#pragma once

#include <QString>

namespace tokens {
// 256 random bits as hex; the token itself is only ever returned to its owner.
QString newToken();
// What the database keeps: a leaked database gives no usable tokens.
QString hash(const QString& token);
// Short random identifiers for captchas and SMS codes.
QString newId();
QString digits(int count);
}  // namespace tokens
