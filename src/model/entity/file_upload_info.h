#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>

#include "core/json.h"

// A stored file as the file service describes it: the answer to an upload and the common
// description of an attachment.
class FileUploadInfo {
    Q_GADGET
    QML_VALUE_TYPE(fileUploadInfo)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString fileName READ fileNameText CONSTANT)
    Q_PROPERTY(QString fileSuffix READ fileSuffixText CONSTANT)
    Q_PROPERTY(QString fileUrl READ fileUrlText CONSTANT)
    Q_PROPERTY(qint64 fileSize READ fileSizeValue CONSTANT)
    Q_PROPERTY(QString createTime READ createTimeText CONSTANT)

public:
    QString id;  // empty when the server named none
    std::optional<QString> fileName;
    std::optional<QString> fileSuffix;
    std::optional<QString> fileUrl;
    std::optional<qint64> fileSize;
    std::optional<QString> createTime;

    // "fileId", or "id" when "fileId" is absent. Throws JsonReadError when a text field
    // holds another type.
    static FileUploadInfo fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const FileUploadInfo&) const = default;

private:
    QString fileNameText() const { return fileName.value_or(QString()); }
    QString fileSuffixText() const { return fileSuffix.value_or(QString()); }
    QString fileUrlText() const { return fileUrl.value_or(QString()); }
    qint64 fileSizeValue() const { return fileSize.value_or(0); }
    QString createTimeText() const { return createTime.value_or(QString()); }
};
