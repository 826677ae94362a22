#pragma once

#include <QDateTime>
#include <QObject>

// Every expiry decision reads this clock, so tests can move time forward instead of sleeping.
class ServerClock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    qint64 nowMs() const;
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
    qint64 offsetSeconds() const { return m_offsetMs / 1000; }
    void shift(qint64 seconds);

signals:
    void shifted();

private:
    qint64 m_offsetMs = 0;
};
