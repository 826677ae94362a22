#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQmlEngine;
class QJSEngine;

// Web pages of the platform (agreements, downloads). On the desktop they open in the
// system browser, and only when they are http or https addresses.
class WebViewPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static WebViewPage* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE bool nav(const QString& address);
};
