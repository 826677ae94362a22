/*
 * Reads the records nested in a case from the server's JSON and turns their codes, amounts and
 * dates into texts, colours and map lists for the screens. Small readers at the top fix how a
 * missing or oddly typed value is treated, and the fromJson methods are built from them, outer
 * records reading their inner lists through the same template. Coded values pass through CaseCodes
 * on the way in, so the display methods switch on enums and not on raw codes. Those methods are
 * const and work from the stored fields alone, so a record has to be filled before they are
 * called.
 */
#include "model/entity/case_records.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantMap>

#include "util/date_util.h"

#include "model/entity/external_mediation_info.h"
#include "model/entity/record_readers.h"
#include "net/api/json_transform_util.h"

namespace {
using JsonText::optString;

// Folds "no value" into an empty string, for fields where the two need not be told apart. Fields
// that must keep the difference call optString directly.
QString text(const Json& json, const char* key) {
    return optString(json, key).value_or(QString());
}

// A missing key gives 0; a value that is present, null included, is left to parseDouble.
double decimal(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? 0 : JsonTransformUtil::parseDouble(*it);
}

// Lenient on purpose of the return value: nothing here throws, and whatever can't be read as a
// whole number becomes 0. A JSON 6 and the text " 6 " both give 6.
qint64 integer(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return 0;
    // A fractional JSON number is cut toward zero, so 2.9 gives 2. The same figure as text, "2.9",
    // fails toLongLong and gives 0.
    if (it->is_number())
        return it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>());
    if (it->is_string()) {
        bool ok = false;
        const qint64 v = JsonText::fromStd(it->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? v : 0;
    }
    return 0;
}

// A number kept in the form the server wrote it: a JSON number, or the plain decimal text of
// one (some answers quote amounts); anything else is a reading error.
QString numberAsReceived(const Json& json, const char* key) {
    // Static, so the pattern is compiled once and reused. Both anchors are needed: without them
    // "1,000" would match on its first digit. The pattern also turns away "", ".5" and "1e3".
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const auto it = json.find(key);
    // A missing or null amount is not an error; it reads as the same "0" the fields start with.
    if (it == json.end() || it->is_null()) return QStringLiteral("0");
    if (it->is_number()) return JsonTransformUtil::numberText(*it);
    if (it->is_string()) {
        const QString text = JsonText::fromStd(it->get<std::string>()).trimmed();
        // The text is returned as written apart from outer spaces, so "1000.50" keeps its last
        // zero, which a trip through double would lose.
        if (plain.match(text).hasMatch()) return text;
    }
    throw JsonReadError(std::string(key) + " is not a number");
}

// Only a JSON true counts. The number 1, the text "true", null and a missing key all read as
// false, so a permission has to be given explicitly.
bool flag(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

// T needs a static fromJson taking a Json. A missing key or a value that isn't an array gives an
// empty list, but an exception from one element leaves the function, so a caller gets the whole
// list or none of it.
template <typename T>
QList<T> listOf(const Json& json, const char* key) {
    QList<T> out;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return out;
    for (const Json& item : *it) out.append(T::fromJson(item));
    return out;
}
}  // namespace

using RecordReaders::requireObject;

namespace CaseCodes {

// An empty optional equals none of these texts, so a missing code ends as Other just as an unknown
// one does. The result is never "no mode"; that state exists only where the caller holds an
// optional.
PaymentMode paymentModeFromCode(const std::optional<QString>& code) {
    if (code == QLatin1String("1")) return PaymentMode::Bank;
    if (code == QLatin1String("2")) return PaymentMode::WeChat;
    if (code == QLatin1String("3")) return PaymentMode::Alipay;
    if (code == QLatin1String("4")) return PaymentMode::Cash;
    return PaymentMode::Other;
}

// Relies on the declaration order of PaymentMode: Bank is 0 and gives "1", Other is 4 and gives
// "5". Reordering the enum would change the codes written here while paymentModeFromCode kept the
// old ones. An unknown code such as "9" reads as Other and is written back as "5".
QString paymentModeCode(PaymentMode mode) {
    return QString::number(int(mode) + 1);
}

// No mode gives an empty text, while Other has a label of its own, so the two stay distinct on
// screen.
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
    // The length check comes first because at(0) needs a character to read. It also turns away
    // longer texts such as "02" or "10", which would otherwise be judged by their first digit
    // alone.
    if (!code || code->size() != 1) return std::nullopt;
    const int v = code->at(0).unicode() - '0';
    // The upper bound fits enums with exactly four values numbered from 0. An enum that gains a
    // value needs this limit changed too, or its new code reads as none. For "2" the subtraction
    // gives 2, the third value.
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

// The inverse of caseReviewStatusFromCode: the enum's position is the code, so Rejected gives "2"
// and "2" reads back as Rejected.
QString caseReviewStatusCode(CaseReviewStatus status) {
    return QString::number(int(status));
}

// The base wording. The toolbar and header variants override single statuses and fall back to this
// one, so a change here reaches them as well.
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

// Differs from the base label for both outcomes of a review; waiting, cancelled and no status keep
// the base text.
QString reviewToolbarLabel(std::optional<CaseReviewStatus> status) {
    if (status == CaseReviewStatus::Passed) return QStringLiteral("审核通过");
    if (status == CaseReviewStatus::Rejected) return QStringLiteral("审核不通过");
    return reviewStatusLabel(status);
}

// Only Passed differs from the base label. Rejected stays "审核驳回" here, unlike on the toolbar.
QString reviewHeaderText(std::optional<CaseReviewStatus> status) {
    if (status == CaseReviewStatus::Passed) return QStringLiteral("审核通过");
    return reviewStatusLabel(status);
}

// The header text doubles as the picture's file name: Passed leads to "审核通过.svg" under the images
// folder. Rewording a header therefore also changes which resource is looked up. Without a status
// the result is empty and no ".svg" address is built.
QString reviewHeaderImage(std::optional<CaseReviewStatus> status) {
    const QString header = reviewHeaderText(status);
    return header.isEmpty() ? QString() : QStringLiteral("qrc:/assets/images/") + header + ".svg";
}

// The local enum is matched by position, Cancel being 0 and None 4, so its order has to follow
// ThemeModel's. A mismatch would still compile and merely pick another button style.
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

// The four stored texts fall back to "" when they have no value.
Debtor Debtor::fromJson(const Json& json) {
    requireObject(json, "debtor");
    Debtor d;
    d.debtorName = text(json, "debtorName");
    d.debtorIdCard = text(json, "debtorIdCard");
    d.debtorPhone = text(json, "debtorPhone");
    d.debtorAddressIdCard = text(json, "debtorAddressIdCard");
    // These keys are read and dropped. The calls remain for their type check: a value of another
    // type still raises a reading error although nothing is kept.
    for (const char* key :
         {"debtorSex", "debtorNation", "debtorBirthday", "debtorDomicile", "debtorAddress"})
        (void)optString(json, key);
    return d;
}

// Both fields stay optional, so a record without content can be told from one whose content is
// empty.
MediateRecord MediateRecord::fromJson(const Json& json) {
    requireObject(json, "mediation record");
    return {optString(json, "id"), optString(json, "content")};
}

// The values fill the members by position, so their order here must follow the declaration. All
// three are doubles, and a swap would go unnoticed by the compiler.
RuleDetail RuleDetail::fromJson(const Json& json) {
    requireObject(json, "rule tier");
    return {decimal(json, "minNum"), decimal(json, "maxNum"), decimal(json, "amount")};
}

// Each node has a permission and a tier list, read independently of each other; cards() is where
// the two are combined.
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
    // A node needs both its permission and at least one tier to get a card. Tiers of a node that
    // isn't allowed are dropped, and an allowed node without tiers leaves no empty card behind.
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
    // The order of these three calls is the order of the cards.
    add(allowAgreeRepayment, "达成还款协议", agreementRuleDetailList);
    add(allowRepayment, "还款", repaymentRuleDetailList);
    add(allowSettle, "结清", settleRuleDetailList);
    return out;
}

// The amount becomes a double here, unlike the plan's own repaymentAmount, which stays text. An
// unknown review code leaves reviewStatus empty, and recordCards() then shows a grey card without
// a label.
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

// Amounts come in two kinds. Those read by numberAsReceived stay text and reject anything that
// isn't a plain number; those read by decimal become doubles and are formatted when shown.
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
    // Only "2" means instalments; a missing mode or any other code reads as a single payment.
    r.isInstalment = optString(json, "repaymentMode") == QLatin1String("2");
    r.creditorName = text(json, "creditorName");
    r.agreedRepaymentDate = optString(json, "agreedRepaymentDate");
    r.repaymentDate = optString(json, "repaymentDate");
    // Always filled after reading, since a missing code gives Other. The field is empty only in an
    // object that was not built from JSON.
    r.paymentMode = CaseCodes::paymentModeFromCode(optString(json, "paymentMode"));
    r.repaymentCompanyName = optString(json, "repaymentCompanyName");
    r.paymentBankCardNo = optString(json, "paymentBankCardNo");
    r.repaymentRecordList = listOf<RepaymentRecord>(json, "repaymentRecordList");
    // Checked for type and then dropped, as in Debtor::fromJson.
    for (const char* key : {"id", "debtorIdCard", "projectId", "projectName", "repaymentStage"})
        (void)optString(json, key);
    return r;
}

