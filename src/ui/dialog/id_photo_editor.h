#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUrl>

class QQmlEngine;
class QJSEngine;

// The geometry and output of the identity-photo cropper. The picture, turned by quarter
// turns, is shown so its shorter side fills the square frame at zoom 1, scaled by the zoom
// and moved by an offset (view pixels, picture centre from frame centre).
class IDPhotoEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal maxZoom READ maxZoom CONSTANT)
public:
    static IDPhotoEditor* create(QQmlEngine*, QJSEngine*) { return new IDPhotoEditor; }
    static qreal maxZoom() { return 8.0; }

    Q_INVOKABLE static qreal clampZoom(qreal zoom);
    // View pixels per picture pixel.
    Q_INVOKABLE static qreal displayScale(QSizeF imageSize, int quarterTurns, qreal zoom,
                                          qreal frame);
    // The nearest offset that keeps the frame covered by the picture.
    Q_INVOKABLE static QPointF clampOffset(QSizeF imageSize, int quarterTurns, qreal zoom,
                                           QPointF offset, qreal frame);

    // The square under the frame, in pixels of the turned picture; null on failure.
    static QImage edit(const QImage& image, int quarterTurns, qreal zoom, QPointF offset,
                       qreal frame);
    // Writes the edited picture as PNG, owner-only, to FileUtil::privateDir (whoever takes
    // the file removes it with FileUtil::removePrivateFile); "" on any failure.
    Q_INVOKABLE static QString save(const QUrl& source, int quarterTurns, qreal zoom,
                                    QPointF offset, qreal frame);

private:
    IDPhotoEditor() = default;
};
