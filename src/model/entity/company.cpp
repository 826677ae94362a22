/*
 * Reads organisations from JSON, writes a reduced copy of them, and compares them through that
 * copy. Since same() works on the output of toJson() and sameList() on same(), a key added to the
 * copy also changes what counts as equal. The role functions turn a code into a role and a role
 * into its label.
 */
#include "model/entity/company.h"

using JsonText::optString;

namespace JobRole {

JobRoleType fromCode(const std::optional<QString>& code) {
    // A missing code is unequal to both texts, so it ends as staff; an unexpected code is never
    // read as an administrator.
    if (code == QLatin1String("-1")) return JobRoleType::superAdmin;
    if (code == QLatin1String("0")) return JobRoleType::admin;
    return JobRoleType::staff;
}

QString label(JobRoleType role) {
    switch (role) {
        case JobRoleType::superAdmin:
            return QStringLiteral("超级管理员");
        case JobRoleType::admin:
            return QStringLiteral("管理员");
        case JobRoleType::staff:
            break;
    }
    return QString();
}

QString labelOfCode(const std::optional<QString>& code) {
    return label(fromCode(code));
}

}  // namespace JobRole

Company Company::fromJson(const Json& json) {
    Company c;
    c.id = JsonText::requireString(json, "id");
    c.companyName = optString(json, "companyName");
    c.nickName = optString(json, "nickName");
    c.serviceAreasName = optString(json, "serviceAreasName");
    c.serviceAreas = optString(json, "serviceAreas");
    c.socialCreditCode = optString(json, "socialCreditCode");
    c.companyDescription = optString(json, "companyDescription");
    c.isHideMobile = optString(json, "isHideMobile");
    c.businessType = optString(json, "businessType");
    c.totalPeople = JsonText::count(json, "totalPeople");
    c.role = optString(json, "role");
    c.corporateName = optString(json, "corporateName");
    c.corporatePhone = optString(json, "corporatePhone");
    c.corporateIdCard = optString(json, "corporateIdCard");
    c.corporateIdCardExpireDate = optString(json, "corporateIdCardExpireDate");
    c.adminIsCreator = JsonText::flag(json, "adminIsCreator");
    c.adminName = optString(json, "adminName");
    c.adminIdCard = optString(json, "adminIdCard");
    c.adminIdCardExpireDate = optString(json, "adminIdCardExpireDate");
    return c;
}

QList<Company> Company::listFromJson(const Json& json) {
    // A null body throws too; only an empty array gives an empty list. One item that fails to read
    // throws out of the whole call, so no partial list is returned.
    if (!json.is_array()) throw JsonReadError("expected a list of organisations");
    QList<Company> list;
    list.reserve(qsizetype(json.size()));
    for (const auto& item : json) list.append(fromJson(item));
    return list;
}

Json Company::toJson() const {
    using JsonText::orNull;
    Json j = Json::object();
    j["id"] = JsonText::toStd(id);
    j["companyName"] = orNull(companyName);
    j["nickName"] = orNull(nickName);
    j["businessType"] = orNull(businessType);
    j["role"] = orNull(role);
    return j;
}

std::optional<CompanyType> Company::companyType() const {
    // The whole text must equal "4.2"; any other business type, or none, has no CompanyType.
    if (businessType == QLatin1String(kPeopleMediationType)) return CompanyType::peopleMediation;
    return std::nullopt;
}

bool Company::same(const std::optional<Company>& a, const std::optional<Company>& b) {
    // Two absent records are the same, one absent and one present are not. Past this line both can
    // be dereferenced.
    if (!a || !b) return !a && !b;
    // Only the keys of the copy count: totalPeople going from 10 to 12 leaves the records the
    // same, a changed role does not.
    return JsonText::dump(a->toJson()) == JsonText::dump(b->toJson());
}

bool Company::sameList(const QList<Company>& a, const QList<Company>& b) {
    // Besides being a quick answer, this keeps b[i] within bounds in the loop, which compares by
    // position: the same organisations in another order are different.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}
