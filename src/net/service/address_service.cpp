/*
 * Wraps the platform's endpoints for organisations, membership and areas in typed calls. A call
 * picks its path, puts its values in the path, the query or a JSON body, and converts the JSON
 * data of the answer into model objects or into Done when nothing in it matters. The object itself
 * holds no more than an optional client pointer and caches no answers, so calls do not depend on
 * one another's order. Where parameters go and how odd answers are read differ between endpoints,
 * so the pattern of one method cannot be assumed for the next.
 */
#include "net/service/address_service.h"

#include <QUrlQuery>

#include "config/build_config.h"
#include "net/api/base_http.h"
#include "net/api/json_transform_util.h"

AddressService& AddressService::instance() {
    // Built on first use without a client of its own, so the shared service goes through
    // ApiClient::instance().
    static AddressService service;
    return service;
}

AddressService::AddressService(BaseHttp* client) : m_client(client) {}

// The shared client is looked up at call time, not in the constructor, so creating a service does
// not create the client. A client passed in is borrowed: the service never deletes it, and it must
// outlive the service's calls.
BaseHttp& AddressService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Future<QList<Company>> AddressService::getMyCompanyData() {
    return client().getAs(QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg"),
                          {}, [](Json&& data) { return Company::listFromJson(data); });
}

Future<QList<UserInfo>> AddressService::getAllPersonByCompanyId(const QString& companyId) {
    // The id is passed as a value and not joined to the text, so an id such as "a/b" stays one
    // segment of the path.
    return client().getAs(
        ApiPath(QStringLiteral("/user-service/employeeI/findByCompanyId/%1"), {companyId}), {},
        [](Json&& data) {
            QList<UserInfo> out;
            // Null or any other shape that is not an array gives an empty list, so the caller sees
            // an organisation without members and not a failure.
            if (!data.is_array()) return out;
            out.reserve(qsizetype(data.size()));
            for (const Json& item : data) out.append(UserInfo::fromJson(item));
            return out;
        });
}

Future<QList<AddressInfo>> AddressService::getAddressData() {
    return client().getAs(QStringLiteral("/user-service/area/getAreaTree"), {},
                          [](Json&& data) { return AddressInfo::listFromJson(data); });
}

Future<QList<AddressInfo>> AddressService::getSimpleAddressData() {
    // The same reader as for the full tree, so both trees have one type and differ in what the
    // platform sends.
    return client().getAs(QStringLiteral("/user-service/area/getSimpleAreaTree"), {},
                          [](Json&& data) { return AddressInfo::listFromJson(data); });
}

namespace {
const QString kUser = QStringLiteral("/user-service");

// Body for calls that are limited to nothing but the app's name; getAddressListSearchData adds its
// keyword to it.
Json appNameBody() {
    return Json{{"appName", JsonText::toStd(BuildConfig::instance().appName())}};
}

// Keeps the pairs in the order given. A repeated key is added again and does not replace the
// earlier one.
QUrlQuery queryOf(std::initializer_list<std::pair<QString, QString>> items) {
    QUrlQuery q;
    for (const auto& [key, value] : items) q.addQueryItem(key, value);
    return q;
}

// Passed to map() by calls whose answer carries nothing the caller needs; the data is dropped
// unread.
Done nothing(const Json&) {
    return Done{};
}
}  // namespace

// The page number is sent as given, with no range check, and the keyword sits one level down. For
// "abc" and page 2 the body has pageNumber 2, pageSize 20 and a searchExample whose
// companyCondition is "abc".
Json AddressService::searchBody(const QString& keyword, int pageNum) {
    Json body = Json::object();
    body["pageNumber"] = pageNum;
    body["pageSize"] = 20;
    body["searchExample"] = Json{{"appName", JsonText::toStd(BuildConfig::instance().appName())},
                                 {"companyCondition", JsonText::toStd(keyword)}};
    return body;
}

Future<QList<OrganizationItem>> AddressService::getOrganizationData(const QString& keyword,
                                                                    int pageNum) {
    // The answer goes through listFromPage, unlike the other lists here, which are not paged.
    return client().postAs(kUser + QStringLiteral("/companyI/searchInfoPageByCondition"),
                           searchBody(keyword, pageNum),
                           [](Json&& data) { return OrganizationItem::listFromPage(data); });
}