// A count of 12 gives "分12期还款". The count is ignored for a single payment, whatever the server
// sent.
QString RepaymentInfo::settleModeText() const {
    return isInstalment
               ? QStringLiteral("分") + QString::number(instalmentCount) + QStringLiteral("期还款")
               : QStringLiteral("一次性还款");
}

namespace {
// The row shape shared by cardLines() and noteRows(). The red key is present in each row, so a
// view can read it without checking for it.
QVariantMap line(const QString& title, const QString& content, bool red = false) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("content"), content},
            {QStringLiteral("red"), red}};
}
// A missing date is handed to the formatter as an empty text, so callers needn't test the
// optional.
QString dayOf(const std::optional<QString>& text) {
    return DateUtil::formatDateStr(text.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
}
}  // namespace

QString RepaymentInfo::statusLabel() const {
    if (!repaymentStatus) return {};
    switch (*repaymentStatus) {
        case RepaymentStatus::UnRepay:
            return QStringLiteral("待还款");
        case RepaymentStatus::InRepayment:
            return QStringLiteral("还款中");
        case RepaymentStatus::Repaid:
            return QStringLiteral("已结清");
        case RepaymentStatus::TimedOut:
            return QStringLiteral("已超时");
    }
    return {};
}

// fromRgb ignores the alpha byte and makes the colour opaque, which is why six hex digits are
// enough.
QColor RepaymentInfo::statusColor() const {
    if (!repaymentStatus) return QColor::fromRgb(0xBBBBBB);
    switch (*repaymentStatus) {
        case RepaymentStatus::UnRepay:
            return QColor::fromRgb(0xFA8C16);
        case RepaymentStatus::InRepayment:
            return QColor::fromRgb(0x1890FF);
        case RepaymentStatus::Repaid:
            return QColor::fromRgb(0xF51B1B);
        case RepaymentStatus::TimedOut:
            return QColor::fromRgb(0xFF4D4F);
    }
    return QColor::fromRgb(0xBBBBBB);
}

