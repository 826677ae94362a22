#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>

#include "core/json.h"
#include "model/entity/file_upload_info.h"

// What an organisation record's attachment is.
enum class AnnexType {
    businessLicense,
    corporateIdCardFront,
    corporateIdCardBack,
    adminIdCardFront,
    adminIdCardBack,
};

QString getAnnexTypeCode(AnnexType type);
// An unknown code reads as none.
std::optional<AnnexType> getAnnexType(const QString& code);

// An attachment of an organisation record; every field may be absent.
class CommonAnnex {
    Q_GADGET
    QML_VALUE_TYPE(commonAnnex)
    Q_PROPERTY(QString fileId READ fileIdText CONSTANT)
    Q_PROPERTY(QString fileName READ fileNameText CONSTANT)
    Q_PROPERTY(QString fileSuffix READ fileSuffixText CONSTANT)
    Q_PROPERTY(QString typeCode READ typeCodeText CONSTANT)

public:
    std::optional<QString> caseId;
    std::optional<QString> createTime;
    std::optional<QString> fileId;
    std::optional<QString> fileName;
    std::optional<qint64> fileSize;
    std::optional<QString> fileSuffix;
    std::optional<QString> fileUrl;
    std::optional<QString> id;
    std::optional<AnnexType> annexType;
    std::optional<QString> modifyTime;
    std::optional<QString> modifyUserId;
    std::optional<QString> modifyUserName;

    // Throws JsonReadError when a text field holds another type.
    static CommonAnnex fromJson(const Json& json);
    // All twelve keys, absent ones as null, the type as its code.
    Json toJson() const;
    FileUploadInfo toFileUploadInfo() const;

    bool operator==(const CommonAnnex&) const = default;

private:
    QString fileIdText() const { return fileId.value_or(QString()); }
    QString fileNameText() const { return fileName.value_or(QString()); }
    QString fileSuffixText() const { return fileSuffix.value_or(QString()); }
    QString typeCodeText() const { return annexType ? getAnnexTypeCode(*annexType) : QString(); }
};
