/*
 * Reads the earnings answers of the platform into records and turns their amounts into display
 * text. Amounts pass through EarningsJson::cents, which yields whole cents and turns bad input
 * into 0, so a broken amount does not stop a record from being read. Larger records build their
 * nested lists through the fromJson of the inner type, as an application does with its bills and a
 * bill with its attachments. Values the server does not send, such as the rank of a member, are
 * set here after reading or keep their defaults.
 */
#include "model/entity/earnings_records.h"

#include "model/entity/record_readers.h"
#include "net/api/json_transform_util.h"
#include "util/money.h"

namespace EarningsJson {

// Whole numbers are scaled in integer arithmetic, so 12 becomes 1200 without rounding; fractions
// and texts go through Money. A null, boolean, array or object matches no branch and ends as 0, so
// a caller cannot tell a missing amount from a real zero.
qint64 cents(const Json& object, const char* key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    std::optional<qint64> value;
    // Keeps the multiplication by 100 within qint64: just under 10^15 yuan gives just under 10^17
    // cents, while the type holds about 9.2 * 10^18.
    constexpr qint64 kLimit = 1'000'000'000'000'000;  // yuan; beyond it the value is nonsense
    // Must come before the integer branch, because is_number_integer is true for unsigned values
    // too, and one above the qint64 range would wrap to a negative number there.
    if (it->is_number_unsigned()) {
        const quint64 yuan = it->get<quint64>();
        if (yuan < quint64(kLimit)) value = qint64(yuan) * 100;
    } else if (it->is_number_integer()) {
        const qint64 yuan = it->get<qint64>();
        // Negative amounts are kept, so -3 becomes -300. Both limits are exclusive, and a value
        // outside them ends as 0.
        if (yuan > -kLimit && yuan < kLimit) value = yuan * 100;
    } else if (it->is_number())
        value = Money::centsFromDouble(it->get<double>());
    else if (it->is_string())
        value = Money::centsFromText(JsonText::fromStd(it->get<std::string>()));
    return value.value_or(0);
}

}  // namespace EarningsJson

CashStat CashStat::fromJson(const Json& json) {
    // The values fill the fields by position. All three are qint64, so a changed order here or in
    // the struct would still compile and swap the figures.
    return {EarningsJson::cents(json, "canWithdrawal"),
            EarningsJson::cents(json, "inReviewWithdrawal"),
            EarningsJson::cents(json, "totalWithdrawal")};
}

using namespace JsonText;
using RecordReaders::readList;
using RecordReaders::requireObject;
using RecordReaders::textOr;

namespace {
// Ids may come as numbers.
QStringList idList(const Json& object, const char* key) {
    QStringList out;
    const auto it = object.find(key);
    // A missing key or a value that is no array gives an empty list, which makes hasBills() false
    // for the case.
    if (it == object.end() || !it->is_array()) return out;
    for (const Json& id : *it) {
        // One bad entry rejects the whole list, since a dropped id would leave a bill out
        // unnoticed. Null and a fraction such as 12.0 count as bad; the order and duplicates of
        // the ids are kept.
        if (id.is_string())
            out.append(fromStd(id.get<std::string>()));
        else if (id.is_number_integer())
            out.append(JsonTransformUtil::numberText(id));
        else
            throw JsonReadError(std::string(key) + " holds something else than an id");
    }
    return out;
}
}  // namespace

CashPending CashPending::fromJson(const Json& json) {
    requireObject(json, "withdrawable case");
    CashPending c;
    c.canWithdrawal = EarningsJson::cents(json, "canWithdrawal");
    c.caseNo = requireString(json, "caseNo");
    c.debtorName = requireString(json, "debtorName");
    c.billIds = idList(json, "billIds");
    c.totalWithdrawal = EarningsJson::cents(json, "totalWithdrawal");
    return c;
}

QList<CashPending> CashPending::listFromJson(const Json& json) {
    return readList<CashPending>(json);
}

QString CashPending::canWithdrawalText() const {
    return Money::format(canWithdrawal);
}
QString CashPending::totalWithdrawalText() const {
    return Money::format(totalWithdrawal);
}
QString CashPending::totalWithdrawalPlain() const {
    return Money::plain(totalWithdrawal);
}

CashLogDetail CashLogDetail::fromJson(const Json& json) {
    requireObject(json, "payout");
    // Filled by position as well: the first two are both texts, so swapping them would compile and
    // show the debtor as the time.
    return {requireString(json, "applyTime"), requireString(json, "debtorName"),
            EarningsJson::cents(json, "withdrawalAmount")};
}

