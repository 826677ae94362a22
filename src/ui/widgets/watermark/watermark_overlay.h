#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQmlEngine;
class QJSEngine;

// The one watermark over the window: the root frame turns it on for the case tab.
// WatermarkWidget in the window draws it while it is active.
class WatermarkOverlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    static WatermarkOverlay& instance();
    static WatermarkOverlay* create(QQmlEngine*, QJSEngine*);

    bool active() const { return m_active; }
    QString text() const { return m_text; }

    // Replaces any current watermark; the text is taken from the stored user now.
    Q_INVOKABLE void add();
    Q_INVOKABLE void remove();

signals:
    void changed();

private:
    WatermarkOverlay() = default;
    bool m_active = false;
    QString m_text;
};

namespace WatermarkUtil {
void addWatermark();
void removeWatermark();
}  // namespace WatermarkUtil
