#pragma once

#include <QQuickImageProvider>

// "image://thumbnail/<percent-encoded local path>": a picked picture at the size asked for.
// Qt's own reader, asked for a smaller size, decodes some PNG kinds (1-bit palettes) into
// noise; this reads the whole picture, makes it plain 32-bit colour, then scales it.
class ThumbnailProvider : public QQuickImageProvider {
    Q_OBJECT
public:
    static inline const QString kScheme = QStringLiteral("thumbnail");

    ThumbnailProvider();
    // The source for a local file.
    static QString sourceFor(const QString& localPath);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
