#pragma once

#include <QString>

namespace RandomUtil {
// 20 characters from 0-9, a-z, A-Z, drawn from the system's secure generator:
// the result becomes a device identifier and must not be guessable.
QString randomBit(int length = 20);
}  // namespace RandomUtil
