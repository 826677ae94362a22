/*
 * Answers QML's questions about files by passing them to FileUtil, FileService and the shared
 * extension lists. It keeps no state of its own, so no call depends on an earlier one.
 */
#include "file_helper.h"

#include "model/entity/file_upload_info.h"
#include "net/service/file_service.h"
#include "util/file_util.h"

QStringList FileHelper::imageExtensions() const {
    return kImageExtensions;
}
QStringList FileHelper::fileExtensions() const {
    return kFileExtensions;
}
QStringList FileHelper::allFileExtensions() const {
    return kAllFileExtensions;
}

QString FileHelper::fileTypeIcon(const QString& localPath) const {
    return FileUtil::fileTypeIcon(localPath);
}

// The suffix comes without its dot: "pdf" becomes "file.pdf", a made-up name that the path rule
// can read.
QString FileHelper::suffixIcon(const QString& suffix) const {
    // The upload tiles' rule, applied to the stored suffix.
    return FileUtil::fileTypeIcon(QStringLiteral("file.") + suffix);
}

bool FileHelper::isPictureSuffix(const QString& suffix) const {
    return FileUtil::isPictureSuffix(suffix);
}

QString FileHelper::previewFileUrl(const QString& id) const {
    return FileService::instance().previewFileUrl(id);
}

// An entry that holds no FileUploadInfo is kept as a default one, so index still points at the
// same file. An index outside the list gives an empty map.
QVariantMap FileHelper::previewArguments(const QVariantList& files, int index) const {
    if (index < 0 || index >= files.size()) return {};
    QStringList ids, suffixes;
    for (const QVariant& v : files) {
        const FileUploadInfo f = v.value<FileUploadInfo>();
        ids.append(f.id);
        suffixes.append(f.fileSuffix.value_or(QString()));
    }
    return {{QStringLiteral("urls"), ids},
            {QStringLiteral("initialPage"), index},
            {QStringLiteral("fileSuffixes"), suffixes}};
}
