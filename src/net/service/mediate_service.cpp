#include "net/service/mediate_service.h"

#include "net/api/base_http.h"

namespace {
const QString kBase = QStringLiteral("/order-service/personMediate/");

Json text(const std::optional<QString>& value) {
    return JsonText::orNull(value);
}

Json pageBody(int pageNumber, Json searchExample) {
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = MediateService::kPageSize;
    body["searchExample"] = std::move(searchExample);
    return body;
}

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

Json MediateService::listBody(int pageNumber, const QString& statusCode, const Company& company,
                              const CaseSearchCondition& condition) {
    Json search = Json::object();
    search["status"] = JsonText::toStd(statusCode);
    search["lawyerCoId"] = JsonText::toStd(company.id);
    search["applierNameStr"] = text(condition.mediatorName);
    search["debtorNameStr"] = text(condition.debtorName);
    search["assetPkgName"] = text(condition.assetPkgName);
    search["areaNameStr"] = text(condition.countyAddress());
    search["role"] = text(company.role);
    return pageBody(pageNumber, std::move(search));
}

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

Future<Done> MediateService::externalMediateBatchReceiving(const QStringList& ids,
                                                           const Company& company) {
    Json body = Json::array();
    for (const QString& id : ids) body.push_back(receiveBody(id, company));
    return client().post(kBase + QStringLiteral("batch/receive"), std::move(body)).map(nothing);
}

Future<Done> MediateService::giveUpExternalMediation(const QStringList& caseIds) {
    Json body = Json::array();
    for (const QString& id : caseIds) body.push_back(JsonText::toStd(id));
    return client().post(kBase + QStringLiteral("chargeback"), std::move(body)).map(nothing);
}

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
