/*
 * Draws random values from the system generator and hashes tokens for storage; bytes are written
 * as hex, so the 32 bytes of a token give 64 characters and the 12 of an id give 24.
 */
#include "auth/tokens.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace tokens {

static QByteArray randomBytes(int n) {
    QByteArray out(n, Qt::Uninitialized);
    auto* gen = QRandomGenerator::system();
    for (int i = 0; i < n; ++i) out[i] = char(gen->bounded(256));
    return out;
}

QString newToken() {
    return QString::fromLatin1(randomBytes(32).toHex());
}

QString hash(const QString& token) {
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString newId() {
    return QString::fromLatin1(randomBytes(12).toHex());
}

// Digits are drawn one by one, so leading zeros stay.
QString digits(int count) {
    QString out;
    auto* gen = QRandomGenerator::system();
    for (int i = 0; i < count; ++i) out += QChar(u'0' + gen->bounded(10));
    return out;
}

}  // namespace tokens
