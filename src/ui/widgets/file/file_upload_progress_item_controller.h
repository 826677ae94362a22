#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "model/entity/file_upload_info.h"
#include "net/api/async.h"

class FileService;

// One local file being uploaded. It belongs to the page's upload controller and outlives the
// tile that shows it: the tile only binds to its properties, so a result arriving after the
// tile went away just updates this object.
class FileUploadProgressItemController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the upload controllers")
    Q_PROPERTY(QString file READ file CONSTANT)
    Q_PROPERTY(QString iconSource READ iconSource CONSTANT)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool uploaded READ isUploaded NOTIFY uploadInfoChanged)
    Q_PROPERTY(FileUploadInfo uploadInfo READ uploadInfoOrEmpty NOTIFY uploadInfoChanged)

public:
    // service: null means FileService::instance().
    explicit FileUploadProgressItemController(const QString& file, FileService* service = nullptr,
                                              QObject* parent = nullptr);

    QString file() const { return m_file; }
    QString iconSource() const;
    double progress() const { return m_progress; }
    bool failed() const { return m_failed; }
    bool isUploaded() const { return m_uploadInfo.has_value(); }
    const std::optional<FileUploadInfo>& uploadInfo() const { return m_uploadInfo; }

    // Starts an upload of the file; does nothing when the file no longer exists.
    Q_INVOKABLE void upload();
    Q_INVOKABLE void retry() { upload(); }
    // Stops an upload in flight; its transfer is aborted and its result never applied.
    void cancel();

signals:
    void progressChanged();
    void failedChanged();
    void uploadInfoChanged();
    // After each attempt: true on success, false on failure.
    void finished(bool ok);
    void uploadSucceeded(const FileUploadInfo& info);

private:
    FileUploadInfo uploadInfoOrEmpty() const { return m_uploadInfo.value_or(FileUploadInfo{}); }
    void setProgress(double progress);
    void setFailed(bool failed);

    QString m_file;
    FileService* m_service;
    double m_progress = 0;
    bool m_failed = false;
    std::optional<FileUploadInfo> m_uploadInfo;
    RequestSlot m_upload{this};
};
