/*
 * Runs one local file's upload through the file service and turns its outcome into properties and
 * signals that QML can bind to. upload() resets the failure flag and the progress, hands the
 * service's future to a request slot, and the slot's callbacks record success or failure. The
 * private setters emit only on a real change, so repeated values wake no bindings.
 */
#include "file_upload_progress_item_controller.h"

#include <QFileInfo>

#include "net/service/file_service.h"
#include "util/file_util.h"
#include "util/log.h"
#include "util/thumbnail_provider.h"

FileUploadProgressItemController::FileUploadProgressItemController(const QString& file,
                                                                   FileService* service,
                                                                   QObject* parent)
    : QObject(parent), m_file(file), m_service(service ? service : &FileService::instance()) {}

QString FileUploadProgressItemController::iconSource() const {
    const QString icon = FileUtil::fileTypeIcon(m_file);
    // The picture itself: decoded by the thumbnail provider, which reads every PNG kind.
    return icon.startsWith(QLatin1String("file:")) ? ThumbnailProvider::sourceFor(m_file) : icon;
}

void FileUploadProgressItemController::upload() {
    if (!QFileInfo::exists(m_file)) return;
    setFailed(false);
    setProgress(0);
    const auto future = m_service->upload(m_file);
    // A retry replaces the attempt before it; removing the tile deletes this object, and with
    // it the slot's request, so the transfer stops.
    m_upload.start<FileUploadInfo>(
        future,
        [this](const FileUploadInfo& info) {
            // Stored before the signals go out, so a handler of finished or uploadSucceeded
            // already finds isUploaded() true.
            m_uploadInfo = info;
            setProgress(1);
            setFailed(false);
            emit uploadInfoChanged();
            emit finished(true);
            emit uploadSucceeded(info);
        },
        [this](const AppError& e) {
            qCDebug(lcNet) << "upload of" << m_file << "failed:" << e.message;
            setFailed(true);
            emit finished(false);
        });
    future.onProgress(this, [this](qint64 sent, qint64 total) {
        // Progress is ignored once the slot is idle, and a total of 0 must not be divided by; 50
        // of 200 bytes gives 0.25.
        if (m_upload.running() && total > 0) setProgress(double(sent) / double(total));
    });
}

void FileUploadProgressItemController::cancel() {
    m_upload.clear();
}

void FileUploadProgressItemController::setProgress(double progress) {
    // qFuzzyCompare is relative and does not work against 0, so both sides are shifted by 1.
    if (qFuzzyCompare(progress + 1, m_progress + 1)) return;
    m_progress = progress;
    emit progressChanged();
}

void FileUploadProgressItemController::setFailed(bool failed) {
    if (failed == m_failed) return;
    m_failed = failed;
    emit failedChanged();
}
