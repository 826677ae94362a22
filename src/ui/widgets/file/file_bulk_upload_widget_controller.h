#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include "model/entity/file_upload_info.h"

class FileService;
class FileUploadProgressItemController;

// Files attached to a form: those already attached (initial files) and new uploads. The page
// owns it and reads uploadInfoList when it submits.
class FileBulkUploadWidgetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList initialFiles READ initialFilesVariant NOTIFY tilesChanged)
    Q_PROPERTY(QVariantList items READ itemsVariant NOTIFY tilesChanged)
    Q_PROPERTY(int tileCount READ tileCount NOTIFY tilesChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY tilesChanged)
    Q_PROPERTY(bool isUploadComplete READ isUploadComplete NOTIFY uploadStateChanged)
    Q_PROPERTY(QStringList pickExtensions READ pickExtensions CONSTANT)

public:
    static constexpr int kMaxTiles = 9;

    explicit FileBulkUploadWidgetController(QObject* parent = nullptr);
    // service: null means FileService::instance().
    explicit FileBulkUploadWidgetController(FileService* service, QObject* parent = nullptr);

    void setInitialFiles(const QList<FileUploadInfo>& files);
    const QList<FileUploadInfo>& initialFiles() const { return m_initial; }
    const QList<FileUploadProgressItemController*>& items() const { return m_items; }

    int tileCount() const { return int(m_initial.size() + m_items.size()); }
    bool canAdd() const { return tileCount() < kMaxTiles; }
    // True when there are no new items or every one has been uploaded.
    bool isUploadComplete() const;
    // The initial files, then the uploaded new items, in tile order.
    QList<FileUploadInfo> uploadInfoList() const;
    QStringList pickExtensions() const;

    // A new item for the file; its upload starts at once.
    Q_INVOKABLE void addFile(const QString& localPath);
    // Detaches an initial file; the stored file stays.
    Q_INVOKABLE void removeInitial(int index);
    // Removes a new item and asks the server to delete its file, without waiting.
    Q_INVOKABLE void removeItem(int index);

    // Arguments of the "bigImagePreview" route.
    Q_INVOKABLE QVariantMap initialPreviewArguments(int index) const;
    // Empty while any item is still uploading.
    Q_INVOKABLE QVariantMap itemPreviewArguments(int index) const;

signals:
    void tilesChanged();
    void uploadStateChanged();

private:
    QVariantList initialFilesVariant() const;
    QVariantList itemsVariant() const;
    FileService& service() const;

    FileService* m_service = nullptr;
    QList<FileUploadInfo> m_initial;
    QList<FileUploadProgressItemController*> m_items;
};
