/*
 * Carries a mediation order through its life on the server: listing, receiving, handing back or
 * reassigning, editing, submitting an update and following its review. Static builders make the
 * bodies for lists and receiving, and the other methods build theirs in place. Calls that change
 * an order mostly drop the answer and report Done, so callers must reload to see the new state.
 * externalMediateUpdate differs, as it returns the created review's id.
 */
#include "net/service/mediate_service.h"

#include <QUrl>
#include <QUrlQuery>

#include "net/api/base_http.h"

namespace {
// Used by the calls on the order itself. Review details and payees live under other paths, which
// are written out in full.
const QString kBase = QStringLiteral("/order-service/personMediate/");

// Keeps optional fields in the body as null when they have no value, so the set of keys is the
// same whichever filters are filled in.
Json text(const std::optional<QString>& value) {
    return JsonText::orNull(value);
}

// Wraps the filter of the two order lists. searchExample comes by value so that callers can move
// theirs in without a copy. The review list does not use it, as its page size is 20 and not 100.
Json pageBody(int pageNumber, Json searchExample) {
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = MediateService::kPageSize;
    body["searchExample"] = std::move(searchExample);
    return body;
}

// Shared callback for map: it turns the answer's data into a Done.
Done nothing(const Json&) {
    return Done{};
}
}  // namespace

MediateService& MediateService::instance() {
    static MediateService service;
    return service;
}

MediateService::MediateService(BaseHttp* client) : m_client(client) {}

BaseHttp& MediateService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

// Filter for the ordinary list. The status and company id are plain strings and are sent even when
// empty, while the optional fields become null.
Json MediateService::listBody(int pageNumber, const QString& statusCode, const Company& company,
                              const CaseSearchCondition& condition) {
    Json search = Json::object();
    search["status"] = JsonText::toStd(statusCode);
    search["lawyerCoId"] = JsonText::toStd(company.id);
    search["applierNameStr"] = text(condition.mediatorName);
    search["debtorNameStr"] = text(condition.debtorName);
    search["assetPkgName"] = text(condition.assetPkgName);
    // The area is derived by countyAddress() from the condition, not read from a single field.
    search["areaNameStr"] = text(condition.countyAddress());
    search["role"] = text(company.role);
    return pageBody(pageNumber, std::move(search));
}

// Reclaimed orders have a list of their own, so no status is sent. The mediator name and asset
// package name in the condition are ignored here.
Json MediateService::reclaimedBody(int pageNumber, const Company& company,
                                   const CaseSearchCondition& condition) {
    Json search = Json::object();
    search["lawyerCoId"] = JsonText::toStd(company.id);
    search["debtorNameStr"] = text(condition.debtorName);
    // The filter panel offers the area on this list too, so it is sent here as well.
    search["areaNameStr"] = text(condition.countyAddress());
    search["role"] = text(company.role);
    return pageBody(pageNumber, std::move(search));
}

// One order to receive, on behalf of the given company. The single and the batch call share it, so
// a field added here reaches both.
Json MediateService::receiveBody(const QString& id, const Company& company) {
    Json body = Json::object();
    body["id"] = JsonText::toStd(id);
    body["lawyerCoId"] = JsonText::toStd(company.id);
    body["lawyerCoName"] = text(company.companyName);
    body["role"] = text(company.role);
    return body;
}

Future<ExternalMediationResponse> MediateService::getExternalMediationList(
    int pageNumber, const QString& statusCode, const Company& company,
    const CaseSearchCondition& condition) {
    return client().postAs(kBase + QStringLiteral("findPageApp"),
                           listBody(pageNumber, statusCode, company, condition),
                           [](Json&& data) { return ExternalMediationResponse::fromJson(data); });
}

Future<ExternalMediationResponse> MediateService::getMediationReclaimedList(
    int pageNumber, const Company& company, const CaseSearchCondition& condition) {
    return client().postAs(kBase + QStringLiteral("pagedQueryRecycledApp"),
                           reclaimedBody(pageNumber, company, condition),
                           [](Json&& data) { return ExternalMediationResponse::fromJson(data); });
}

