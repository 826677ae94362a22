#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

class QQmlEngine;
class QJSEngine;

// The file rules the tiles bind to (pictures by path or suffix, preview addresses).
class FileHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList imageExtensions READ imageExtensions CONSTANT)
    Q_PROPERTY(QStringList fileExtensions READ fileExtensions CONSTANT)
    Q_PROPERTY(QStringList allFileExtensions READ allFileExtensions CONSTANT)

public:
    using QObject::QObject;

    QStringList imageExtensions() const;
    QStringList fileExtensions() const;
    QStringList allFileExtensions() const;

    // Picture of an upload tile for a local file.
    Q_INVOKABLE QString fileTypeIcon(const QString& localPath) const;
    // File-type picture of a stored file by its suffix (the upload tiles' rule).
    Q_INVOKABLE QString suffixIcon(const QString& suffix) const;
    Q_INVOKABLE bool isPictureSuffix(const QString& suffix) const;
    Q_INVOKABLE QString previewFileUrl(const QString& id) const;
    // "bigImagePreview" arguments over a list of FileUploadInfo, at index.
    Q_INVOKABLE QVariantMap previewArguments(const QVariantList& files, int index) const;
};