Future<Done> AddressService::applyJoinCompany(const QString& companyId) {
    return client()
        .postQuery(kUser + QStringLiteral("/todoEmployeeAppI/saveApplyInfo"),
                   queryOf({{QStringLiteral("companyId"), companyId}}))
        .map(nothing);
}

Future<QList<CompanyReviewInfo>> AddressService::getCreateRecord() {
    // No user is named in the request: the body holds the app's name alone.
    return client().postAs(kUser + QStringLiteral("/todoCompany/searchSelfAllCreateCompanyList"),
                           appNameBody(),
                           [](Json&& data) { return CompanyReviewInfo::listFromJson(data); });
}

Future<QList<CompanyReviewInfo>> AddressService::getApplyJoinRecord() {
    // Join requests share the entry type of getCreateRecord, so one list view can show either; the
    // path alone tells them apart.
    return client().postAs(
        kUser + QStringLiteral("/employeeAppI/searchSelfAllApplyEmployeeCompanyList"),
        appNameBody(), [](Json&& data) { return CompanyReviewInfo::listFromJson(data); });
}

Future<QList<AddressListItem>> AddressService::getAddressListSearchData(
    const std::optional<QString>& keyword) {
    Json body = appNameBody();
    // Without a keyword the key is still sent, with the value null. An empty keyword is sent as an
    // empty text, which is a different request.
    body["searchName"] = JsonText::orNull(keyword);
    return client().postAs(kUser + QStringLiteral("/employeeAppI/getAppEmployeeCompanyList"),
                           std::move(body),
                           [](Json&& data) { return AddressListItem::listFromJson(data); });
}

Future<CompanyJoinReviewInfoDetail> AddressService::getCompanyJoinReviewDetail(
    const QString& joinId) {
    // joinId is the id that cancelApplyJoinCompany also takes, but here it is part of the path and
    // there a query item.
    return client().getAs(ApiPath(kUser + QStringLiteral("/employeeAppI/getById/%1"), {joinId}), {},
                          [](Json&& data) { return CompanyJoinReviewInfoDetail::fromJson(data); });
}

Future<Done> AddressService::cancelApplyJoinCompany(const QString& joinId) {
    // "todoemployeeI" is lower case on the platform, unlike the other join calls.
    return client()
        .postQuery(kUser + QStringLiteral("/todoemployeeI/updateStatus"),
                   queryOf({{QStringLiteral("id"), joinId},
                            {QStringLiteral("status"), QStringLiteral("8")}}))
        .map(nothing);
}

Future<QList<EmpApplyItem>> AddressService::getNewApplyData(const QString& companyId) {
    return client().postQueryAs(kUser + QStringLiteral("/employeeAppI/getTodoEmpByComId"),
                                queryOf({{QStringLiteral("companyId"), companyId}}),
                                [](Json&& data) { return EmpApplyItem::listFromJson(data); });
}

Future<Done> AddressService::handleApply(const QString& id, const QString& approveStatus,
                                         const QString& approveRemark) {
    // The status is passed on without a check, so the caller must keep to the values listed in the
    // header. The remark is sent even when empty.
    return client()
        .postQuery(kUser + QStringLiteral("/todoEmployeeAppI/todoApproveEmployee"),
                   queryOf({{QStringLiteral("id"), id},
                            {QStringLiteral("approveStatus"), approveStatus},
                            {QStringLiteral("approveRemark"), approveRemark}}))
        .map(nothing);
}

Future<Company> AddressService::getCompanyInfo(const QString& companyId) {
    // Reads by POST with the id in the query, and gives the same type as editOrganization, so
    // either result can refresh a shown organisation.
    return client().postQueryAs(kUser + QStringLiteral("/todoCompany/searchCreateCompanyInfoById"),
                                queryOf({{QStringLiteral("companyId"), companyId}}),
                                [](Json&& data) { return Company::fromJson(data); });
}

Future<int> AddressService::getApplyNum(const QString& companyId) {
    return client().postQueryAs(kUser + QStringLiteral("/employeeAppI/countNewEmployee"),
                                queryOf({{QStringLiteral("companyId"), companyId}}),
                                [](Json&& data) { return int(JsonTransformUtil::parseInt(data)); });
}

Future<Done> AddressService::applyResign(const QString& ecId) {
    return client()
        .postQuery(kUser + QStringLiteral("/employeeAppI/leaveAndDelete"),
                   queryOf({{QStringLiteral("ecId"), ecId}}))
        .map(nothing);
}

