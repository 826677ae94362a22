/*
 * Builds a string by drawing each character independently from a 62-character alphabet.
 */
#include "util/random_util.h"

#include <QRandomGenerator>

namespace RandomUtil {

QString randomBit(int length) {
    static constexpr char kAlphabet[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Leaves out the terminating NUL, which bounded() could otherwise pick.
    constexpr int kSize = sizeof(kAlphabet) - 1;
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
        out.append(QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(kSize)]));
    return out;
}

}  // namespace RandomUtil
