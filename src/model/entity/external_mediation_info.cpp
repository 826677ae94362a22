/*
 * Reads mediation cases from JSON, either one record or a page of rows, and maps their status
 * codes to an enum and its display text. Both ways end in the same read function; a page also
 * passes an Interner so that its rows share repeated texts. A case that is no object throws
 * JsonReadError, while a page that is no object comes back empty. The nested detail is built only
 * when the answer carries one of its keys.
 */
#include "model/entity/external_mediation_info.h"

#include <QHash>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "net/api/json_transform_util.h"
#include "util/date_util.h"

namespace {
using S = ExternalMediationStatus;

// Serves both directions of the mapping. DefaultStatus has no row, so unknown codes can fall back
// to it but it has no code to send.
constexpr std::array<std::pair<const char*, S>, 5> kCodes{{
    {"381", S::RepaymentAgreement},
    {"383", S::Repayment},
    {"385", S::Delay},
    {"391", S::Completed},
    {"392", S::Closed},
}};

// Repeated texts of one page share their storage; the rows are read on the worker and
// implicitly shared copies cross to the interface thread safely.
class Interner {
public:
    QString operator()(QString text) {
        // A null and an empty QString compare equal and would share one entry, so without this
        // check a missing text could come back as an empty one.
        if (text.isNull()) return text;
        auto it = m_seen.constFind(text);
        if (it != m_seen.cend()) return it.value();
        // Key and value share one buffer, and later equal texts get a copy that points to it too.
        m_seen.insert(text, text);
        return text;
    }

private:
    QHash<QString, QString> m_seen;
};

QString text(const Json& json, const char* key) {
    return JsonText::optString(json, key).value_or(QString());
}

double amount(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return 0;
    return JsonTransformUtil::parseDouble(*it);
}

// An absent key and an explicit null both give nullopt; anything else goes to T::fromJson, and
// what that throws reaches the caller.
template <typename T>
std::optional<T> nested(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    return T::fromJson(*it);
}

// Only a detail answer carries these; list rows leave the pointer empty.
std::shared_ptr<const ExternalMediationDetail> readDetail(const Json& json) {
    const auto debtors = json.find("debtorDtoList");
    // The presence of a key is enough: "repaymentInfo": null alone yields a detail with empty
    // members, not a null pointer.
    const bool any = debtors != json.end() || json.contains("mediateRecord") ||
                     json.contains("mediateRuleEntity") || json.contains("repaymentInfo");
    if (!any) return nullptr;
    auto d = std::make_shared<ExternalMediationDetail>();
    if (debtors != json.end() && debtors->is_array())
        for (const Json& item : *debtors) d->debtorDtoList.append(Debtor::fromJson(item));
    d->mediateRecord = nested<MediateRecord>(json, "mediateRecord");
    d->mediateRuleEntity = nested<ExternalMediationRule>(json, "mediateRuleEntity");
    d->repaymentInfo = nested<RepaymentInfo>(json, "repaymentInfo");
    return d;
}

// The interner may be null, as for a single record. It is used only during the call.
ExternalMediationInfo read(const Json& json, Interner* intern) {
    if (!json.is_object()) throw JsonReadError("case record is not an object");
    auto shared = [intern](QString s) { return intern ? (*intern)(std::move(s)) : s; };
    ExternalMediationInfo c;
    c.id = text(json, "id");
    c.assetPkgName = shared(text(json, "assetPkgName"));
    c.caseId = text(json, "caseId");
    c.caseNo = text(json, "caseNo");
    c.debtorName = text(json, "debtorName");
    c.debtorIdCard = text(json, "debtorIdCard");
    c.debtorDomicile = text(json, "debtorDomicile");
    c.debtorDomicileArea = shared(text(json, "debtorDomicileArea"));
    c.delegationAmount = amount(json, "delegationAmount");
    c.estimatedSubsidy = amount(json, "estimatedSubsidy");
    c.subsidiesReceived = amount(json, "subsidiesReceived");
    c.remainingMediationAmount = amount(json, "remainingMediationAmount");
    const auto remaining = json.find("remainingMediationAmount");
    // amount() gives 0 for a missing value as well, so this flag tells them apart: 0 on the wire
    // sets it, null or no key does not.
    c.hasRemainingMediationAmount = remaining != json.end() && !remaining->is_null();
    c.totalPay = amount(json, "totalPay");
    auto mediator = JsonText::optString(json, "disposalLawyerName");
    // Fallback only: "mediator" is read when optString finds no "disposalLawyerName".
    if (!mediator) mediator = JsonText::optString(json, "mediator");
    c.mediator = shared(mediator.value_or(QString()));
    c.mediationStatus = ExternalMediationStatusCode::fromCode(text(json, "mediationStatus"));
    c.recycleTime = text(json, "recycleTime");
    const auto reviewing = json.find("isReviewing");
    // The type is checked first because get<bool>() throws on other types; 1 or "true" therefore
    // count as false.
    c.isReviewing = reviewing != json.end() && reviewing->is_boolean() && reviewing->get<bool>();
    c.creditorName = shared(text(json, "creditorName"));
    c.creditorAddress = shared(text(json, "creditorAddress"));
    c.creditorLegalPerson = shared(text(json, "creditorLegalPerson"));
    c.creditorLegalPersonPosition = shared(text(json, "creditorLegalPersonPosition"));
    c.creditorLegalPersonTel = shared(text(json, "creditorLegalPersonTel"));
    const auto annexes = json.find("annexes");
    if (annexes != json.end() && annexes->is_array())
        for (const Json& a : *annexes) c.annexes.append(FileUploadInfo::fromJson(a));
    c.detail = readDetail(json);
    return c;
}
}  // namespace

