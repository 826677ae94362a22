/*
 * Holds at most one new upload beside the file already attached, and prefers the new one once it
 * has a result. setFile() drops the item before it, then creates, connects and starts another;
 * clear() forgets both files. The local path is handed to removePrivateFile() after a successful
 * upload and again when the item is dropped.
 */
#include "file_single_upload_controller.h"

#include <QFileInfo>

#include "file_upload_progress_item_controller.h"
#include "util/file_util.h"

FileSingleUploadController::FileSingleUploadController(QObject* parent)
    : FileSingleUploadController(nullptr, parent) {}

FileSingleUploadController::FileSingleUploadController(FileService* service, QObject* parent)
    : QObject(parent), m_service(service) {}

// Deleting the child item alone would leave its private file behind.
FileSingleUploadController::~FileSingleUploadController() {
    dropItem();
}

// A cropped identity photo lives only until it is uploaded or let go of.
void FileSingleUploadController::dropItem() {
    if (!m_item) return;
    FileUtil::removePrivateFile(m_item->file());
    m_item->deleteLater();
    m_item = nullptr;
}

void FileSingleUploadController::setInitialFile(const std::optional<FileUploadInfo>& file) {
    m_initial = file;
    emit changed();
    emit uploadStateChanged();
}

bool FileSingleUploadController::isUploadComplete() const {
    return !m_item || m_item->isUploaded();
}

// Until the new upload has a result this still gives the initial file, so isUploadComplete() tells
// whether the answer is final.
std::optional<FileUploadInfo> FileSingleUploadController::uploadInfo() const {
    if (m_item && m_item->uploadInfo()) return m_item->uploadInfo();
    return m_initial;
}

void FileSingleUploadController::setFile(const QString& localPath) {
    if (localPath.isEmpty()) return;
    dropItem();
    m_item = new FileUploadProgressItemController(localPath, m_service, this);
    connect(m_item, &FileUploadProgressItemController::uploadInfoChanged, this,
            &FileSingleUploadController::uploadStateChanged);
    // localPath is captured by value, since the caller's string may be gone when the upload ends.
    connect(m_item, &FileUploadProgressItemController::uploadSucceeded, this,
            [this, localPath](const FileUploadInfo& info) {
                FileUtil::removePrivateFile(localPath);
                emit uploaded(info);
            });
    emit changed();
    emit uploadStateChanged();
    // Started after the connections, so a prompt result is not missed.
    m_item->upload();
}

void FileSingleUploadController::clear() {
    dropItem();
    m_initial.reset();
    emit changed();
    emit uploadStateChanged();
}

QStringList FileSingleUploadController::pickExtensions(bool imagesOnly) const {
    return imagesOnly ? kImageExtensions : kFileExtensions;
}

QVariantMap FileSingleUploadController::previewArguments() const {
    const auto info = uploadInfo();
    if (!info || info->id.isEmpty()) return {};
    // The previewer picks its view by suffix: a PDF must reach it as "pdf". The stored
    // suffix first, then the names; "jpg" only when nothing says otherwise.
    QString suffix = info->fileSuffix.value_or(QString());
    // With no stored suffix, a fileName of "scan.pdf" gives "pdf".
    if (suffix.isEmpty()) suffix = QFileInfo(info->fileName.value_or(QString())).suffix();
    // The local name counts only when info came from the new item; it says nothing about the
    // initial file.
    if (suffix.isEmpty() && m_item && m_item->uploadInfo() == info)
        suffix = QFileInfo(m_item->file()).suffix();
    if (suffix.isEmpty()) suffix = QStringLiteral("jpg");
    return {{QStringLiteral("urls"), QStringList{info->id}},
            {QStringLiteral("initialPage"), 0},
            {QStringLiteral("fileSuffixes"), QStringList{suffix}}};
}
