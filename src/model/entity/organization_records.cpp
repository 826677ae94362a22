/*
 * Reads and writes the records around an organisation: its list entries, its members, and the
 * requests to create or join one. Each fromJson starts with requireObject and then reads key by
 * key; a key read with requireString must be there, the others may be absent. Review states are
 * kept as the server's codes, and a CompanyReviewInfo turns its code into a CompanyReviewStatus
 * when asked; label and buttonType turn that into what is shown. An AddressListItem ties the parts
 * together, holding the members, the company and the role, which it copies into its members.
 */
#include "model/entity/organization_records.h"

#include <QVariant>

#include "model/entity/record_readers.h"

using JsonText::optString;
using JsonText::orNull;
using JsonText::requireString;
using JsonText::toStd;

namespace CompanyReviewStatusNs {

// An absent code and an unknown one both give nothing, which label and buttonType then show as
// under review. The codes are not consecutive: 3 is followed by 8.
std::optional<CompanyReviewStatus> fromCode(const std::optional<QString>& code) {
    if (!code) return std::nullopt;
    if (*code == u"0") return CompanyReviewStatus::underReview;
    if (*code == u"1") return CompanyReviewStatus::passed;
    if (*code == u"2") return CompanyReviewStatus::rejected;
    if (*code == u"3") return CompanyReviewStatus::cancelled;
    if (*code == u"8") return CompanyReviewStatus::revoked;
    return std::nullopt;
}

// The inverse of fromCode, so the two lists must change together. The empty return at the end
// serves values outside the enum.
QString code(CompanyReviewStatus status) {
    switch (status) {
        case CompanyReviewStatus::underReview:
            return QStringLiteral("0");
        case CompanyReviewStatus::passed:
            return QStringLiteral("1");
        case CompanyReviewStatus::rejected:
            return QStringLiteral("2");
        case CompanyReviewStatus::cancelled:
            return QStringLiteral("3");
        case CompanyReviewStatus::revoked:
            return QStringLiteral("8");
    }
    return {};
}

QString label(std::optional<CompanyReviewStatus> status) {
    switch (status.value_or(CompanyReviewStatus::underReview)) {
        case CompanyReviewStatus::underReview:
            return QStringLiteral("审核中");
        case CompanyReviewStatus::passed:
            return QStringLiteral("审核通过");
        case CompanyReviewStatus::rejected:
            return QStringLiteral("审核不通过");
        // Cancelled and revoked share one text, so the label does not tell them apart.
        case CompanyReviewStatus::cancelled:
        case CompanyReviewStatus::revoked:
            return QStringLiteral("已取消");
    }
    return {};
}

// The caller gets a bare number, so the order in the local enum matters: rejected gives 1, passed
// 2, and under review or no status 3.
int buttonType(std::optional<CompanyReviewStatus> status) {
    // ThemeModel::StatusButtonType's values; records do not include the view models.
    enum { Cancel, Fail, Success, Warning, None };
    switch (status.value_or(CompanyReviewStatus::underReview)) {
        case CompanyReviewStatus::underReview:
            return Warning;
        case CompanyReviewStatus::passed:
            return Success;
        case CompanyReviewStatus::rejected:
            return Fail;
        case CompanyReviewStatus::cancelled:
        case CompanyReviewStatus::revoked:
            return Cancel;
    }
    return None;
}

}  // namespace CompanyReviewStatusNs

using RecordReaders::readList;
using RecordReaders::requireObject;

OrganizationItem OrganizationItem::fromJson(const Json& json) {
    requireObject(json, "organisation");
    OrganizationItem o;
    // The id is the one field an entry cannot do without: its absence throws, while the two others
    // may be missing.
    o.id = requireString(json, "id");
    o.companyName = optString(json, "companyName");
    o.businessType = optString(json, "businessType");
    return o;
}

