#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

// prefix + days "天" hours "小时" minutes "分钟" since `from`; "" for an unreadable date.
// Hours are the remainder below 24; a negative minute remainder is raised by 60.
QString elapsedText(const QString& prefix, const QDateTime& from, const QDateTime& now);

// The text of a TimerText: the time since `date`, refreshed every 10 seconds.
class TimerTextModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix NOTIFY prefixChanged)
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)

public:
    using Clock = std::function<QDateTime()>;
    static constexpr int kRefreshMs = 10000;

    explicit TimerTextModel(QObject* parent = nullptr);

    QString prefix() const { return m_prefix; }
    void setPrefix(const QString& prefix);
    QString date() const { return m_date; }
    void setDate(const QString& date);
    QString text() const { return m_text; }
    int interval() const { return m_timer.interval(); }
    void setInterval(int ms);

    // Tests fix the time; an empty clock restores the system time.
    void setClock(Clock clock);
    Q_INVOKABLE void refresh();

signals:
    void prefixChanged();
    void dateChanged();
    void textChanged();
    void intervalChanged();

private:
    QString m_prefix;
    QString m_date;
    QString m_text;
    Clock m_clock;
    QTimer m_timer;
};
