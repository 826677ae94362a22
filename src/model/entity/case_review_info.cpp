/*
 * Reads case reviews, their list items and their counts by status from JSON, and lays a review out
 * as titled cells for display. CaseReviewInfo::fromJson settles alternative key names first, so
 * the display methods deal with one set of fields. From there two fields steer the output:
 * reviewStatus picks the time and its label, and caseStage picks the cells and the caption over
 * the files. A nested repayment may be missing, and the cells are then still produced with blank
 * or zero content.
 */
#include "model/entity/case_review_info.h"

#include <QVariantMap>

#include "net/api/json_transform_util.h"
#include "util/date_util.h"

namespace {
using JsonText::optString;

QVariantMap cell(const QString& title, const QString& content) {
    return {{QStringLiteral("title"), title}, {QStringLiteral("content"), content}};
}

// The counterpart of the day formatter for repayments; a missing date goes in as an empty text.
QString day(const std::optional<QString>& text) {
    return DateUtil::formatDateStr(text.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
}

// Missing and null both mean "none", which lets the caller try another key. A value that is
// present goes to RepaymentInfo::fromJson, and an error raised there is passed on and not taken as
// absence.
std::optional<RepaymentInfo> repayment(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    return RepaymentInfo::fromJson(*it);
}
}  // namespace

// Both "id" and "reviewerId" are read each time, since the fallback is an argument evaluated
// before value_or runs. A wrongly typed "reviewerId" therefore fails the reading even when "id" is
// good.
CaseReviewInfo CaseReviewInfo::fromJson(const Json& json) {
    if (!json.is_object()) throw JsonReadError("review is not an object");
    CaseReviewInfo r;
    // The platform names some reviews by "reviewerId" alone.
    r.id = optString(json, "id").value_or(optString(json, "reviewerId").value_or(QString()));
    r.caseId = optString(json, "caseId");
    r.caseNo = optString(json, "caseNo");
    r.caseStage =
        ExternalMediationStatusCode::fromCode(optString(json, "caseStage").value_or(QString()));
    r.reviewStatus = CaseCodes::caseReviewStatusFromCode(optString(json, "reviewStatus"));
    r.reviewExplain = optString(json, "reviewExplain");
    r.reviewTime = optString(json, "reviewTime");
    r.cancelTime = optString(json, "cancelTime");
    r.createTime = optString(json, "createTime");
    r.lawyerName = optString(json, "lawyerName");
    // The second name is used only when the first has no value; an empty "lawyerName" counts as
    // present and is kept.
    if (!r.lawyerName) r.lawyerName = optString(json, "applierName");
    r.oldDelegationEndTime = optString(json, "oldDelegationEndTime");
    r.delegationEndTime = optString(json, "delegationEndTime");
    r.repaymentInfo = repayment(json, "repaymentInfo");
    // The same data may come under either key, and the first one wins when both are there.
    if (!r.repaymentInfo) r.repaymentInfo = repayment(json, "repaymentInfoEntity");
    // A single repayment uses the same type as the plan above, so its amount also keeps the
    // server's own number form.
    r.repaymentRecord = repayment(json, "repaymentRecord");
    const auto files = json.find("annexEntityList");
    // A missing or differently typed list leaves the review without files and is no error.
    if (files != json.end() && files->is_array())
        for (const Json& f : *files) r.annexEntityList.append(FileUploadInfo::fromJson(f));
    return r;
}

// An answer that isn't an array gives an empty list, but one unreadable review throws and the
// whole list is lost with it.
QList<CaseReviewInfo> CaseReviewInfo::listFromJson(const Json& json) {
    QList<CaseReviewInfo> out;
    if (!json.is_array()) return out;
    out.reserve(qsizetype(json.size()));
    for (const Json& item : json) out.append(fromJson(item));
    return out;
}

// Groups the statuses exactly as timeText() does. The two are shown as a pair, so a status moved
// in one has to be moved in the other.
QString CaseReviewInfo::timeLabel() const {
    if (!reviewStatus) return {};
    switch (*reviewStatus) {
        case CaseReviewStatus::UnderReview:
            return QStringLiteral("等待时间：");
        case CaseReviewStatus::Passed:
        case CaseReviewStatus::Rejected:
            return QStringLiteral("审核时间：");
        case CaseReviewStatus::Cancelled:
            return QStringLiteral("取消时间：");
    }
    return {};
}

// Under "等待时间" this gives the creation time as received, not a computed duration. A time the
// server left out gives an empty text.
QString CaseReviewInfo::timeText() const {
    if (!reviewStatus) return {};
    switch (*reviewStatus) {
        case CaseReviewStatus::UnderReview:
            return createTime.value_or(QString());
        case CaseReviewStatus::Passed:
        case CaseReviewStatus::Rejected:
            return reviewTime.value_or(QString());
        case CaseReviewStatus::Cancelled:
            return cancelTime.value_or(QString());
    }
    return {};
}

// Three stages have cells; any other stage gives an empty list. Within a stage the titles don't
// depend on the data being there, except for the bank account row.
QVariantList CaseReviewInfo::materialCells() const {
    using S = ExternalMediationStatus;
    QVariantList cells;
    // An agreement takes its figures from repaymentInfo, even the case number. Without one, the
    // amount is formatted from 0 and the other values are blank.
    if (caseStage == S::RepaymentAgreement) {
        const auto& a = repaymentInfo;
        cells << cell(QStringLiteral("案件编号："), a ? a->caseNo : QString())
              << cell(QStringLiteral("提交类型："), QStringLiteral("达成还款协议"))
              << cell(QStringLiteral("结清方式："), a ? a->settleModeText() : QString())
              << cell(QStringLiteral("收款方："),
                      a ? a->repaymentCompanyName.value_or(QString()) : QString())
              << cell(QStringLiteral("协议结清额："),
                      ExternalMediationInfo::decimalText(a ? a->agreedRepaymentAmount : 0) +
                          QStringLiteral("元"))
              << cell(QStringLiteral("协议结清期限："),
                      a ? day(a->agreedRepaymentDate) : QString());
    } else if (caseStage == S::Repayment) {
        // This stage reads repaymentRecord, the single payment, and not the plan in repaymentInfo.
        const auto& p = repaymentRecord;
        cells << cell(QStringLiteral("案件编号："), p ? p->caseNo : QString())
              << cell(QStringLiteral("提交类型："), QStringLiteral("还款"))
              << cell(QStringLiteral("还款方式："),
                      CaseCodes::paymentModeLabel(p ? p->paymentMode : std::nullopt));
        // The account row appears only for a bank transfer and sits between the payment method and
        // the payee, which is why the cells are appended in separate steps. Reading p's fields
        // needs the test on p first.
        if (p && p->paymentMode == PaymentMode::Bank)
            cells << cell(QStringLiteral("还款账户："), p->paymentBankCardNo.value_or(QString()));
        cells << cell(QStringLiteral("收款方："),
                      p ? p->repaymentCompanyName.value_or(QString()) : QString())
              << cell(QStringLiteral("还款金额："),
                      (p ? p->repaymentAmount : QStringLiteral("0")) + QStringLiteral("元"))
              << cell(QStringLiteral("还款日期："), p ? day(p->repaymentDate) : QString());
    } else if (caseStage == S::Delay) {
        // A delay has no repayment attached to its cells, so the case number and both dates come
        // from the review itself.
        cells << cell(QStringLiteral("案件编号："), caseNo.value_or(QString()))
              << cell(QStringLiteral("提交类型："), QStringLiteral("案件延期"))
              << cell(QStringLiteral("原回收到期日："), day(oldDelegationEndTime))
              << cell(QStringLiteral("新回收到期日："), day(delegationEndTime));
    }
    return cells;
}

// Only the two stages with a proof have a caption; a delay gives an empty text, though filesList()
// still returns whatever files were read.
QString CaseReviewInfo::fileCaption() const {
    if (caseStage == ExternalMediationStatus::RepaymentAgreement)
        return QStringLiteral("附件上传（司法公证）");
    if (caseStage == ExternalMediationStatus::Repayment)
        return QStringLiteral("附件上传（还款凭证）");
    return {};
}

// Wraps a copy of each file in a QVariant, the form in which QML can take a mixed list. Changes
// made to the result don't reach annexEntityList.
QVariantList CaseReviewInfo::filesList() const {
    QVariantList out;
    for (const FileUploadInfo& f : annexEntityList) out.append(QVariant::fromValue(f));
    return out;
}

// Keeps only what a list row shows. Unlike the full review, the id has no second key and is empty
// when "id" is missing.
CaseReviewItemData CaseReviewItemData::fromJson(const Json& json) {
    if (!json.is_object()) throw JsonReadError("review item is not an object");
    CaseReviewItemData d;
    d.id = optString(json, "id").value_or(QString());
    d.debtorName = optString(json, "debtorName").value_or(QString());
    d.reviewStatus = CaseCodes::caseReviewStatusFromCode(optString(json, "reviewStatus"));
    d.submitKind = ExternalMediationStatusCode::descriptionOfCode(
        optString(json, "caseStage").value_or(QString()));
    // Read for the type check alone; the values are dropped.
    for (const char* key : {"caseId", "reviewTime", "createTime", "cancelTime"})
        (void)optString(json, key);
    return d;
}

// The object's keys are status codes and its values the counts: {"0": 3, "1": 5} gives 3 under
// review and 5 passed. A key that is no known code still gets an entry, with an empty status, so a
// caller has to expect such entries and can't take the list's length as the number of statuses.
QList<CaseReviewCountInfo> CaseReviewCountInfo::listFromJson(const Json& json) {
    QList<CaseReviewCountInfo> out;
    if (!json.is_object()) return out;
    for (auto it = json.begin(); it != json.end(); ++it)
        out.append({CaseCodes::caseReviewStatusFromCode(JsonText::fromStd(it.key())),
                    JsonTransformUtil::parseInt(it.value())});
    return out;
}