// Takes the list out of a page object. A page of another type or without "content" gives an empty
// list rather than an error.
QList<OrganizationItem> OrganizationItem::listFromPage(const Json& data) {
    if (!data.is_object()) return {};
    const auto it = data.find("content");
    return it == data.end() ? QList<OrganizationItem>() : readList<OrganizationItem>(*it);
}

Json OrganizationItem::toJson() const {
    return Json{{"id", toStd(id)},
                {"companyName", orNull(companyName)},
                {"businessType", orNull(businessType)}};
}

CompanyReviewInfo CompanyReviewInfo::fromJson(const Json& json) {
    requireObject(json, "request");
    CompanyReviewInfo r;
    r.createId = optString(json, "createId");
    r.joinId = optString(json, "joinId");
    r.companyName = optString(json, "companyName");
    r.status = optString(json, "status");
    r.approveStatus = optString(json, "approveStatus");
    return r;
}

QList<CompanyReviewInfo> CompanyReviewInfo::listFromJson(const Json& json) {
    return readList<CompanyReviewInfo>(json);
}

Json CompanyReviewInfo::toJson() const {
    Json j = Json::object();
    // The two ids are left out when absent, unlike the fields below, which are written as null.
    if (createId) j["createId"] = toStd(*createId);
    if (joinId) j["joinId"] = toStd(*joinId);
    j["companyName"] = orNull(companyName);
    j["status"] = orNull(status);
    j["approveStatus"] = orNull(approveStatus);
    return j;
}

// The presence of createId decides which field holds the state: status with it, approveStatus
// without. With createId set, status "1" and approveStatus "0", the result is passed.
std::optional<CompanyReviewStatus> CompanyReviewInfo::reviewStatus() const {
    return CompanyReviewStatusNs::fromCode(createId ? status : approveStatus);
}

QString CompanyReviewInfo::kindText() const {
    return isCreation() ? QStringLiteral("创建机构") : QStringLiteral("加入机构");
}

Emp Emp::fromJson(const Json& json) {
    requireObject(json, "member");
    Emp e;
    e.employeeName = requireString(json, "employeeName");
    e.id = requireString(json, "id");
    e.role = requireString(json, "role");
    e.mobile = requireString(json, "mobile");
    e.status = optString(json, "status");
    e.headImgUrl = optString(json, "headImgUrl");
    e.isHideMobile = optString(json, "isHideMobile");
    e.ecId = requireString(json, "ecId");
    e.orderReceivingStatus = optString(json, "orderReceivingStatus").value_or(QStringLiteral("1"));
    // An empty optional equals no text, so an absent flag reads as false.
    e.isQualificationCertification = optString(json, "isQualificationCertification") == u"1";
    e.isRealNameAuthentication = optString(json, "isRealNameAuthentication") == u"1";
    e.description = optString(json, "description").value_or(QString());
    return e;
}

// The two flags go out as the texts "1" and "0", the form fromJson compares with. viewerRole is
// not written; AddressListItem::fromJson sets it again from the entry's role.
Json Emp::toJson() const {
    return Json{{"employeeName", toStd(employeeName)},
                {"id", toStd(id)},
                {"role", toStd(role)},
                {"mobile", toStd(mobile)},
                {"status", orNull(status)},
                {"headImgUrl", orNull(headImgUrl)},
                {"isHideMobile", orNull(isHideMobile)},
                {"ecId", toStd(ecId)},
                {"orderReceivingStatus", toStd(orderReceivingStatus)},
                {"isQualificationCertification", isQualificationCertification ? "1" : "0"},
                {"isRealNameAuthentication", isRealNameAuthentication ? "1" : "0"}};
}

