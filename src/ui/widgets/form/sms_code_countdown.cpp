/*
 * Counts down on a repeating timer, with m_seconds as the only record of whether a count is
 * running. start(), stop() and tick() all change it through setSeconds(), which sends the signals.
 */
#include "sms_code_countdown.h"

SmsCodeCountdown::SmsCodeCountdown(QObject* parent) : QObject(parent) {
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &SmsCodeCountdown::tick);
}

QString SmsCodeCountdown::text() const {
    if (!counting()) return QStringLiteral("获取验证码");
    return QStringLiteral("获取验证码（") + QString::number(m_seconds) + QStringLiteral(" s）");
}

void SmsCodeCountdown::setTickInterval(int ms) {
    if (ms <= 0 || ms == m_timer.interval()) return;
    m_timer.setInterval(ms);
    emit tickIntervalChanged();
}

void SmsCodeCountdown::start() {
    if (counting()) return;
    setSeconds(kSeconds);
    m_timer.start();
}

void SmsCodeCountdown::stop() {
    m_timer.stop();
    setSeconds(0);
}

void SmsCodeCountdown::tick() {
    setSeconds(m_seconds - 1);
    if (m_seconds <= 0) {
        // The tick from 1 to 0 ends the count and emits finished(); stop() also reaches 0 but does
        // not emit it.
        m_timer.stop();
        emit finished();
    }
}

void SmsCodeCountdown::setSeconds(int seconds) {
    if (seconds == m_seconds) return;
    // Taken before the assignment: 0 to 60 and 1 to 0 emit countingChanged, 60 to 59 does not.
    const bool wasCounting = counting();
    m_seconds = seconds;
    emit secondsChanged();
    emit textChanged();
    if (wasCounting != counting()) emit countingChanged();
}
