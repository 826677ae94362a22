#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/json.h"
#include "model/entity/file_upload_info.h"

// What the platform already knows of a case's agreement.
struct RepaymentAgreementInfo {
    std::optional<double> totalPay;
    bool reachAnAgreement = false;
    std::optional<double> instalmentCount;
    std::optional<QString> repaymentMode;

    bool installment() const { return repaymentMode == QLatin1String("2"); }
    // An absent body is an agreement not reached.
    static RepaymentAgreementInfo fromJson(const Json& json);
};

// One possible payee of a case.
struct CompanySimpleInfo {
    QString id;
    std::optional<QString> companyName;
    // Throws JsonReadError without "id".
    static CompanySimpleInfo fromJson(const Json& json);
    // Null items are skipped.
    static QList<CompanySimpleInfo> listFromJson(const Json& json);
};

// One proof attached to a submission.
struct CaseAnnex {
    static constexpr const char* kExternalMediationType = "3";
    static constexpr const char* kNotarizationSubtype = "301";
    static constexpr const char* kRepaymentSubtype = "302";

    QString fileId;
    std::optional<QString> fileName;
    std::optional<qint64> fileSize;
    std::optional<QString> fileSuffix;
    std::optional<QString> fileUrl;
    std::optional<QString> modifyTime;
    QString type = QString::fromLatin1(kExternalMediationType);
    QString subtype;

    static CaseAnnex fromUpload(const FileUploadInfo& file, const char* subtype);
    // The keys in the platform's order.
    Json toJson() const;
};
