#include "model/entity/case_records.h"

#include <QVariantMap>

#include "model/entity/external_mediation_info.h"
#include "net/api/json_transform_util.h"

namespace {
using JsonText::optString;

QString text(const Json& json, const char* key) {
    return optString(json, key).value_or(QString());
}

double decimal(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? 0 : JsonTransformUtil::parseDouble(*it);
}

qint64 integer(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return 0;
    if (it->is_number())
        return it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>());
    if (it->is_string()) {
        bool ok = false;
        const qint64 v = JsonText::fromStd(it->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }
    return 0;
}

// A number kept in the form the server wrote it; anything but a number is a reading error.
QString numberAsReceived(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return QStringLiteral("0");
    if (!it->is_number()) throw JsonReadError(std::string(key) + " is not a number");
    return JsonTransformUtil::numberText(*it);
}

bool flag(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

template <typename T>
QList<T> listOf(const Json& json, const char* key) {
    QList<T> out;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return out;
    for (const Json& item : *it) out.append(T::fromJson(item));
    return out;
}

void requireObject(const Json& json, const char* what) {
    if (!json.is_object()) throw JsonReadError(std::string(what) + " is not an object");
}
}  // namespace

namespace CaseCodes {

PaymentMode paymentModeFromCode(const std::optional<QString>& code) {
    if (code == QLatin1String("1")) return PaymentMode::Bank;
    if (code == QLatin1String("2")) return PaymentMode::WeChat;
    if (code == QLatin1String("3")) return PaymentMode::Alipay;
    if (code == QLatin1String("4")) return PaymentMode::Cash;
    return PaymentMode::Other;
}

QString paymentModeCode(PaymentMode mode) {
    return QString::number(int(mode) + 1);
}

QString paymentModeLabel(std::optional<PaymentMode> mode) {
    if (!mode) return {};
    switch (*mode) {
        case PaymentMode::Bank:
            return QStringLiteral("银行转账");
        case PaymentMode::WeChat:
            return QStringLiteral("微信");
        case PaymentMode::Alipay:
            return QStringLiteral("支付宝");
        case PaymentMode::Cash:
            return QStringLiteral("现金");
        case PaymentMode::Other:
            break;
    }
    return QStringLiteral("其他");
}

namespace {
// "0".."3" to the enum's values in order.
template <typename E>
std::optional<E> fromSmallCode(const std::optional<QString>& code) {
    if (!code || code->size() != 1) return std::nullopt;
    const int v = code->at(0).unicode() - '0';
    if (v < 0 || v > 3) return std::nullopt;
    return E(v);
}
}  // namespace

std::optional<RepaymentStatus> repaymentStatusFromCode(const std::optional<QString>& code) {
    return fromSmallCode<RepaymentStatus>(code);
}
std::optional<RepaymentReviewStatus> repaymentReviewStatusFromCode(
    const std::optional<QString>& code) {
    return fromSmallCode<RepaymentReviewStatus>(code);
}
std::optional<CaseReviewStatus> caseReviewStatusFromCode(const std::optional<QString>& code) {
    return fromSmallCode<CaseReviewStatus>(code);
}

QString caseReviewStatusCode(CaseReviewStatus status) {
    return QString::number(int(status));
}

QString reviewStatusLabel(std::optional<CaseReviewStatus> status) {
    if (!status) return {};
    switch (*status) {
        case CaseReviewStatus::UnderReview:
            return QStringLiteral("审核中");
        case CaseReviewStatus::Passed:
            return QStringLiteral("审核成功");
        case CaseReviewStatus::Rejected:
            return QStringLiteral("审核驳回");
        case CaseReviewStatus::Cancelled:
            return QStringLiteral("已取消");
    }
    return {};
}

QString reviewToolbarLabel(std::optional<CaseReviewStatus> status) {
    if (status == CaseReviewStatus::Passed) return QStringLiteral("审核通过");
    if (status == CaseReviewStatus::Rejected) return QStringLiteral("审核不通过");
    return reviewStatusLabel(status);
}

QString reviewHeaderText(std::optional<CaseReviewStatus> status) {
    if (status == CaseReviewStatus::Passed) return QStringLiteral("审核通过");
    return reviewStatusLabel(status);
}

QString reviewHeaderImage(std::optional<CaseReviewStatus> status) {
    const QString header = reviewHeaderText(status);
    return header.isEmpty() ? QString() : QStringLiteral("qrc:/assets/images/") + header + ".svg";
}

int reviewStatusButtonType(std::optional<CaseReviewStatus> status) {
    // ThemeModel::StatusButtonType's values; records do not include the view models.
    enum { Cancel, Fail, Success, Warning, None };
    if (!status) return None;
    switch (*status) {
        case CaseReviewStatus::UnderReview:
            return Warning;
        case CaseReviewStatus::Passed:
            return Success;
        case CaseReviewStatus::Rejected:
            return Fail;
        case CaseReviewStatus::Cancelled:
            return Cancel;
    }
    return None;
}

}  // namespace CaseCodes

Debtor Debtor::fromJson(const Json& json) {
    requireObject(json, "debtor");
    Debtor d;
    d.debtorName = text(json, "debtorName");
    d.debtorIdCard = text(json, "debtorIdCard");
    d.debtorPhone = text(json, "debtorPhone");
    d.debtorAddressIdCard = text(json, "debtorAddressIdCard");
    for (const char* key :
         {"debtorSex", "debtorNation", "debtorBirthday", "debtorDomicile", "debtorAddress"})
        (void)optString(json, key);
    return d;
}

MediateRecord MediateRecord::fromJson(const Json& json) {
    requireObject(json, "mediation record");
    return {optString(json, "id"), optString(json, "content")};
}

RuleDetail RuleDetail::fromJson(const Json& json) {
    requireObject(json, "rule tier");
    return {decimal(json, "minNum"), decimal(json, "maxNum"), decimal(json, "amount")};
}

ExternalMediationRule ExternalMediationRule::fromJson(const Json& json) {
    requireObject(json, "rule");
    ExternalMediationRule r;
    r.allowAgreeRepayment = flag(json, "allowAgreeRepayment");
    r.allowRepayment = flag(json, "allowRepayment");
    r.allowSettle = flag(json, "allowSettle");
    r.agreementRuleDetailList = listOf<RuleDetail>(json, "agreementRuleDetailList");
    r.repaymentRuleDetailList = listOf<RuleDetail>(json, "repaymentRuleDetailList");
    r.settleRuleDetailList = listOf<RuleDetail>(json, "settleRuleDetailList");
    return r;
}

QVariantList ExternalMediationRule::cards() const {
    QVariantList out;
    auto add = [&out](bool allowed, const char* node, const QList<RuleDetail>& tiers) {
        if (!allowed || tiers.isEmpty()) return;
        QStringList lines;
        for (const RuleDetail& t : tiers)
            lines << ExternalMediationInfo::decimalText(t.minNum) +
                         QStringLiteral("元 < 案件调解额 < ") +
                         ExternalMediationInfo::decimalText(t.maxNum) + QStringLiteral("元，补贴") +
                         ExternalMediationInfo::decimalText(t.amount) + QStringLiteral("元");
        out.append(QVariantMap{{QStringLiteral("node"), QString::fromUtf8(node)},
                               {QStringLiteral("lines"), lines}});
    };
    add(allowAgreeRepayment, "达成还款协议", agreementRuleDetailList);
    add(allowRepayment, "还款", repaymentRuleDetailList);
    add(allowSettle, "结清", settleRuleDetailList);
    return out;
}

RepaymentRecord RepaymentRecord::fromJson(const Json& json) {
    requireObject(json, "repayment record");
    RepaymentRecord r;
    r.repaymentAmount = decimal(json, "repaymentAmount");
    r.repaymentDate = optString(json, "repaymentDate");
    r.certificateUrl = optString(json, "certificateUrl");
    r.certificateName = optString(json, "certificateName");
    r.reviewStatus = CaseCodes::repaymentReviewStatusFromCode(optString(json, "reviewStatus"));
    return r;
}

RepaymentInfo RepaymentInfo::fromJson(const Json& json) {
    requireObject(json, "repayment");
    RepaymentInfo r;
    r.caseId = text(json, "caseId");
    r.caseNo = text(json, "caseNo");
    r.settleCertificateUrl = text(json, "settleCertificateUrl");
    r.repaymentAmount = numberAsReceived(json, "repaymentAmount");
    r.repaymentStatus = CaseCodes::repaymentStatusFromCode(optString(json, "repaymentStatus"));
    r.disposalAmount = numberAsReceived(json, "disposalAmount");
    r.debtorName = text(json, "debtorName");
    r.instalmentCount = integer(json, "instalmentCount");
    r.instalmentDate = integer(json, "instalmentDate");
    r.agreedRepaymentAmount = decimal(json, "agreedRepaymentAmount");
    r.remainingAmount = decimal(json, "remainingAmount");
    r.isInstalment = optString(json, "repaymentMode") == QLatin1String("2");
    r.creditorName = text(json, "creditorName");
    r.agreedRepaymentDate = optString(json, "agreedRepaymentDate");
    r.repaymentDate = optString(json, "repaymentDate");
    r.paymentMode = CaseCodes::paymentModeFromCode(optString(json, "paymentMode"));
    r.repaymentCompanyName = optString(json, "repaymentCompanyName");
    r.paymentBankCardNo = optString(json, "paymentBankCardNo");
    r.repaymentRecordList = listOf<RepaymentRecord>(json, "repaymentRecordList");
    for (const char* key : {"id", "debtorIdCard", "projectId", "projectName", "repaymentStage"})
        (void)optString(json, key);
    return r;
}

QString RepaymentInfo::settleModeText() const {
    return isInstalment
               ? QStringLiteral("分") + QString::number(instalmentCount) + QStringLiteral("期还款")
               : QStringLiteral("一次性还款");
}
