#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQmlEngine;
class QJSEngine;

// Whether the platform answers, as the requests and the socket find it. After a request
// failed for want of the platform (no connection, a time-out), the first sign of it again (any
// HTTP answer, the socket connecting) is `restored()`: pages showing "网络异常" reload then.
class Reachability : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Reachability& instance();
    static Reachability* create(QQmlEngine*, QJSEngine*);

    // The platform answered (any status).
    void answered();
    // A request got no answer: no connection or a time-out.
    void unanswered();
    bool lost() const { return m_lost; }

signals:
    void restored();

private:
    Reachability() = default;
    bool m_lost = false;
};