Future<Done> MediateService::externalMediateReceiving(const QString& id, const Company& company) {
    return client().post(kBase + QStringLiteral("receive"), receiveBody(id, company)).map(nothing);
}

// Posts one complete receiveBody for each id, all for the same company: ids "11" and "12" give an
// array of two objects that differ only in "id". An empty list still sends a request, with an
// empty array, so callers should check the selection first.
Future<Done> MediateService::externalMediateBatchReceiving(const QStringList& ids,
                                                           const Company& company) {
    Json body = Json::array();
    for (const QString& id : ids) body.push_back(receiveBody(id, company));
    return client().post(kBase + QStringLiteral("batch/receive"), std::move(body)).map(nothing);
}

Future<Done> MediateService::giveUpExternalMediation(const QStringList& caseIds) {
    // The body is a bare array of id strings, such as ["11", "12"], with no object around it and
    // no company. As in the batch call, an empty list is still posted.
    Json body = Json::array();
    for (const QString& id : caseIds) body.push_back(JsonText::toStd(id));
    return client().post(kBase + QStringLiteral("chargeback"), std::move(body)).map(nothing);
}

// Moves all the given cases to one mediator in a single request. The name is sent beside the id,
// so both must come from the same person's record.
Future<Done> MediateService::distributionCase(const QStringList& caseIds, const QString& mediatorId,
                                              const QString& mediatorName) {
    Json ids = Json::array();
    for (const QString& id : caseIds) ids.push_back(JsonText::toStd(id));
    Json body = Json::object();
    body["caseIds"] = std::move(ids);
    body["mediatorId"] = JsonText::toStd(mediatorId);
    body["mediatorName"] = JsonText::toStd(mediatorName);
    return client().post(kBase + QStringLiteral("reassignment"), std::move(body)).map(nothing);
}

Future<ExternalMediationInfo> MediateService::getExternalMediationDetail(const QString& caseId,
                                                                         const QString& lawyerId,
                                                                         const QString& role) {
    QUrlQuery query;
    // The key is "lawyerId" here but "lawyerCoId" in the history call below; the two must not be
    // swapped.
    query.addQueryItem(QStringLiteral("lawyerId"), lawyerId);
    query.addQueryItem(QStringLiteral("role"), role);
    return client().getAs(ApiPath(kBase + QStringLiteral("findByCaseId/%1"), {caseId}), query,
                          [](Json&& data) { return ExternalMediationInfo::fromJson(data); });
}

// Parses the answer in the order the server sends it; nothing is sorted here.
Future<QList<CaseReviewInfo>> MediateService::getExternalMediationUpdateHistories(
    const QString& caseId, const QString& lawyerCoId) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lawyerCoId"), lawyerCoId);
    return client().getAs(ApiPath(kBase + QStringLiteral("findRecordByCaseId/%1"), {caseId}), query,
                          [](Json&& data) { return CaseReviewInfo::listFromJson(data); });
}

Future<Done> MediateService::externalMediateUpdateRemark(const std::optional<QString>& recordId,
                                                         const QString& content,
                                                         const QString& caseId,
                                                         const QString& caseNo,
                                                         const Company& company) {
    Json body = Json::object();
    // With no record yet the id goes out as null, and the server is left to tell a first remark
    // from an edit by that.
    body["id"] = text(recordId);
    body["content"] = JsonText::toStd(content);
    body["caseId"] = JsonText::toStd(caseId);
    body["caseNo"] = JsonText::toStd(caseNo);
    // The company fields are named mediatorCoId and mediatorCoName in this request, while the
    // receiving body sends the same values as lawyerCoId and lawyerCoName.
    body["mediatorCoId"] = JsonText::toStd(company.id);
    body["mediatorCoName"] = text(company.companyName);
    return client().post(kBase + QStringLiteral("mediateContent"), std::move(body)).map(nothing);
}

