/*
 * Keeps two lists, files already attached and new uploads, and merges them for the form. addFile()
 * creates an item controller, forwards its uploadInfoChanged as uploadStateChanged and starts the
 * transfer; uploadInfoList() later collects the results. Tiles and upload state have separate
 * signals, so a finished upload does not make the views rebuild their tiles. A preview runs over
 * one of the lists, not over both together.
 */
#include "file_bulk_upload_widget_controller.h"

#include "file_upload_progress_item_controller.h"
#include "net/service/file_service.h"
#include "util/file_util.h"

namespace {
// The two lists run in parallel: entry i of each describes the same file. The "urls" entry carries
// file ids.
QVariantMap previewArguments(const QStringList& ids, const QStringList& suffixes, int index) {
    return {{QStringLiteral("urls"), ids},
            {QStringLiteral("initialPage"), index},
            {QStringLiteral("fileSuffixes"), suffixes}};
}
}  // namespace

FileBulkUploadWidgetController::FileBulkUploadWidgetController(QObject* parent)
    : FileBulkUploadWidgetController(nullptr, parent) {}

FileBulkUploadWidgetController::FileBulkUploadWidgetController(FileService* service,
                                                               QObject* parent)
    : QObject(parent), m_service(service) {}

FileService& FileBulkUploadWidgetController::service() const {
    return m_service ? *m_service : FileService::instance();
}

void FileBulkUploadWidgetController::setInitialFiles(const QList<FileUploadInfo>& files) {
    m_initial = files;
    emit tilesChanged();
}

bool FileBulkUploadWidgetController::isUploadComplete() const {
    for (const auto* item : m_items)
        if (!item->isUploaded()) return false;
    return true;
}

// Items without a result are skipped, so isUploadComplete() should be checked before submitting:
// two initial files and three new items, one of them unfinished, give four entries.
QList<FileUploadInfo> FileBulkUploadWidgetController::uploadInfoList() const {
    QList<FileUploadInfo> out = m_initial;
    for (const auto* item : m_items)
        if (item->uploadInfo()) out.append(*item->uploadInfo());
    return out;
}

QStringList FileBulkUploadWidgetController::pickExtensions() const {
    return kAllFileExtensions;
}

void FileBulkUploadWidgetController::addFile(const QString& localPath) {
    if (localPath.isEmpty()) return;
    auto* item = new FileUploadProgressItemController(localPath, &service(), this);
    connect(item, &FileUploadProgressItemController::uploadInfoChanged, this,
            &FileBulkUploadWidgetController::uploadStateChanged);
    m_items.append(item);
    emit tilesChanged();
    emit uploadStateChanged();
    // Started last, so a result that arrives at once finds the item listed and connected.
    item->upload();
}

void FileBulkUploadWidgetController::removeInitial(int index) {
    if (index < 0 || index >= m_initial.size()) return;
    m_initial.removeAt(index);
    emit tilesChanged();
}

void FileBulkUploadWidgetController::removeItem(int index) {
    if (index < 0 || index >= m_items.size()) return;
    // Taken out of the list first, so whatever is recomputed during the cancel no longer counts
    // this item.
    FileUploadProgressItemController* item = m_items.takeAt(index);
    // Mid-upload the transfer stops, so nothing half-sent is stored; a finished one is deleted.
    item->cancel();
    if (item->uploadInfo()) service().deleteFile(item->uploadInfo()->id);
    // Deferred, so the object outlives the signals below, at which the views let go of it.
    item->deleteLater();
    emit tilesChanged();
    emit uploadStateChanged();
}

QVariantMap FileBulkUploadWidgetController::initialPreviewArguments(int index) const {
    if (index < 0 || index >= m_initial.size()) return {};
    QStringList ids, suffixes;
    for (const auto& f : m_initial) {
        ids.append(f.id);
        suffixes.append(f.fileSuffix.value_or(QString()));
    }
    return previewArguments(ids, suffixes, index);
}

// The index counts tiles, so no item may be left out of the lists; one without info would keep its
// place with an empty id.
QVariantMap FileBulkUploadWidgetController::itemPreviewArguments(int index) const {
    if (index < 0 || index >= m_items.size() || !isUploadComplete()) return {};
    QStringList ids, suffixes;
    for (const auto* item : m_items) {
        const FileUploadInfo info = item->uploadInfo().value_or(FileUploadInfo{});
        ids.append(info.id);
        suffixes.append(info.fileSuffix.value_or(QString()));
    }
    return previewArguments(ids, suffixes, index);
}

QVariantList FileBulkUploadWidgetController::initialFilesVariant() const {
    QVariantList out;
    for (const auto& f : m_initial) out.append(QVariant::fromValue(f));
    return out;
}

QVariantList FileBulkUploadWidgetController::itemsVariant() const {
    QVariantList out;
    // The pointers are borrowed: QML gets plain objects, and an item taken out by removeItem() is
    // deleted soon afterwards.
    for (auto* item : m_items) out.append(QVariant::fromValue(static_cast<QObject*>(item)));
    return out;
}
