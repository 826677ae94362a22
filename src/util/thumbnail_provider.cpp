/*
 * Turns a local picture path into an image address and serves that address back as a decoded
 * picture. sourceFor percent-encodes the path; requestImage reverses that, reads the file,
 * normalises the pixels and scales last. Loading is forced off the interface thread, so
 * requestImage works on locals alone.
 */
#include "util/thumbnail_provider.h"

#include <QImageReader>
#include <QUrl>

ThumbnailProvider::ThumbnailProvider()
    : QQuickImageProvider(QQuickImageProvider::Image,
                          QQuickImageProvider::ForceAsynchronousImageLoading) {}

QString ThumbnailProvider::sourceFor(const QString& localPath) {
    // The slashes of the path are encoded too: "/a b.png" becomes "%2Fa%20b.png".
    return QStringLiteral("image://") + kScheme + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(localPath));
}

QImage ThumbnailProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImageReader reader(QUrl::fromPercentEncoding(id.toLatin1()));
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Reports the picture's full size, after rotation and before scaling.
    if (size) *size = image.size();
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    const int w = requestedSize.width();
    const int h = requestedSize.height();
    if (w > 0 && h > 0)
        // Covers the box, as the tiles crop to it.
        return image.scaled(QSize(w, h), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // With one side given the other follows the ratio: 400x300 asked for width 100 gives 100x75.
    if (w > 0) return image.scaledToWidth(w, Qt::SmoothTransformation);
    if (h > 0) return image.scaledToHeight(h, Qt::SmoothTransformation);
    return image;
}
