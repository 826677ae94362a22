/*
 * Adds an adjustable offset to the system time; successive shifts add up.
 */
#include "core/clock.h"

qint64 ServerClock::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch() + m_offsetMs;
}

void ServerClock::shift(qint64 seconds) {
    m_offsetMs += seconds * 1000;
    emit shifted();
}
