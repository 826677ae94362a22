/*
 * Submits, lists and cancels withdrawal applications and fetches the organisations' bill ranking.
 * The calls share one base path and the client chosen by client(). Lists are parsed into entities,
 * while applying and cancelling report only Done, so the caller reloads the list to see their
 * effect.
 */
#include "net/service/withdrawal_apply_service.h"

#include "net/api/base_http.h"

using JsonText::toStd;

namespace {
// Ends in a slash, so method names are appended without one. It is built during static
// initialisation, so no other file's static initialiser may call this service.
const QString kBase = QStringLiteral("/order-service/withdrawalApply/");
Done nothing(const Json&) {
    return Done{};
}
}  // namespace

WithdrawalApplyService& WithdrawalApplyService::instance() {
    static WithdrawalApplyService service;
    return service;
}

WithdrawalApplyService::WithdrawalApplyService(BaseHttp* client) : m_client(client) {}

BaseHttp& WithdrawalApplyService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Json WithdrawalApplyService::applyBody(const QString& bankCardId, const QStringList& billIds,
                                       const std::optional<Company>& company) {
    // Starting from an explicit array makes an empty billIds go out as [] and not null. Order and
    // duplicates are kept.
    Json ids = Json::array();
    for (const auto& id : billIds) ids.push_back(toStd(id));
    Json j = Json::object();
    j["bankCardId"] = toStd(bankCardId);
    j["billIds"] = std::move(ids);
    j["invoice"] = nullptr;
    j["invoiceName"] = "";
    j["invoiceType"] = "4";
    // Without a company both keys are still sent, as null. For bills "7" and "9" the body then
    // holds "billIds": ["7", "9"] and "companyId": null.
    j["companyId"] = company ? Json(toStd(company->id)) : Json(nullptr);
    j["companyName"] = company ? JsonText::orNull(company->companyName) : Json(nullptr);
    return j;
}

Future<Done> WithdrawalApplyService::peopleMediateApply(const QString& bankCardId,
                                                        const QStringList& billIds,
                                                        const std::optional<Company>& company) {
    return client()
        .post(kBase + QStringLiteral("peopleMediateApply"), applyBody(bankCardId, billIds, company))
        .map(nothing);
}

Future<QList<WithdrawalBillInfo>> WithdrawalApplyService::getLawyerFindPage(
    const QString& applierId, int pageNum) {
    Json body = Json::object();
    body["pageNumber"] = pageNum;
    // The page size is fixed, so callers move through the list by pageNum alone.
    body["pageSize"] = 20;
    body["searchExample"] =
        Json{{"disposalMode", "3.2"}, {"status", "0"}, {"applierId", toStd(applierId)}};
    return client().postAs(kBase + QStringLiteral("lawyerFindPage"), std::move(body),
                           [](Json&& data) { return WithdrawalBillInfo::listFromPage(data); });
}

// Takes the id of an application, not of one of its bills.
Future<Done> WithdrawalApplyService::cancelCashOut(const QString& id) {
    return client().get(ApiPath(kBase + QStringLiteral("cancelApply/%1"), {id})).map(nothing);
}

Future<QList<OrganBillRankInfo>> WithdrawalApplyService::getOrganBillRank() {
    return client().getAs(kBase + QStringLiteral("getCompanyBill"), {},
                          [](Json&& data) { return OrganBillRankInfo::listFromJson(data); });
}
