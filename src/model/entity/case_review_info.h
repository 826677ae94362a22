#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

#include "core/json.h"
#include "model/entity/case_records.h"
#include "model/entity/external_mediation_info.h"
#include "model/entity/file_upload_info.h"

// One submitted update and its review.
class CaseReviewInfo {
    Q_GADGET
    QML_VALUE_TYPE(caseReviewInfo)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString caseId READ caseIdText CONSTANT)
    Q_PROPERTY(QString createTime READ createTimeText CONSTANT)
    Q_PROPERTY(QString stageText READ stageText CONSTANT)
    Q_PROPERTY(bool hasStatus READ hasStatus CONSTANT)
    Q_PROPERTY(bool underReview READ underReview CONSTANT)
    Q_PROPERTY(bool cancellable READ cancellable CONSTANT)
    Q_PROPERTY(bool rejected READ rejected CONSTANT)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT)
    Q_PROPERTY(int statusType READ statusType CONSTANT)
    Q_PROPERTY(QString headerText READ headerText CONSTANT)
    Q_PROPERTY(QString headerImage READ headerImage CONSTANT)
    Q_PROPERTY(QString timeLabel READ timeLabel CONSTANT)
    Q_PROPERTY(QString timeText READ timeText CONSTANT)
    Q_PROPERTY(QString reviewExplain READ reviewExplainText CONSTANT)
    Q_PROPERTY(QString lawyerName READ lawyerNameText CONSTANT)
    Q_PROPERTY(QVariantList materialCells READ materialCells CONSTANT)
    Q_PROPERTY(QString fileCaption READ fileCaption CONSTANT)
    Q_PROPERTY(QVariantList files READ filesList CONSTANT)
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)

public:
    QString id;  // "id", else "reviewerId"; empty when the server named neither
    std::optional<QString> caseId;
    std::optional<QString> caseNo;
    ExternalMediationStatus caseStage = ExternalMediationStatus::DefaultStatus;
    std::optional<CaseReviewStatus> reviewStatus;
    std::optional<QString> reviewExplain;
    std::optional<QString> reviewTime;
    std::optional<QString> cancelTime;
    std::optional<QString> createTime;
    std::optional<QString> lawyerName;  // "lawyerName", else "applierName"
    std::optional<QString> oldDelegationEndTime;
    std::optional<QString> delegationEndTime;
    std::optional<RepaymentInfo> repaymentInfo;  // "repaymentInfo", else "repaymentInfoEntity"
    std::optional<RepaymentInfo> repaymentRecord;
    QList<FileUploadInfo> annexEntityList;
    bool expanded = false;

    static CaseReviewInfo fromJson(const Json& json);
    static QList<CaseReviewInfo> listFromJson(const Json& json);

    QString stageText() const { return ExternalMediationStatusCode::description(caseStage); }
    bool hasStatus() const { return reviewStatus.has_value(); }
    bool underReview() const { return reviewStatus == CaseReviewStatus::UnderReview; }
    // Only a review the platform can be told about: under review and identified.
    bool cancellable() const { return underReview() && !id.isEmpty(); }
    bool rejected() const { return reviewStatus == CaseReviewStatus::Rejected; }
    QString statusLabel() const { return CaseCodes::reviewStatusLabel(reviewStatus); }
    int statusType() const { return CaseCodes::reviewStatusButtonType(reviewStatus); }
    QString headerText() const { return CaseCodes::reviewHeaderText(reviewStatus); }
    QString headerImage() const { return CaseCodes::reviewHeaderImage(reviewStatus); }
    // "等待时间：" (the elapsed time follows, kept by the page), "审核时间：", "取消时间：" or "".
    QString timeLabel() const;
    // The time after the label; the submission time while under review.
    QString timeText() const;
    // The label–value cells of the review by its stage: [{title, content}].
    QVariantList materialCells() const;
    // "附件上传（司法公证）", "附件上传（还款凭证）" or "" when the stage shows no files.
    QString fileCaption() const;
    QVariantList filesList() const;
    // The stage's code for a cancellation; none for the default stage.
    std::optional<QString> stageCode() const {
        return ExternalMediationStatusCode::toCode(caseStage);
    }

    bool operator==(const CaseReviewInfo&) const = default;

private:
    QString caseIdText() const { return caseId.value_or(QString()); }
    QString createTimeText() const { return createTime.value_or(QString()); }
    QString reviewExplainText() const { return reviewExplain.value_or(QString()); }
    QString lawyerNameText() const { return lawyerName.value_or(QString()); }
};

// One card of the review list.
class CaseReviewItemData {
    Q_GADGET
    QML_VALUE_TYPE(caseReviewItemData)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString debtorName MEMBER debtorName CONSTANT)
    Q_PROPERTY(QString submitKind MEMBER submitKind CONSTANT)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT)
    Q_PROPERTY(int statusType READ statusType CONSTANT)
    Q_PROPERTY(bool hasStatus READ hasStatus CONSTANT)

public:
    QString id;
    QString debtorName;
    std::optional<CaseReviewStatus> reviewStatus;
    QString submitKind;  // the name of the "caseStage" code

    static CaseReviewItemData fromJson(const Json& json);
    QString statusLabel() const { return CaseCodes::reviewStatusLabel(reviewStatus); }
    int statusType() const { return CaseCodes::reviewStatusButtonType(reviewStatus); }
    bool hasStatus() const { return reviewStatus.has_value(); }
    bool operator==(const CaseReviewItemData&) const = default;
};

// A status and how many reviews are in it.
struct CaseReviewCountInfo {
    std::optional<CaseReviewStatus> status;
    qint64 count = 0;
    // The counts object in the server's key order.
    static QList<CaseReviewCountInfo> listFromJson(const Json& json);
    bool operator==(const CaseReviewCountInfo&) const = default;
};
