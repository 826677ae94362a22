/*
 * Keeps a text telling how much time has passed since a date, recomputed by a repeating timer and
 * after each change of prefix, date or clock. refresh() is the single path: it parses the date,
 * asks the clock for the present and stores the formatted result. A date that cannot be parsed
 * gives an empty text.
 */
#include "timer_text_model.h"

#include "util/date_util.h"

QString elapsedText(const QString& prefix, const QDateTime& from, const QDateTime& now) {
    if (!from.isValid() || !now.isValid()) return QString();
    // Whole units truncate toward zero and remainders keep the sign, as durations count.
    const qint64 ms = from.msecsTo(now);
    const qint64 days = ms / 86'400'000;
    // 93,780,000 ms gives 1 day, 26 % 24 = 2 hours and 1563 % 60 = 3 minutes.
    const qint64 hours = (ms / 3'600'000) % 24;
    qint64 minutes = (ms / 60'000) % 60;
    if (minutes < 0) minutes += 60;
    return prefix + QString::number(days) + QStringLiteral("天") + QString::number(hours) +
           QStringLiteral("小时") + QString::number(minutes) + QStringLiteral("分钟");
}

TimerTextModel::TimerTextModel(QObject* parent) : QObject(parent) {
    m_timer.setInterval(kRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &TimerTextModel::refresh);
    m_timer.start();
}

void TimerTextModel::setPrefix(const QString& prefix) {
    if (prefix == m_prefix) return;
    m_prefix = prefix;
    emit prefixChanged();
    refresh();
}

void TimerTextModel::setDate(const QString& date) {
    if (date == m_date) return;
    m_date = date;
    emit dateChanged();
    refresh();
}

void TimerTextModel::setInterval(int ms) {
    if (ms == m_timer.interval() || ms <= 0) return;
    // start(ms) sets the interval and restarts the wait. Zero is rejected above because such a
    // timer fires on every pass of the event loop.
    m_timer.start(ms);
    emit intervalChanged();
}

void TimerTextModel::setClock(Clock clock) {
    m_clock = std::move(clock);
    refresh();
}

void TimerTextModel::refresh() {
    const auto from = DateUtil::getDateTime(m_date);
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const QString text = from ? elapsedText(m_prefix, *from, now) : QString();
    // The text shows whole minutes, so refreshes within the same minute emit nothing.
    if (text == m_text) return;
    m_text = text;
    emit textChanged();
}
