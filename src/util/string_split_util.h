#pragma once

#include <QString>

// Groups of four for card numbers and payment codes.
namespace StringSplitUtil {
// Shorter than 5: unchanged; else spaces removed and one put after every fourth character
// that is not the last.
QString splitStr(const QString& text);
// Up to 3 characters unchanged; else every complete group of four followed by a space.
QString getPayCodeStyleStr(const QString& text);
}  // namespace StringSplitUtil
