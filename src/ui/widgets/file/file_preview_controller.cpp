/*
 * Picks a view from the file's suffix and fetches the bytes for the kinds that need them. The
 * setters only store their values until componentComplete(); from then on each change reloads.
 * load() clears the previous result and starts a request that ends as text, as a temporary PDF
 * file or as a failure. Images and icons need no request here, since they are exposed as an
 * address or an icon.
 */
#include "file_preview_controller.h"

#include <QTemporaryFile>

#include "net/service/file_service.h"
#include "util/file_util.h"
#include "util/log.h"

FilePreviewController::FilePreviewController(QObject* parent) : QObject(parent) {}

// Defined here because unique_ptr needs the complete QTemporaryFile, which the header only
// forward-declares.
FilePreviewController::~FilePreviewController() = default;

FileService& FilePreviewController::service() const {
    return m_service ? *m_service : FileService::instance();
}

void FilePreviewController::setFileId(const QString& id) {
    if (id == m_fileId) return;
    m_fileId = id;
    emit sourceChanged();
    // QML may set the id and the suffix in either order, so loading waits until both had their
    // chance. Later, changing both starts two loads, the second replacing the first.
    if (m_complete) load();
}

void FilePreviewController::setSuffix(const QString& suffix) {
    if (suffix == m_suffix) return;
    m_suffix = suffix;
    emit sourceChanged();
    if (m_complete) load();
}

FilePreviewController::Kind FilePreviewController::kind() const {
    // Tested first: without an id there is nothing to fetch, whatever the suffix says.
    if (m_fileId.isEmpty()) return Missing;
    switch (FileUtil::previewKind(m_suffix)) {
        // Word shares the PDF view because load() asks the service for a PDF rendering of it.
        case FileUtil::PreviewKind::pdf:
        case FileUtil::PreviewKind::word:
            return Pdf;
        case FileUtil::PreviewKind::text:
            return Text;
        case FileUtil::PreviewKind::image:
            return Image;
        default:
            return Icon;
    }
}

QString FilePreviewController::iconSource() const {
    return kind() == Icon ? FileUtil::previewIcon(FileUtil::previewKind(m_suffix)) : QString();
}

QString FilePreviewController::imageUrl() const {
    return kind() == Image ? service().previewFileUrl(m_fileId) : QString();
}

void FilePreviewController::componentComplete() {
    m_complete = true;
    load();
}

void FilePreviewController::markFailed() {
    finishLoading(true);
}

void FilePreviewController::finishLoading(bool failed) {
    m_loading = false;
    m_failed = failed;
    emit stateChanged();
}

void FilePreviewController::load() {
    m_request.clear();  // a reload replaces the request before it
    m_text.clear();
    m_pdfSource.clear();
    // This also deletes the earlier file from disk, so m_pdfSource must be emptied along with it.
    m_pdfFile.reset();
    m_failed = false;
    const Kind k = kind();
    m_loading = k == Pdf || k == Text;
    emit stateChanged();
    if (!m_loading) return;

    const bool word = FileUtil::previewKind(m_suffix) == FileUtil::PreviewKind::word;
    const Future<QByteArray> bytes = k == Text ? service().previewFile(m_fileId)
                                     : word    ? service().word2PdfPreview(m_fileId)
                                               : service().previewFile(m_fileId);
    m_request.start<QByteArray>(
        bytes,
        [this, k](const QByteArray& data) {
            // k is the kind at the time of the request, which decided what the bytes are.
            if (k == Text) {
                m_text = QString::fromUtf8(data);
                finishLoading(false);
            } else {
                acceptPdf(data);
            }
        },
        [this](const AppError& e) {
            qCDebug(lcNet) << "preview of" << m_fileId << "failed:" << e.message;
            finishLoading(true);
        });
}

// The 6.4 PDF document reads only from an address, so the bytes go to a file of our own.
void FilePreviewController::acceptPdf(const QByteArray& bytes) {
    if (bytes.isEmpty()) {  // no bytes is an empty document, which no viewer opens
        finishLoading(true);
        return;
    }
    auto file = std::make_unique<QTemporaryFile>(FileUtil::appTempDir() +
                                                 QStringLiteral("/preview-XXXXXX.pdf"));
    // write() may only fill a buffer; the flush makes a full disk show up here and not as a
    // cut-off document in the viewer.
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        qCWarning(lcUi) << "cannot write preview file" << file->fileName();
        finishLoading(true);
        return;
    }
    // Closing keeps the file on disk; it goes when the QTemporaryFile object is destroyed, hence
    // the member that holds it.
    file->close();
    m_pdfSource = QUrl::fromLocalFile(file->fileName());
    // Moved only after fileName() was read, as file is null from here on.
    m_pdfFile = std::move(file);
    // Loading continues in the viewer, which reports a document it cannot open.
    m_loading = false;
    emit stateChanged();
}