QList<CashLogDetail> CashLogDetail::listFromJson(const Json& json) {
    return readList<CashLogDetail>(json);
}

QString CashLogDetail::amountText() const {
    return Money::format(withdrawalAmount);
}

BillAnnexInfo BillAnnexInfo::fromJson(const Json& json) {
    requireObject(json, "bill attachment");
    BillAnnexInfo a;
    a.id = textOr(json, "id");
    a.billId = textOr(json, "billId");
    a.fileId = textOr(json, "fileId");
    a.fileName = textOr(json, "fileName");
    a.fileSuffix = textOr(json, "fileSuffix");
    a.fileUrl = textOr(json, "fileUrl");
    a.fileSize = textOr(json, "fileSize");
    return a;
}

ExpenditureBill ExpenditureBill::fromJson(const Json& json) {
    requireObject(json, "bill");
    ExpenditureBill b;
    // Pairs each key with the member it fills, so a further plain text needs one row here besides
    // its field. The id, the amount and the attachments are read separately below.
    const std::pair<const char*, QString ExpenditureBill::*> texts[] = {
        {"ruleId", &ExpenditureBill::ruleId},
        {"caseId", &ExpenditureBill::caseId},
        {"caseNo", &ExpenditureBill::caseNo},
        {"projectName", &ExpenditureBill::projectName},
        {"batchNo", &ExpenditureBill::batchNo},
        {"debtorName", &ExpenditureBill::debtorName},
        {"debtorIdCard", &ExpenditureBill::debtorIdCard},
        {"lawyerName", &ExpenditureBill::lawyerName},
        {"caseStatus", &ExpenditureBill::caseStatus},
        {"billType", &ExpenditureBill::billType},
        {"subBillType", &ExpenditureBill::subBillType},
        {"costCode", &ExpenditureBill::costCode},
        {"costName", &ExpenditureBill::costName},
        {"costNote", &ExpenditureBill::costNote},
        {"status", &ExpenditureBill::status},
        {"payerCoId", &ExpenditureBill::payerCoId},
        {"payerCoName", &ExpenditureBill::payerCoName},
        {"payer", &ExpenditureBill::payer},
        {"paymentTime", &ExpenditureBill::paymentTime},
        {"receiveBankCardNo", &ExpenditureBill::receiveBankCardNo},
        {"receiveBankName", &ExpenditureBill::receiveBankName},
        {"payeeCoId", &ExpenditureBill::payeeCoId},
        {"payeeCoName", &ExpenditureBill::payeeCoName},
        {"payeeId", &ExpenditureBill::payeeId},
        {"payee", &ExpenditureBill::payee},
        {"createUserId", &ExpenditureBill::createUserId},
        {"createUserName", &ExpenditureBill::createUserName},
        {"createTime", &ExpenditureBill::createTime},
    };
    // Stays out of the table because it hands its preset "1" to textOr as the fallback, while the
    // loop passes none.
    b.id = textOr(json, "id", b.id);
    for (const auto& [key, field] : texts) b.*field = textOr(json, key);
    b.payableAmount = EarningsJson::cents(json, "payableAmount");
    // The entries are read as BillAnnexInfo records, whatever the key suggests. Without the key
    // the list stays empty.
    const auto areas = json.find("areaIdAndName");
    if (areas != json.end()) b.areaIdAndName = readList<BillAnnexInfo>(*areas);
    return b;
}

