/*
 * Converts three kinds of record: the stored request to create an organisation, the form that is
 * submitted for one, and the reading of a business licence. A stored request can be read, turned
 * into a form by fromCompanyReviewInfo, and sent again through the form's toJson. The request
 * keeps absent fields apart and writes them as null, while the form holds plain text and writes
 * empty text. Both carry their attachments as CommonAnnex records.
 */
#include "model/entity/company_creation.h"

#include <cmath>

#include "model/entity/record_readers.h"

using JsonText::optString;
using JsonText::orNull;

namespace {
// A flag the platform may send as text or as a boolean; kept as text.
std::optional<QString> flagText(const Json& json, const char* key) {
    // The boolean has to be caught before optString, which throws on a value that is not text.
    // After this, true and "true" are the same to callers.
    const auto it = json.find(key);
    if (it != json.end() && it->is_boolean())
        return it->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return optString(json, key);
}

// A number or numeric text; anything else is none.
std::optional<qint64> optNumber(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // The limits lie just inside the 64-bit range, so the conversion below is defined. NaN
        // fails both comparisons and is turned away as well.
        if (!(d >= -9e18 && d <= 9e18)) return std::nullopt;
        // Cuts toward zero: 49.9 gives 49 and -1.5 gives -1.
        return qint64(std::trunc(d));
    }
    if (it->is_string()) {
        bool ok = false;
        // " 50 " gives 50. Text such as "50.5" or "abc" leaves ok false and falls through to none
        // instead of throwing.
        const qint64 n = JsonText::fromStd(it->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

// Used for the form's fields, so an empty one is sent as "" and not as null, unlike orNull.
Json text(const QString& value) {
    return Json(JsonText::toStd(value));
}
}  // namespace

CompanyReviewInfoDetail CompanyReviewInfoDetail::fromJson(const Json& json) {
    RecordReaders::requireObject(json, "creation request");
    CompanyReviewInfoDetail d;
    d.id = optString(json, "id");
    d.socialCreditCode = optString(json, "socialCreditCode");
    d.companyName = optString(json, "companyName");
    d.nickName = optString(json, "nickName");
    d.address = optString(json, "address");
    d.contact = optString(json, "contact");
    d.telephone = optString(json, "telephone");
    d.applyPerson = optString(json, "applyPerson");
    d.applyTime = optString(json, "applyTime");
    d.reviewTime = optString(json, "reviewTime");
    d.cancelTime = optString(json, "cancelTime");
    d.status = optString(json, "status");
    d.areaServiceCode = optString(json, "areaServiceCode");
    d.businessType = optString(json, "businessType");
    // Accepts 50 as well as "50"; a value that is not numeric is dropped here, where the text
    // fields around it would throw.
    d.personLimit = optNumber(json, "personLimit");
    d.isHideMobile = optString(json, "isHideMobile");
    d.areaIds = optString(json, "areaIds");
    d.serviceAreas = optString(json, "serviceAreas");
    d.serviceAreasName = optString(json, "serviceAreasName");
    d.companyDescription = optString(json, "companyDescription");
    d.refuseReason = optString(json, "refuseReason");
    d.chargeDuty = optString(json, "chargeDuty");
    d.companyNature = optString(json, "companyNature");
    d.createUserId = optString(json, "createUserId");
    d.createUserName = optString(json, "createUserName");
    d.createTime = optString(json, "createTime");
    d.modifyTime = optString(json, "modifyTime");
    d.adminType = optString(json, "adminType");
    d.corporateName = optString(json, "corporateName");
    d.corporatePhone = optString(json, "corporatePhone");
    d.corporateIdCard = optString(json, "corporateIdCard");
    d.corporateIdCardExpireDate = optString(json, "corporateIdCardExpireDate");
    d.adminName = optString(json, "adminName");
    d.adminPhone = optString(json, "adminPhone");
    d.adminIdCard = optString(json, "adminIdCard");
    d.adminIdCardExpireDate = optString(json, "adminIdCardExpireDate");
    d.recordFlag = optString(json, "recordFlag");
    d.applyPersonMobile = optString(json, "applyPersonMobile");
    d.applyPersonName = optString(json, "applyPersonName");
    // These two go through flagText because they may come as booleans; optString alone would fail
    // the whole request.
    d.reSubmit = flagText(json, "reSubmit");
    d.todoEdit = flagText(json, "todoEdit");
    // Only a missing key is skipped. A null value is still handed to readList.
    if (const auto it = json.find("todoCompanyAnnexList"); it != json.end())
        d.todoCompanyAnnexList = RecordReaders::readList<CommonAnnex>(*it);
    // Kept as raw JSON without looking at its items, so toJson can write the list back just as it
    // came. A value that is not an array is ignored.
    if (const auto it = json.find("areaEntityList"); it != json.end() && it->is_array())
        d.areaEntityList = *it;
    return d;
}

Json CompanyReviewInfoDetail::toJson() const {
    // Writes every key that fromJson reads, under the same name. A field added to one must be
    // added to the other, or it is lost when a request is written and read again.
    Json j = Json::object();
    j["id"] = orNull(id);
    j["socialCreditCode"] = orNull(socialCreditCode);
    j["companyName"] = orNull(companyName);
    j["nickName"] = orNull(nickName);
    j["address"] = orNull(address);
    j["contact"] = orNull(contact);
    j["telephone"] = orNull(telephone);
    j["applyPerson"] = orNull(applyPerson);
    j["applyTime"] = orNull(applyTime);
    j["reviewTime"] = orNull(reviewTime);
    j["cancelTime"] = orNull(cancelTime);
    j["status"] = orNull(status);
    j["areaServiceCode"] = orNull(areaServiceCode);
    j["businessType"] = orNull(businessType);
    j["personLimit"] = personLimit ? Json(*personLimit) : Json(nullptr);
    j["isHideMobile"] = orNull(isHideMobile);
    j["areaIds"] = orNull(areaIds);
    j["serviceAreas"] = orNull(serviceAreas);
    j["serviceAreasName"] = orNull(serviceAreasName);
    j["companyDescription"] = orNull(companyDescription);
    j["refuseReason"] = orNull(refuseReason);
    j["chargeDuty"] = orNull(chargeDuty);
    j["companyNature"] = orNull(companyNature);
    j["createUserId"] = orNull(createUserId);
    j["createUserName"] = orNull(createUserName);
    j["createTime"] = orNull(createTime);
    j["modifyTime"] = orNull(modifyTime);
    j["adminType"] = orNull(adminType);
    j["corporateName"] = orNull(corporateName);
    j["corporatePhone"] = orNull(corporatePhone);
    j["corporateIdCard"] = orNull(corporateIdCard);
    j["corporateIdCardExpireDate"] = orNull(corporateIdCardExpireDate);
    j["adminName"] = orNull(adminName);
    j["adminPhone"] = orNull(adminPhone);
    j["adminIdCard"] = orNull(adminIdCard);
    j["adminIdCardExpireDate"] = orNull(adminIdCardExpireDate);
    j["recordFlag"] = orNull(recordFlag);
    j["applyPersonMobile"] = orNull(applyPersonMobile);
    j["applyPersonName"] = orNull(applyPersonName);
    // Written as text even when a boolean arrived: true goes out as "true".
    j["reSubmit"] = orNull(reSubmit);
    j["todoEdit"] = orNull(todoEdit);
    // Starts as an array so that a request without attachments writes [] and not null.
    Json annexes = Json::array();
    for (const CommonAnnex& a : todoCompanyAnnexList) annexes.push_back(a.toJson());
    j["todoCompanyAnnexList"] = std::move(annexes);
    j["areaEntityList"] = areaEntityList;
    return j;
}

QString CompanyCreateInfo::adminType() const {
    // fromCompanyReviewInfo tests for this same "2" when it restores the choice, so the two must
    // change together.
    return creatorIsAdmin() ? QStringLiteral("2") : QStringLiteral("1");
}

QString CompanyCreateInfo::businessType() const {
    // The same code as Company::kPeopleMediationType, and the one fromCompanyReviewInfo looks for.
    // Any other form gives empty text.
    return isPeopleMediation() ? QStringLiteral("4.2") : QString();
}

Json CompanyCreateInfo::toJson() const {
    Json j = Json::object();
    j["socialCreditCode"] = text(socialCreditCode);
    j["companyName"] = text(companyName);
    j["nickName"] = text(nickName);
    j["corporateName"] = text(corporateName);
    j["corporatePhone"] = text(corporatePhone);
    j["corporateIdCard"] = text(corporateIdCard);
    j["corporateSex"] = text(corporateSex);
    j["corporateAddress"] = text(corporateAddress);
    j["corporateBirthday"] = text(corporateBirthday);
    j["corporateIdCardExpireDate"] = text(corporateIdCardExpireDate);
    // Worked out from the form's state at the time of writing, as businessType is below, so the
    // choices must be final before toJson is called.
    j["adminType"] = text(adminType());
    j["adminName"] = text(adminName);
    j["adminPhone"] = text(adminPhone);
    j["adminIdCard"] = text(adminIdCard);
    j["adminIdCardExpireDate"] = text(adminIdCardExpireDate);
    j["adminSex"] = text(adminSex);
    j["adminAddress"] = text(adminAddress);
    j["adminBirthday"] = text(adminBirthday);
    j["businessType"] = text(businessType());
    j["address"] = text(address);
    j["serviceAreas"] = text(serviceAreas);
    j["serviceAreasName"] = text(serviceAreasName);
    j["reSubmit"] = reSubmit;
    // Fixed for every submission: a limit found in an earlier request is not copied into the form
    // and has no effect here.
    j["personLimit"] = -1;
    Json annexes = Json::array();
    for (const CommonAnnex& a : todoCompanyAnnexList) annexes.push_back(a.toJson());
    j["todoCompanyAnnexList"] = std::move(annexes);
    return j;
}

CompanyCreateInfo CompanyCreateInfo::fromCompanyReviewInfo(const CompanyReviewInfoDetail& d) {
    CompanyCreateInfo c;
    // The form's fields cannot be absent, so none becomes empty text; from here on the two can no
    // longer be told apart.
    const auto v = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    c.socialCreditCode = v(d.socialCreditCode);
    c.companyName = v(d.companyName);
    c.nickName = v(d.nickName);
    c.corporateName = v(d.corporateName);
    c.corporatePhone = v(d.corporatePhone);
    c.corporateIdCard = v(d.corporateIdCard);
    c.corporateIdCardExpireDate = v(d.corporateIdCardExpireDate);
    // No sex, address or birthday is filled in for either person, since the request's reader takes
    // none. Those fields keep their defaults until the form is completed.
    c.adminName = v(d.adminName);
    c.adminPhone = v(d.adminPhone);
    c.adminIdCard = v(d.adminIdCard);
    c.adminIdCardExpireDate = v(d.adminIdCardExpireDate);
    c.address = v(d.address);
    c.serviceAreas = v(d.serviceAreas);
    c.serviceAreasName = v(d.serviceAreasName);
    // Copied whole, so each attachment keeps its own id, file id and type, and annexOf works on
    // the new form at once.
    c.todoCompanyAnnexList = d.todoCompanyAnnexList;
    // "1", any other code and none all leave the creator unselected.
    c.selectedCurrentCreator = d.adminType == QStringLiteral("2");
    // Another business type leaves companyType at its default, so that type is not carried into
    // the new submission.
    if (d.businessType == QStringLiteral("4.2")) c.companyType = CompanyType::peopleMediation;
    c.reSubmit = true;
    // Remembers which request the form came from, or is empty if that had no id. The form's toJson
    // does not write it, so a caller that needs it must read it from the form.
    c.sourceId = v(d.id);
    return c;
}

std::optional<CommonAnnex> CompanyCreateInfo::annexOf(AnnexType type) const {
    // The first attachment of the type wins if there are several. One without a type matches
    // nothing, as an empty optional is unequal to any value. The result is a copy, so changing it
    // does not alter the list.
    for (const CommonAnnex& a : todoCompanyAnnexList)
        if (a.annexType == type) return a;
    return std::nullopt;
}

BusinessLicenseInfo BusinessLicenseInfo::fromJson(const Json& json) {
    RecordReaders::requireObject(json, "licence reading");
    // Filled by position, so the struct's members must stay in this order: registration code,
    // seller's full name, legal person.
    return {optString(json, "registCode"), optString(json, "sellerFullName"),
            optString(json, "legalPerson")};
}