// disposalAmount is already text and gets only its unit, while agreedRepaymentAmount is a double
// and has to go through decimalText first.
QVariantList RepaymentInfo::cardLines() const {
    return {line(QStringLiteral("债权方"), creditorName), line(QStringLiteral("案件编号"), caseNo),
            line(QStringLiteral("案件调解额"), disposalAmount + QStringLiteral("元")),
            line(QStringLiteral("协议结清额"),
                 ExternalMediationInfo::decimalText(agreedRepaymentAmount) + QStringLiteral("元")),
            line(QStringLiteral("协议结清期限"), dayOf(agreedRepaymentDate))};
}

// A plan of 6 instalments reads "分期还款/6期"; a single payment has a fixed "1期" and doesn't use
// instalmentCount. Only the outstanding amount is marked red.
QVariantList RepaymentInfo::noteRows() const {
    const QString mode = isInstalment ? QStringLiteral("分期还款/") +
                                            QString::number(instalmentCount) + QStringLiteral("期")
                                      : QStringLiteral("一次性还款/1期");
    return {line(QStringLiteral("调解金额"), QStringLiteral("¥") + disposalAmount),
            line(QStringLiteral("还款方式"), mode),
            line(QStringLiteral("协议结清额"),
                 QStringLiteral("¥") + ExternalMediationInfo::decimalText(agreedRepaymentAmount)),
            line(QStringLiteral("协议结清期限"), dayOf(agreedRepaymentDate)),
            line(QStringLiteral("已还金额"), QStringLiteral("¥") + repaymentAmount),
            line(QStringLiteral("剩余未还金额"),
                 QStringLiteral("¥") + ExternalMediationInfo::decimalText(remainingAmount), true)};
}

