#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

#include "core/json.h"

// Records nested in a case: debtors, the mediation record, the subsidy rules and the
// repayment plan, with the coded values of repayments and reviews.
//
// Unknown codes read as none (or `Other` for the
// payment mode, as the server's forms do).
namespace CaseCodesNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(CaseCodes)
enum class PaymentMode { Bank, WeChat, Alipay, Cash, Other };
Q_ENUM_NS(PaymentMode)
enum class RepaymentStatus { UnRepay, InRepayment, Repaid, TimedOut };
Q_ENUM_NS(RepaymentStatus)
enum class RepaymentReviewStatus { Pending, Reviewed, Fail, Cancelled };
Q_ENUM_NS(RepaymentReviewStatus)
enum class CaseReviewStatus { UnderReview, Passed, Rejected, Cancelled };
Q_ENUM_NS(CaseReviewStatus)
}  // namespace CaseCodesNs
using PaymentMode = CaseCodesNs::PaymentMode;
using RepaymentStatus = CaseCodesNs::RepaymentStatus;
using RepaymentReviewStatus = CaseCodesNs::RepaymentReviewStatus;
using CaseReviewStatus = CaseCodesNs::CaseReviewStatus;

namespace CaseCodes {
PaymentMode paymentModeFromCode(const std::optional<QString>& code);
QString paymentModeCode(PaymentMode mode);
// "" for no mode.
QString paymentModeLabel(std::optional<PaymentMode> mode);
std::optional<RepaymentStatus> repaymentStatusFromCode(const std::optional<QString>& code);
std::optional<RepaymentReviewStatus> repaymentReviewStatusFromCode(
    const std::optional<QString>& code);
std::optional<CaseReviewStatus> caseReviewStatusFromCode(const std::optional<QString>& code);
QString caseReviewStatusCode(CaseReviewStatus status);
// The labels of a review status in each place it is shown; "" for none.
QString reviewStatusLabel(std::optional<CaseReviewStatus> status);   // "审核成功" ...
QString reviewToolbarLabel(std::optional<CaseReviewStatus> status);  // "审核通过" ...
QString reviewHeaderText(std::optional<CaseReviewStatus> status);    // "审核驳回" ...
QString reviewHeaderImage(std::optional<CaseReviewStatus> status);   // qrc address
// ThemeModel::StatusButtonType as an int; None for no status.
int reviewStatusButtonType(std::optional<CaseReviewStatus> status);
}  // namespace CaseCodes

// One debtor of a case.
class Debtor {
    Q_GADGET
public:
    QString debtorName;
    QString debtorIdCard;
    QString debtorPhone;
    QString debtorAddressIdCard;
    static Debtor fromJson(const Json& json);
    bool operator==(const Debtor&) const = default;
};

struct MediateRecord {
    std::optional<QString> id;
    std::optional<QString> content;
    static MediateRecord fromJson(const Json& json);
    bool operator==(const MediateRecord&) const = default;
};

// One tier of a subsidy rule.
struct RuleDetail {
    double minNum = 0;
    double maxNum = 0;
    double amount = 0;
    static RuleDetail fromJson(const Json& json);
    bool operator==(const RuleDetail&) const = default;
};

// The subsidy rules of a case.
struct ExternalMediationRule {
    bool allowAgreeRepayment = false;
    bool allowRepayment = false;
    bool allowSettle = false;
    QList<RuleDetail> agreementRuleDetailList;
    QList<RuleDetail> repaymentRuleDetailList;
    QList<RuleDetail> settleRuleDetailList;
    static ExternalMediationRule fromJson(const Json& json);
    // One card per allowed node that has tiers: {node, lines}, in the fixed node order.
    QVariantList cards() const;
    bool operator==(const ExternalMediationRule&) const = default;
};

// One registered repayment.
struct RepaymentRecord {
    double repaymentAmount = 0;
    std::optional<QString> repaymentDate;
    std::optional<QString> certificateUrl;
    std::optional<QString> certificateName;
    std::optional<RepaymentReviewStatus> reviewStatus;
    static RepaymentRecord fromJson(const Json& json);
    bool operator==(const RepaymentRecord&) const = default;
};

// The repayment plan of a case, or one repayment.
struct RepaymentInfo {
    Q_GADGET
    QML_VALUE_TYPE(repaymentInfo)
    Q_PROPERTY(QString caseId MEMBER caseId CONSTANT)
    Q_PROPERTY(QString debtorName MEMBER debtorName CONSTANT)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT)
    Q_PROPERTY(QColor statusColor READ statusColor CONSTANT)
    Q_PROPERTY(QVariantList cardLines READ cardLines CONSTANT)
    Q_PROPERTY(QVariantList noteRows READ noteRows CONSTANT)
    Q_PROPERTY(QVariantList recordCards READ recordCards CONSTANT)

public:
    QString caseId;
    QString caseNo;
    QString settleCertificateUrl;
    // Kept in the server's own number form: 1000 stays "1000", 1000.5 "1000.5".
    QString repaymentAmount = QStringLiteral("0");
    std::optional<RepaymentStatus> repaymentStatus;
    QString disposalAmount = QStringLiteral("0");
    QString debtorName;
    qint64 instalmentCount = 0;
    qint64 instalmentDate = 0;
    double agreedRepaymentAmount = 0;
    double remainingAmount = 0;
    bool isInstalment = false;  // "repaymentMode" is "2"
    QString creditorName;
    std::optional<QString> agreedRepaymentDate;
    std::optional<QString> repaymentDate;
    std::optional<PaymentMode> paymentMode;
    std::optional<QString> repaymentCompanyName;
    std::optional<QString> paymentBankCardNo;
    QList<RepaymentRecord> repaymentRecordList;
    // Set by the update form, never read.
    std::optional<QString> repaymentCompanyId;

    // Throws JsonReadError when a text holds another type or an amount kept as received is
    // not a number.
    static RepaymentInfo fromJson(const Json& json);
    // "分" + count + "期还款", or "一次性还款".
    QString settleModeText() const;
    // The repayment status's label and colour ("" and grey for none).
    QString statusLabel() const;
    QColor statusColor() const;
    // A card of the repayment list: [{title, content}].
    QVariantList cardLines() const;
    // The figures of the repayment note: [{title, content, red}].
    QVariantList noteRows() const;
    // One card per registered repayment: {amount, date, statusLabel, statusColor, hasProof,
    // proof (the viewer's arguments)}.
    QVariantList recordCards() const;
    bool operator==(const RepaymentInfo&) const = default;
};