Future<Done> AddressService::setAdmin(const QString& ecId, bool isCurrentAdmin) {
    // The call sends the state wanted, not the present one: a current administrator (true) sends
    // isAdmin "0" and loses the role, another member sends "1". Passing the wanted state as the
    // argument would reverse the effect.
    return client()
        .postQuery(kUser + QStringLiteral("/employeeAppI/setAdmin"),
                   queryOf({{QStringLiteral("ecId"), ecId},
                            {QStringLiteral("isAdmin"),
                             isCurrentAdmin ? QStringLiteral("0") : QStringLiteral("1")}}))
        .map(nothing);
}

Future<std::optional<CompanyReviewInfoDetail>> AddressService::getCompanyCreateRecordUnderReview() {
    return client().getAs(kUser + QStringLiteral("/todoCompany/getTodoCompanyByPhone"), {},
                          [](Json&& data) -> std::optional<CompanyReviewInfoDetail> {
                              // Having no pending request is an ordinary outcome, so it is told
                              // apart here, before fromJson would be given a value that is not an
                              // object.
                              if (!data.is_object()) return std::nullopt;
                              return CompanyReviewInfoDetail::fromJson(data);
                          });
}

Future<bool> AddressService::checkCompanyIsCreated(const QString& code) {
    return client()
        .get(ApiPath(kUser + QStringLiteral("/todoCompany/checkDuplicate/%1"), {code}))
        .map([](const Json& data) { return data.is_boolean() && data.get<bool>(); });
}

Future<Done> AddressService::createOrganization(const CompanyCreateInfo& info) {
    // The answer's data is dropped, so a caller that needs the new request has to fetch it, for
    // example with getCompanyCreateRecordUnderReview.
    return client()
        .post(kUser + QStringLiteral("/todoCompany/saveInfo"), info.toJson())
        .map(nothing);
}

Future<CompanyReviewInfoDetail> AddressService::getCompanyReviewDetail(const QString& createId) {
    // Gives the same type as getCompanyCreateRecordUnderReview but looks the request up by its id,
    // and does not treat a missing object as a separate case.
    return client().getAs(ApiPath(kUser + QStringLiteral("/todoCompany/findById/%1"), {createId}),
                          {}, [](Json&& data) { return CompanyReviewInfoDetail::fromJson(data); });
}

Future<Done> AddressService::cancelCreateCompany(const QString& createId) {
    return client()
        .postQuery(kUser + QStringLiteral("/todoCompany/updateStatus"),
                   queryOf({{QStringLiteral("id"), createId},
                            {QStringLiteral("status"), QStringLiteral("3")}}))
        .map(nothing);
}

// An unset value leaves its key out, while a value set to empty text is sent as "". For id "7"
// with just the nickname "N" the body is {"id":"7","nickName":"N"}.
Json AddressService::editBody(const QString& id, const CompanyEdit& edit) {
    Json body = Json::object();
    body["id"] = JsonText::toStd(id);
    if (edit.nickName) body["nickName"] = JsonText::toStd(*edit.nickName);
    // Identifiers and names are held as one pair, so a change of areas always sends both keys and
    // they cannot get out of step.
    if (edit.serviceAreas) {
        body["serviceAreas"] = JsonText::toStd(edit.serviceAreas->first);
        body["serviceAreasName"] = JsonText::toStd(edit.serviceAreas->second);
    }
    if (edit.companyDescription)
        body["companyDescription"] = JsonText::toStd(*edit.companyDescription);
    return body;
}

Future<Company> AddressService::editOrganization(const QString& id, const CompanyEdit& edit) {
    // The body comes from the static editBody, so what is sent can be checked without a client or
    // a network.
    return client().postAs(kUser + QStringLiteral("/companyI/companyEditApp"), editBody(id, edit),
                           [](Json&& data) { return Company::fromJson(data); });
}

Future<Done> AddressService::hidePhoneChange(const QString& companyId, bool hide) {
    // Unlike setAdmin, the argument is the state wanted: true sends isHideMobile "1" and hides the
    // numbers, false sends "0".
    return client()
        .postQuery(kUser + QStringLiteral("/companyI/updateIsHideMobile"),
                   queryOf({{QStringLiteral("isHideMobile"),
                             hide ? QStringLiteral("1") : QStringLiteral("0")},
                            {QStringLiteral("companyId"), companyId}}))
        .map(nothing);
}
