#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTimer>

// The count-down of SmsCodeBtn: after start(), 60 ticks of one second down to 0.
// The timer dies with the object, so a button that goes away stops counting.
class SmsCodeCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool counting READ counting NOTIFY countingChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval NOTIFY tickIntervalChanged)

public:
    static constexpr int kSeconds = 60;

    explicit SmsCodeCountdown(QObject* parent = nullptr);

    bool counting() const { return m_seconds > 0; }
    int seconds() const { return m_seconds; }
    // "获取验证码" while idle, "获取验证码（" + seconds + " s）" while counting.
    QString text() const;
    int tickInterval() const { return m_timer.interval(); }
    void setTickInterval(int ms);

    // Does nothing while counting.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

signals:
    void countingChanged();
    void secondsChanged();
    void textChanged();
    void tickIntervalChanged();
    void finished();

private:
    void setSeconds(int seconds);
    void tick();

    int m_seconds = 0;
    QTimer m_timer;
};