WithdrawalBillInfo WithdrawalBillInfo::fromJson(const Json& json) {
    requireObject(json, "withdrawal application");
    WithdrawalBillInfo w;
    // Same scheme as in ExpenditureBill, but the id has no preset here and so sits in the table
    // with the others.
    const std::pair<const char*, QString WithdrawalBillInfo::*> texts[] = {
        {"id", &WithdrawalBillInfo::id},
        {"applyNo", &WithdrawalBillInfo::applyNo},
        {"applierCoId", &WithdrawalBillInfo::applierCoId},
        {"applierCoName", &WithdrawalBillInfo::applierCoName},
        {"applierId", &WithdrawalBillInfo::applierId},
        {"applierName", &WithdrawalBillInfo::applierName},
        {"bankCardId", &WithdrawalBillInfo::bankCardId},
        {"bankCardNo", &WithdrawalBillInfo::bankCardNo},
        {"bankName", &WithdrawalBillInfo::bankName},
        {"applyTime", &WithdrawalBillInfo::applyTime},
        {"cancelTime", &WithdrawalBillInfo::cancelTime},
        {"applyExplain", &WithdrawalBillInfo::applyExplain},
        {"payerCoId", &WithdrawalBillInfo::payerCoId},
        {"payerCoName", &WithdrawalBillInfo::payerCoName},
        {"projectId", &WithdrawalBillInfo::projectId},
        {"projectName", &WithdrawalBillInfo::projectName},
        {"status", &WithdrawalBillInfo::status},
        {"reviewerId", &WithdrawalBillInfo::reviewerId},
        {"reviewerName", &WithdrawalBillInfo::reviewerName},
        {"reviewTime", &WithdrawalBillInfo::reviewTime},
        {"reviewExplain", &WithdrawalBillInfo::reviewExplain},
        {"repaymentTime", &WithdrawalBillInfo::repaymentTime},
        {"cancelRepaymentReason", &WithdrawalBillInfo::cancelRepaymentReason},
        {"invoiceStatus", &WithdrawalBillInfo::invoiceStatus},
        {"feeParty", &WithdrawalBillInfo::feeParty},
        {"billType", &WithdrawalBillInfo::billType},
    };
    for (const auto& [key, field] : texts) w.*field = textOr(json, key);
    w.applyAmount = EarningsJson::cents(json, "applyAmount");
    auto bills = json.find("billList");
    // The second key is tried only when "billList" is absent. A "billList" that is present but
    // empty or null still wins, and "expenditureBillList" is then ignored.
    if (bills == json.end()) bills = json.find("expenditureBillList");
    if (bills != json.end()) w.billList = readList<ExpenditureBill>(*bills);
    return w;
}

QList<WithdrawalBillInfo> WithdrawalBillInfo::listFromPage(const Json& data) {
    // An answer that is no object, or has no "content", counts as a page without applications
    // instead of an error.
    if (!data.is_object()) return {};
    const auto it = data.find("content");
    return it == data.end() ? QList<WithdrawalBillInfo>() : readList<WithdrawalBillInfo>(*it);
}

QString WithdrawalBillInfo::applyAmountText() const {
    return Money::plain(applyAmount);
}

OrganBillRankItem OrganBillRankItem::fromJson(const Json& json) {
    requireObject(json, "ranked member");
    OrganBillRankItem m;
    m.id = textOr(json, "id", m.id);
    m.employeeName = requireString(json, "employeeName");
    m.headImgUrl = textOr(json, "headImgUrl");
    m.totalAmount = EarningsJson::cents(json, "totalAmount");
    return m;
}

QString OrganBillRankItem::rankText() const {
    // Complements rankIcon: rank 4 gives "04" here and no icon, rank 2 gives only an icon. An
    // unset rank of 0 gives neither.
    return rank > 3 ? EarningsTexts::rankText(rank) : QString();
}

QString OrganBillRankItem::rankIcon() const {
    return rank >= 1 && rank <= 3 ? QStringLiteral("assets/images/icon_ranking_%1.svg").arg(rank)
                                  : QString();
}

QString OrganBillRankItem::amountText() const {
    return Money::format(totalAmount);
}

OrganBillRankInfo OrganBillRankInfo::fromJson(const Json& json) {
    requireObject(json, "ranking");
    OrganBillRankInfo r;
    r.companyId = textOr(json, "companyId", r.companyId);
    r.companyName = requireString(json, "companyName");
    const auto members = json.find("list");
    if (members != json.end()) r.list = readList<OrganBillRankItem>(*members);
    // Ranks follow the position alone and amounts are not compared, so two members with equal
    // totals still get different ranks. Anything that reorders the list later has to number it
    // again.
    for (int i = 0; i < r.list.size(); ++i) r.list[i].rank = i + 1;
    return r;
}

QList<OrganBillRankInfo> OrganBillRankInfo::listFromJson(const Json& json) {
    return readList<OrganBillRankInfo>(json);
}

// Wraps a copy of each member for QML, so changing an entry of the result leaves the stored list
// as it was.
QVariantList OrganBillRankInfo::members() const {
    QVariantList out;
    out.reserve(list.size());
    for (const auto& m : list) out.append(QVariant::fromValue(m));
    return out;
}

namespace EarningsTexts {
QString rankText(int rank) {
    // Only pads and does not cut: 4 gives "04", while 123 stays "123".
    return QString::number(rank).rightJustified(2, u'0');
}
int rankColumns(double width) {
    // The cast drops the fraction, so a width of 1000 gives 2 columns (2.94). A width of 200 would
    // give 0, which qMax raises to 1, as it does for the zero width before layout.
    return qMax(1, int(width / 340));
}
}  // namespace EarningsTexts
