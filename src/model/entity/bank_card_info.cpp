/*
 * Reads and writes bank cards and banks, and builds the texts shown for them. A card keeps its
 * type as the platform's code, and the convert functions turn codes into a type and types into a
 * label or icon. The list functions at the end select by card type or by bank name and return new
 * lists in the original order.
 */
#include "model/entity/bank_card_info.h"

#include "model/entity/record_readers.h"
#include "util/string_split_util.h"
#include "util/string_utils.h"

using namespace JsonText;
using RecordReaders::readList;
using RecordReaders::requireObject;

BankCardType convertBankCardType(const QString& code) {
    // Only "1" means a personal account; any other code, an empty one included, counts as a
    // company account.
    return code == QLatin1String("1") ? BankCardType::person : BankCardType::company;
}

QString convertBankCardTypeLabel(BankCardType type) {
    return type == BankCardType::person ? QStringLiteral("个人账户") : QStringLiteral("机构账户");
}

QString convertBankCardTypeIcon(BankCardType type) {
    return type == BankCardType::person ? QStringLiteral("assets/images/icon_bank_person.svg")
                                        : QStringLiteral("assets/images/icon_bank_company.svg");
}

namespace CardNumber {
QString masked(const QString& number) {
    // The stars are fixed text, so their number says nothing about the length of the real card
    // number.
    return QStringLiteral("**** **** **** ") + StringUtils::bankEnd4(number);
}
QString itemTitle(const QString& bankName, const QString& number) {
    return bankName + u'（' + StringUtils::bankEnd4(number) + u'）';
}
}  // namespace CardNumber

BankCardInfo BankCardInfo::fromJson(const Json& json) {
    requireObject(json, "bank card");
    BankCardInfo c;
    // These six keys are required: one that is missing rejects the card with a JsonReadError. The
    // three read with optString may be absent.
    c.id = requireString(json, "id");
    c.type = requireString(json, "type");
    c.employeeId = requireString(json, "employeeId");
    c.bankAccountName = requireString(json, "bankAccountName");
    c.bankName = requireString(json, "bankName");
    c.bankCardNo = requireString(json, "bankCardNo");
    c.mobile = optString(json, "mobile");
    c.companyId = optString(json, "companyId");
    c.companyName = optString(json, "companyName");
    c.isDefault = flag(json, "isDefault");
    return c;
}

QList<BankCardInfo> BankCardInfo::listFromJson(const Json& json) {
    return readList<BankCardInfo>(json);
}

Json BankCardInfo::toJson() const {
    Json j = Json::object();
    j["id"] = toStd(id);
    j["type"] = toStd(type);
    j["employeeId"] = toStd(employeeId);
    j["bankAccountName"] = toStd(bankAccountName);
    j["bankName"] = toStd(bankName);
    j["bankCardNo"] = toStd(bankCardNo);
    // The optional keys are written in every case, so the object has the same ten keys whether or
    // not they hold a value.
    j["mobile"] = orNull(mobile);
    j["companyId"] = orNull(companyId);
    j["companyName"] = orNull(companyName);
    j["isDefault"] = isDefault;
    return j;
}

QString BankCardInfo::typeLine() const {
    return typeLabel() + QStringLiteral(" ｜ ") + bankAccountName;
}

QString BankCardInfo::groupedNo() const {
    return StringSplitUtil::getPayCodeStyleStr(bankCardNo);
}

QList<BankCardInfo> BankCardInfo::personalOnly(const QList<BankCardInfo>& cards) {
    QList<BankCardInfo> out;
    for (const auto& c : cards)
        if (c.isPerson()) out.append(c);
    return out;
}

BankOrgan BankOrgan::fromJson(const Json& json) {
    requireObject(json, "bank");
    // The braces fill the record by position, and both values are text: swapping them would still
    // compile.
    return {requireString(json, "bankCodeId"), requireString(json, "bankName")};
}

QList<BankOrgan> BankOrgan::listFromJson(const Json& json) {
    return readList<BankOrgan>(json);
}

QList<BankOrgan> BankOrgan::filter(const QList<BankOrgan>& banks, const QString& keyword) {
    // A shortcut: contains("") is true for every name, so the loop would return the same banks.
    if (keyword.isEmpty()) return banks;
    QList<BankOrgan> out;
    // Matches in both directions: for a bank named "ABC", the keyword "AB" is part of the name,
    // and "ABC Branch" contains the name. The comparison is case-sensitive, and a bank with an
    // empty name would match every keyword.
    for (const auto& b : banks)
        if (b.bankName.contains(keyword) || keyword.contains(b.bankName)) out.append(b);
    return out;
}
