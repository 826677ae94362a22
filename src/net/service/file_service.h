#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include "model/entity/file_upload_info.h"
#include "net/api/async.h"

class BaseHttp;

// The platform's file service: upload, byte previews and best-effort deletion.
class FileService {
public:
    static FileService& instance();
    // Tests pass their own clients; null means the application's ApiClient / FileClient.
    explicit FileService(BaseHttp* apiClient = nullptr, BaseHttp* fileClient = nullptr);

    // Progress arrives through the future's onProgress as (bytes sent, total). An answer
    // without a file identifier is a failure: nothing could refer to the stored file.
    Future<FileUploadInfo> upload(const QString& filePath);
    // Best effort: an empty id sends nothing; failures are only logged. The future tells
    // whether the server confirmed the deletion and never fails.
    Future<bool> deleteFile(const QString& id);
    Future<QByteArray> previewFile(const QString& id);
    // The PDF rendering of a Word document.
    Future<QByteArray> word2PdfPreview(const QString& id);

    QString previewFileUrl(const QString& id) const;
    // Sent with every image loaded by address.
    static QMap<QByteArray, QByteArray> previewFileHeader();

private:
    BaseHttp& apiClient() const;
    BaseHttp& fileClient() const;
    BaseHttp* m_apiClient;
    BaseHttp* m_fileClient;
};