namespace ExternalMediationStatusCode {

ExternalMediationStatus fromCode(const QString& code) {
    for (const auto& [wire, status] : kCodes)
        if (code == QLatin1String(wire)) return status;
    // Reached by a missing status too, since its null text equals no code.
    return S::DefaultStatus;
}

std::optional<QString> toCode(ExternalMediationStatus status) {
    for (const auto& [wire, s] : kCodes)
        if (s == status) return QString::fromLatin1(wire);
    // DefaultStatus ends here, so callers must handle a status without a code.
    return std::nullopt;
}

QString description(ExternalMediationStatus status) {
    switch (status) {
        case S::RepaymentAgreement:
            return QStringLiteral("达成还款协议");
        case S::Repayment:
            return QStringLiteral("还款");
        case S::Delay:
            return QStringLiteral("案件延期");
        case S::Completed:
            return QStringLiteral("已完成");
        case S::Closed:
            return QStringLiteral("已结案");
        // Named instead of using a default label, so compilers that check enum switches can report
        // a newly added status.
        case S::DefaultStatus:
            break;
    }
    return QStringLiteral("未达成协议");
}

QString descriptionOfCode(const QString& code) {
    return description(fromCode(code));
}

}  // namespace ExternalMediationStatusCode

ExternalMediationInfo ExternalMediationInfo::fromJson(const Json& json) {
    return read(json, nullptr);
}

// Writes the shortest digits that read back as the same number, with at least one decimal: 200
// gives "200.0", 450.5 stays "450.5". Infinity and NaN give "0.0".
QString ExternalMediationInfo::decimalText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0.0");
    char buf[64];
    // Plain digits below 1e21, as amounts are written everywhere else.
    const auto format =
        std::fabs(value) < 1e21 ? std::chars_format::fixed : std::chars_format::general;
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, format);
    // Tiny values can overflow the buffer: 1e-300 in fixed form needs over 300 characters, so
    // to_chars fails and QString::number takes over.
    if (ec != std::errc()) return QString::number(value);
    QString out = QString::fromLatin1(buf, end - buf);
    // Exponent forms such as "1e+21" are left alone, as a suffix would spoil them.
    if (!out.contains(QLatin1Char('.')) && !out.contains(QLatin1Char('e')))
        out += QStringLiteral(".0");
    return out;
}

QString ExternalMediationInfo::statusDescription() const {
    return ExternalMediationStatusCode::description(mediationStatus);
}

QString ExternalMediationInfo::recycleDate() const {
    return DateUtil::formatDateStr(recycleTime, QStringLiteral("yyyy-MM-dd"));
}

ExternalMediationResponse ExternalMediationResponse::fromJson(const Json& json) {
    ExternalMediationResponse page;
    if (!json.is_object()) return page;
    const auto total = json.find("totalElements");
    if (total != json.end()) page.totalElements = JsonTransformUtil::parseInt(*total);
    const auto rows = json.find("content");
    if (rows == json.end() || !rows->is_array()) return page;
    // One interner per page. It may go at the end, since the rows hold their own references to the
    // shared texts.
    Interner intern;
    page.content.reserve(qsizetype(rows->size()));
    // A row that is no object throws and the whole page is lost, unlike a missing "content", which
    // only leaves it empty.
    for (const Json& row : *rows) page.content.append(read(row, &intern));
    return page;
}

std::optional<QString> CaseSearchCondition::countyAddress() const {
    if (!areaAddress || areaAddress->isEmpty()) return std::nullopt;
    // Takes the part after the last hyphen: "a-b-c" gives "c", and a text without a hyphen comes
    // back whole.
    return areaAddress->split(QLatin1Char('-')).last();
}

bool CaseSearchCondition::isEmpty() const {
    // An unset field and an empty text count alike, so a cleared input does not make the condition
    // non-empty.
    auto blank = [](const std::optional<QString>& s) { return !s || s->isEmpty(); };
    return blank(debtorName) && blank(assetPkgName) && blank(mediatorName) && blank(areaAddress);
}