// Replaces four digits with stars when hidesMobile says so. The search starts at index 3, which
// keeps at least three leading characters: "13812345678" becomes "138****5678", and "010-12345678"
// becomes "010-****5678" because the dash moves the run on by one.
QString Emp::shownMobile() const {
    // A number the platform masked already is shown as it came, not masked twice.
    if (!hidesMobile() || mobile.contains(u'*')) return mobile;
    // The first run of four digits starting at the fourth character or later.
    for (qsizetype start = 3; start + 4 <= mobile.size(); ++start) {
        bool digits = true;
        for (qsizetype i = start; i < start + 4 && digits; ++i)
            digits = mobile.at(i) >= u'0' && mobile.at(i) <= u'9';
        if (digits) return mobile.left(start) + QStringLiteral("****") + mobile.mid(start + 4);
    }
    // Reached when no run of four digits is found, as in "123456", which is too short for one
    // after its third character; the number is returned unchanged.
    return mobile;
}

QString Emp::roleTag() const {
    return JobRole::labelOfCode(role);
}

AddressListItem AddressListItem::fromJson(const Json& json) {
    requireObject(json, "organisation entry");
    AddressListItem a;
    a.companyId = optString(json, "companyId").value_or(QString());
    a.businessType = optString(json, "businessType");
    a.role = optString(json, "role").value_or(QString());
    a.status = optString(json, "status");
    const auto emps = json.find("empList");
    if (emps != json.end()) a.empList = readList<Emp>(*emps);
    // Needs both the role and the members read above: run earlier, it would copy an empty role or
    // find no members.
    for (Emp& e : a.empList) e.viewerRole = a.role;
    const auto company = json.find("company");
    // A company that is null or not an object leaves the member unset, and toJson writes it as
    // null.
    if (company != json.end() && company->is_object()) a.company = Company::fromJson(*company);
    a.totalNewEmployee = JsonText::count(json, "totalNewEmployee");
    return a;
}

QList<AddressListItem> AddressListItem::listFromJson(const Json& json) {
    return readList<AddressListItem>(json);
}

// Each member is copied into a QVariant, so a list handed out earlier does not follow later
// changes to empList.
QVariantList AddressListItem::memberList() const {
    QVariantList out;
    out.reserve(empList.size());
    for (const Emp& e : empList) out.append(QVariant::fromValue(e));
    return out;
}

Json AddressListItem::toJson() const {
    Json members = Json::array();
    for (const Emp& e : empList) members.push_back(e.toJson());
    return Json{{"companyId", toStd(companyId)},
                {"businessType", orNull(businessType)},
                {"role", toStd(role)},
                {"status", orNull(status)},
                {"empList", std::move(members)},
                {"company", company ? company->toJson() : Json()},
                {"totalNewEmployee", totalNewEmployee}};
}

CompanyJoinReviewInfoDetail CompanyJoinReviewInfoDetail::fromJson(const Json& json) {
    requireObject(json, "join request");
    // No field is required, so an object without these keys gives an empty detail. approveStatus
    // stays the raw code.
    CompanyJoinReviewInfoDetail d;
    d.companyId = optString(json, "companyId");
    d.createTime = optString(json, "createTime");
    d.approveStatus = optString(json, "approveStatus");
    d.approvalTime = optString(json, "approvalTime");
    d.cancelTime = optString(json, "cancelTime");
    d.approveRemark = optString(json, "approveRemark");
    return d;
}

// No field is required here, not even the id, which toJson writes as null when it is absent.
EmpApplyItem EmpApplyItem::fromJson(const Json& json) {
    requireObject(json, "pending request");
    EmpApplyItem e;
    e.id = optString(json, "id");
    e.employeeId = optString(json, "employeeId");
    e.employeeName = optString(json, "employeeName");
    e.mobile = optString(json, "mobile");
    e.headImg = optString(json, "headImg");
    return e;
}

QList<EmpApplyItem> EmpApplyItem::listFromJson(const Json& json) {
    return readList<EmpApplyItem>(json);
}

Json EmpApplyItem::toJson() const {
    return Json{{"id", orNull(id)},
                {"employeeId", orNull(employeeId)},
                {"employeeName", orNull(employeeName)},
                {"mobile", orNull(mobile)},
                {"headImg", orNull(headImg)}};
}