// Cards follow the order of repaymentRecordList, one for each record, including those without a
// status or proof.
QVariantList RepaymentInfo::recordCards() const {
    QVariantList out;
    for (const RepaymentRecord& r : repaymentRecordList) {
        QString label;
        // Grey is the starting colour and the empty label the starting text, so a record without a
        // status needs no branch. Cancelled sets only its label and keeps the grey.
        QColor color = QColor::fromRgb(0xBBBBBB);
        if (r.reviewStatus) switch (*r.reviewStatus) {
                case RepaymentReviewStatus::Pending:
                    label = QStringLiteral("审核中");
                    color = QColor::fromRgb(0xFA8C16);
                    break;
                case RepaymentReviewStatus::Reviewed:
                    label = QStringLiteral("审核通过");
                    color = QColor::fromRgb(0xF51B1B);
                    break;
                case RepaymentReviewStatus::Fail:
                    label = QStringLiteral("审核不通过");
                    color = QColor::fromRgb(0xFF4D4F);
                    break;
                case RepaymentReviewStatus::Cancelled:
                    label = QStringLiteral("已取消");
                    break;
            }
        const QString url = r.certificateUrl.value_or(QString());
        // Stays an empty map when there is no certificate; hasProof tells the view whether there
        // is anything to open.
        QVariantMap proof;
        if (!url.isEmpty()) {
            QStringList suffixes;
            // Names are joined by ";" and give one suffix each, in order: "a.jpg;b.pdf" yields
            // "jpg" and "pdf". Without a name list the suffixes stay empty while the addresses are
            // still passed on.
            if (r.certificateName)
                for (const QString& name : r.certificateName->split(QLatin1Char(';')))
                    suffixes << QFileInfo(name).suffix();
            // The viewer opens stored files by id; a proof's address names its file last.
            QStringList ids;
            // An address ending in "/file-service/file/42" is reduced to "42", the part after its
            // last slash. Any other entry is passed on whole.
            for (const QString& u : url.split(QLatin1Char(';')))
                ids << (u.contains(QLatin1String("/file-service/file/"))
                            ? u.section(QLatin1Char('/'), -1)
                            : u);
            proof = {{QStringLiteral("urls"), ids},
                     {QStringLiteral("initialPage"), 0},
                     {QStringLiteral("fileSuffixes"), suffixes}};
        }
        // The date is shown as the server sent it, without the day formatting that dayOf applies
        // to the plan's dates.
        out.append(QVariantMap{
            {QStringLiteral("amount"), QStringLiteral("¥") +
                                           ExternalMediationInfo::decimalText(r.repaymentAmount) +
                                           QStringLiteral("元")},
            {QStringLiteral("date"), r.repaymentDate.value_or(QString())},
            {QStringLiteral("statusLabel"), label},
            {QStringLiteral("statusColor"), color},
            {QStringLiteral("hasProof"), !url.isEmpty()},
            {QStringLiteral("proof"), proof}});
    }
    return out;
}
