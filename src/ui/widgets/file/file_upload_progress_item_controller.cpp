#include "file_upload_progress_item_controller.h"

#include <QFileInfo>

#include "net/service/file_service.h"
#include "util/file_util.h"
#include "util/log.h"

FileUploadProgressItemController::FileUploadProgressItemController(const QString& file,
                                                                   FileService* service,
                                                                   QObject* parent)
    : QObject(parent), m_file(file), m_service(service ? service : &FileService::instance()) {}

QString FileUploadProgressItemController::iconSource() const {
    return FileUtil::fileTypeIcon(m_file);
}

void FileUploadProgressItemController::upload() {
    if (!QFileInfo::exists(m_file)) return;
    const int attempt = ++m_attempt;
    setFailed(false);
    setProgress(0);
    const auto future = m_service->upload(m_file);
    future.onProgress(this, [this, attempt](qint64 sent, qint64 total) {
        if (attempt == m_attempt && total > 0) setProgress(double(sent) / double(total));
    });
    future.then(
        this,
        [this, attempt](const FileUploadInfo& info) {
            if (attempt != m_attempt) return;
            m_uploadInfo = info;
            setProgress(1);
            setFailed(false);
            emit uploadInfoChanged();
            emit finished(true);
            emit uploadSucceeded(info);
        },
        [this, attempt](const AppError& e) {
            if (attempt != m_attempt) return;
            qCDebug(lcNet) << "upload of" << m_file << "failed:" << e.message;
            setFailed(true);
            emit finished(false);
        });
}

void FileUploadProgressItemController::setProgress(double progress) {
    if (qFuzzyCompare(progress + 1, m_progress + 1)) return;
    m_progress = progress;
    emit progressChanged();
}

void FileUploadProgressItemController::setFailed(bool failed) {
    if (failed == m_failed) return;
    m_failed = failed;
    emit failedChanged();
}
