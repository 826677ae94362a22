#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "core/json.h"
#include "model/entity/case_records.h"
#include "model/entity/file_upload_info.h"

// The mediation progress of a case.
namespace ExternalMediationStatusNs {
Q_NAMESPACE
enum class ExternalMediationStatus {
    RepaymentAgreement,  // "381"
    Repayment,           // "383"
    Delay,               // "385"
    Completed,           // "391"
    Closed,              // "392"
    DefaultStatus,       // any other code, or none
};
Q_ENUM_NS(ExternalMediationStatus)
}  // namespace ExternalMediationStatusNs
using ExternalMediationStatus = ExternalMediationStatusNs::ExternalMediationStatus;

namespace ExternalMediationStatusCode {
ExternalMediationStatus fromCode(const QString& code);
// No code for the default status.
std::optional<QString> toCode(ExternalMediationStatus status);
QString description(ExternalMediationStatus status);
QString descriptionOfCode(const QString& code);
}  // namespace ExternalMediationStatusCode

// What only the detail of a case carries; lists leave it out.
struct ExternalMediationDetail {
    QList<Debtor> debtorDtoList;
    std::optional<MediateRecord> mediateRecord;
    std::optional<ExternalMediationRule> mediateRuleEntity;
    std::optional<RepaymentInfo> repaymentInfo;
    bool operator==(const ExternalMediationDetail&) const = default;
};

// One case as the mediation service sends it. Texts the server left out are null QStrings
// (not optionals): a table keeps thousands of these, and each optional costs a word more.
class ExternalMediationInfo {
    Q_GADGET
    QML_VALUE_TYPE(externalMediationInfo)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString caseId MEMBER caseId CONSTANT)
    Q_PROPERTY(QString caseNo MEMBER caseNo CONSTANT)
    Q_PROPERTY(QString assetPkgName MEMBER assetPkgName CONSTANT)
    Q_PROPERTY(QString debtorName MEMBER debtorName CONSTANT)
    Q_PROPERTY(QString debtorIdCard MEMBER debtorIdCard CONSTANT)
    Q_PROPERTY(QString debtorDomicile MEMBER debtorDomicile CONSTANT)
    Q_PROPERTY(QString debtorDomicileArea MEMBER debtorDomicileArea CONSTANT)
    Q_PROPERTY(QString mediator MEMBER mediator CONSTANT)
    Q_PROPERTY(QString creditorName MEMBER creditorName CONSTANT)
    Q_PROPERTY(QString delegationAmountText READ delegationAmountText CONSTANT)
    Q_PROPERTY(QString estimatedSubsidyText READ estimatedSubsidyText CONSTANT)
    Q_PROPERTY(QString subsidiesReceivedText READ subsidiesReceivedText CONSTANT)
    Q_PROPERTY(QString remainingMediationAmountText READ remainingMediationAmountText CONSTANT)
    Q_PROPERTY(QString statusDescription READ statusDescription CONSTANT)
    Q_PROPERTY(QString recycleDate READ recycleDate CONSTANT)
    Q_PROPERTY(bool isClosed READ isClosed CONSTANT)

public:
    QString id;
    QString assetPkgName;
    QString caseId;
    QString caseNo;
    QString debtorName;
    QString debtorIdCard;
    QString debtorDomicile;
    QString debtorDomicileArea;
    double delegationAmount = 0;
    double estimatedSubsidy = 0;
    double subsidiesReceived = 0;
    double remainingMediationAmount = 0;
    bool hasRemainingMediationAmount = false;  // the server named one
    double totalPay = 0;
    // "disposalLawyerName", or "mediator" when the first is absent.
    QString mediator;
    ExternalMediationStatus mediationStatus = ExternalMediationStatus::DefaultStatus;
    QString recycleTime;
    bool isReviewing = false;
    QString creditorName;
    QString creditorAddress;
    QString creditorLegalPerson;
    QString creditorLegalPersonPosition;
    QString creditorLegalPersonTel;
    QList<FileUploadInfo> annexes;
    // Shared and absent for list rows, which never carry these keys: a row stays small.
    std::shared_ptr<const ExternalMediationDetail> detail;

    // Throws JsonReadError when the record is not an object or a text holds another type.
    // Amounts read as numbers or numeric text; anything else is 0.
    static ExternalMediationInfo fromJson(const Json& json);

    // 25 is "25.0", 1234.5 is "1234.5": the shortest text that reads back the same number.
    static QString decimalText(double value);
    QString delegationAmountText() const { return decimalText(delegationAmount); }
    QString estimatedSubsidyText() const { return decimalText(estimatedSubsidy); }
    QString subsidiesReceivedText() const { return decimalText(subsidiesReceived); }
    QString remainingMediationAmountText() const { return decimalText(remainingMediationAmount); }
    QString statusDescription() const;
    QString recycleDate() const;
    // A closed case ("392") takes no more actions.
    bool isClosed() const { return mediationStatus == ExternalMediationStatus::Closed; }
    bool hasIds() const { return !id.isEmpty() && !caseId.isEmpty(); }

    bool operator==(const ExternalMediationInfo&) const = default;
};

// One page of cases.
struct ExternalMediationResponse {
    QList<ExternalMediationInfo> content;
    qint64 totalElements = 0;

    // A "content" that is absent or not a list gives no cases. Runs on the worker: texts
    // repeated across a page (package, creditor, area, mediator) share one copy.
    static ExternalMediationResponse fromJson(const Json& json);
};

// The filter of one case list. A field never set is sent as null; after the filter panel
// was confirmed an empty field is sent as "".
class CaseSearchCondition {
    Q_GADGET
    QML_VALUE_TYPE(caseSearchCondition)
    Q_PROPERTY(QString debtorName READ debtorNameText CONSTANT)
    Q_PROPERTY(QString assetPkgName READ assetPkgNameText CONSTANT)
    Q_PROPERTY(QString mediatorName READ mediatorNameText CONSTANT)
    Q_PROPERTY(QString areaAddress READ areaAddressText CONSTANT)

public:
    std::optional<QString> debtorName;
    std::optional<QString> assetPkgName;
    std::optional<QString> mediatorName;
    std::optional<QString> areaAddress;

    // The last "-"-separated part of the area; none when the area is absent or empty.
    std::optional<QString> countyAddress() const;
    bool isEmpty() const;

    bool operator==(const CaseSearchCondition&) const = default;

private:
    QString debtorNameText() const { return debtorName.value_or(QString()); }
    QString assetPkgNameText() const { return assetPkgName.value_or(QString()); }
    QString mediatorNameText() const { return mediatorName.value_or(QString()); }
    QString areaAddressText() const { return areaAddress.value_or(QString()); }
};
