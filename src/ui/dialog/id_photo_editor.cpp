/*
 * Maps the on-screen crop frame back to picture pixels and writes that square out. The
 * displayScale() and clampOffset() functions give the view its geometry, and edit() calls the same
 * two, so the saved crop matches what was shown. save() reads the source, passes it through edit()
 * and stores the result, returning an empty string as soon as a step fails.
 */
#include "id_photo_editor.h"

#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QTransform>
#include <QtMath>

#include "util/file_util.h"
#include "util/log.h"

namespace {
int normalTurns(int quarterTurns) {
    // The remainder of a negative number is negative in C++, hence the added 4: -1 gives 3, one
    // turn back being three forward.
    return ((quarterTurns % 4) + 4) % 4;
}

QSizeF turned(QSizeF size, int quarterTurns) {
    return normalTurns(quarterTurns) % 2 ? size.transposed() : size;
}

QString localPathOf(const QUrl& source) {
    if (source.isLocalFile()) return source.toLocalFile();
    // QFile-style resource paths start with a colon: qrc:/a.png becomes :/a.png.
    if (source.scheme() == QLatin1String("qrc")) return QLatin1Char(':') + source.path();
    return source.toString();
}
}  // namespace

qreal IDPhotoEditor::clampZoom(qreal zoom) {
    return qBound(1.0, zoom, maxZoom());
}

qreal IDPhotoEditor::displayScale(QSizeF imageSize, int quarterTurns, qreal zoom, qreal frame) {
    const QSizeF size = turned(imageSize, quarterTurns);
    const qreal shorter = qMin(size.width(), size.height());
    if (shorter <= 0 || frame <= 0) return 0;
    // A 4000x3000 picture in a 300 frame gives 0.1 at zoom 1 and 0.2 at zoom 2.
    return frame / shorter * clampZoom(zoom);
}

QPointF IDPhotoEditor::clampOffset(QSizeF imageSize, int quarterTurns, qreal zoom, QPointF offset,
                                   qreal frame) {
    const qreal k = displayScale(imageSize, quarterTurns, zoom, frame);
    if (k <= 0) return {};
    const QSizeF size = turned(imageSize, quarterTurns) * k;
    // Half of what sticks out of the frame: 4000x3000 at scale 0.1 is 400x300, so a 300 frame
    // allows 50 sideways and 0 vertically.
    const qreal mx = qMax(0.0, (size.width() - frame) / 2);
    const qreal my = qMax(0.0, (size.height() - frame) / 2);
    return {qBound(-mx, offset.x(), mx), qBound(-my, offset.y(), my)};
}

QImage IDPhotoEditor::edit(const QImage& image, int quarterTurns, qreal zoom, QPointF offset,
                           qreal frame) {
    if (image.isNull() || frame <= 0) return {};
    const QImage rotated = image.transformed(QTransform().rotate(90.0 * normalTurns(quarterTurns)));
    const qreal k = displayScale(image.size(), quarterTurns, zoom, frame);
    if (k <= 0) return {};
    const QPointF at = clampOffset(image.size(), quarterTurns, zoom, offset, frame);
    const int side = qMax(1, qRound(frame / k));
    // Moving the picture right shows more of its left, hence the minus: offset 50 at scale 0.1
    // moves the centre from 2000 to 1500.
    const QPointF centre(rotated.width() / 2.0 - at.x() / k, rotated.height() / 2.0 - at.y() / k);
    int x = qRound(centre.x() - side / 2.0);
    int y = qRound(centre.y() - side / 2.0);
    // Rounding can push the square a pixel over the edge, and copy() would fill that part with
    // blank pixels.
    x = qBound(0, x, qMax(0, rotated.width() - side));
    y = qBound(0, y, qMax(0, rotated.height() - side));
    return rotated.copy(x, y, side, side);
}

QString IDPhotoEditor::save(const QUrl& source, int quarterTurns, qreal zoom, QPointF offset,
                            qreal frame) {
    QImageReader reader(localPathOf(source));
    // Applies the orientation stored in the file first, so quarterTurns counts from the upright
    // picture.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcUi) << "photo edit: cannot read" << source << reader.errorString();
        return {};
    }
    const QImage out = edit(image, quarterTurns, zoom, offset, frame);
    if (out.isNull()) {
        qCWarning(lcUi) << "photo edit: nothing to crop";
        return {};
    }
    // An identity photo: owner-only in the private folder, never the shared temporary one.
    QFile file;
    if (!FileUtil::createPrivateFile(file, QString::number(QDateTime::currentMSecsSinceEpoch()),
                                     QStringLiteral(".png"))) {
        qCWarning(lcUi) << "photo edit: cannot create a private file";
        return {};
    }
    const bool written = out.save(&file, "PNG");
    // Closing flushes buffered data, so a write error may only show afterwards.
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        qCWarning(lcUi) << "photo edit: cannot write" << file.fileName();
        file.remove();
        return {};
    }
    return file.fileName();
}