Future<QList<CaseReviewItemData>> MediateService::getExternalMediationReviewList(
    int pageNumber, const QString& lawyerCoId, const std::optional<QString>& reviewStatus,
    const QString& debtorName) {
    Json search = Json::object();
    search["lawyerCoId"] = JsonText::toStd(lawyerCoId);
    // No status sends null, whereas an empty debtor name is sent as an empty string, because only
    // the status is optional.
    search["reviewStatus"] = text(reviewStatus);
    search["debtorName"] = JsonText::toStd(debtorName);
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = kReviewPageSize;
    body["searchExample"] = std::move(search);
    return client().postAs(
        kBase + QStringLiteral("review/findPage"), std::move(body), [](Json&& data) {
            QList<CaseReviewItemData> out;
            // find is called only on an object. For other data rows is just a placeholder, and the
            // next line returns an empty list before it is read.
            const auto rows = data.is_object() ? data.find("content") : data.end();
            if (!data.is_object() || rows == data.end() || !rows->is_array()) return out;
            for (const Json& row : *rows) out.append(CaseReviewItemData::fromJson(row));
            return out;
        });
}

// Fetches the review counts for the company and role. It takes no debtor name, so the counts do
// not follow the search text of the review list.
Future<QList<CaseReviewCountInfo>> MediateService::getExternalMediationReviewCondition(
    const Company& company) {
    Json body = Json::object();
    body["lawyerCoId"] = JsonText::toStd(company.id);
    body["role"] = text(company.role);
    return client().postAs(kBase + QStringLiteral("findReviewCondition"), std::move(body),
                           [](Json&& data) { return CaseReviewCountInfo::listFromJson(data); });
}

// Takes the id of a review and not of a case, like the id that externalMediateUpdate returns.
Future<CaseReviewInfo> MediateService::getCaseReviewDetail(const QString& id) {
    return client().getAs(
        ApiPath(QStringLiteral("/order-service/caseReviewRecord/findById/%1"), {id}), {},
        [](Json&& data) { return CaseReviewInfo::fromJson(data); });
}

// The review's id goes into the path, and the case with its stage into the body. A missing stage
// is sent as null.
Future<Done> MediateService::externalMediateCancelReview(const QString& id, const QString& caseId,
                                                         const std::optional<QString>& caseStage) {
    Json body = Json::object();
    body["caseId"] = JsonText::toStd(caseId);
    body["caseStage"] = text(caseStage);
    return client()
        .put(ApiPath(kBase + QStringLiteral("cancelSubmit/%1"), {id}), std::move(body))
        .map(nothing);
}

Future<RepaymentAgreementInfo> MediateService::getReachAgreementInfo(const QString& caseId) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("caseId"), caseId);
    return client().getAs(kBase + QStringLiteral("getReachAnAgreement"), query,
                          [](Json&& data) { return RepaymentAgreementInfo::fromJson(data); });
}

// Looks the payees up through the contract service path, by case id and not by contract id.
Future<QList<CompanySimpleInfo>> MediateService::getExternalMediatePayeeList(
    const QString& caseId) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("caseId"), caseId);
    return client().getAs(QStringLiteral("/order-service/contract/findContractById"), query,
                          [](Json&& data) { return CompanySimpleInfo::listFromJson(data); });
}

// Posts the body exactly as the caller built it, without adding or checking fields, so the form
// has to supply all of them.
Future<std::optional<QString>> MediateService::externalMediateUpdate(Json body) {
    return client()
        .post(kBase + QStringLiteral("submit"), std::move(body))
        .map([](const Json& data) -> std::optional<QString> {
            // The id may come as text or as a number, and both end up as the same string: "42" and
            // 42 each give "42". Text is taken by value because dump() would put quotes around it.
            if (data.is_string()) return JsonText::fromStd(data.get<std::string>());
            if (data.is_number()) return QString::fromStdString(data.dump());
            // The submission has still succeeded here, so callers must not treat a missing id as a
            // failure.
            return std::nullopt;
        });
}
