#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <optional>

#include "file_upload_progress_item_controller.h"
#include "model/entity/file_upload_info.h"

class FileService;

// One attached file: an initial one, replaced by a new upload when the user picks a file.
class FileSingleUploadController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasInitial READ hasInitial NOTIFY changed)
    Q_PROPERTY(FileUploadInfo initialFile READ initialFileOrEmpty NOTIFY changed)
    Q_PROPERTY(FileUploadProgressItemController* item READ item NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool isUploadComplete READ isUploadComplete NOTIFY uploadStateChanged)

public:
    explicit FileSingleUploadController(QObject* parent = nullptr);
    // service: null means FileService::instance().
    explicit FileSingleUploadController(FileService* service, QObject* parent = nullptr);
    ~FileSingleUploadController() override;

    void setInitialFile(const std::optional<FileUploadInfo>& file);
    const std::optional<FileUploadInfo>& initialFile() const { return m_initial; }
    bool hasInitial() const { return m_initial.has_value(); }
    FileUploadProgressItemController* item() const { return m_item; }
    // Neither an initial file nor an item: the tile offers to add one.
    bool isEmpty() const { return !m_initial && !m_item; }

    // True when there is no item or the item has been uploaded.
    bool isUploadComplete() const;
    // The item's upload when there is one, otherwise the initial file.
    std::optional<FileUploadInfo> uploadInfo() const;

    // Replaces any earlier item with one for this file and starts its upload.
    Q_INVOKABLE void setFile(const QString& localPath);
    // Forgets both the initial file and the item; nothing is deleted on the server.
    Q_INVOKABLE void clear();
    Q_INVOKABLE QStringList pickExtensions(bool imagesOnly) const;
    // Arguments of the "bigImagePreview" route for the current file; empty without one.
    Q_INVOKABLE QVariantMap previewArguments() const;

signals:
    void changed();
    void uploadStateChanged();
    void uploaded(const FileUploadInfo& info);

private:
    FileUploadInfo initialFileOrEmpty() const { return m_initial.value_or(FileUploadInfo{}); }
    void dropItem();
    FileService* m_service = nullptr;
    std::optional<FileUploadInfo> m_initial;
    FileUploadProgressItemController* m_item = nullptr;
};
