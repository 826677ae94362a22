/*
 * Answers one read-only lookup: the case id is taken from the query string and parsed strictly,
 * the case must be visible to the caller, and its payees are then returned as id and name.
 */
#include "core/database.h"
#include "routes/case_scope.h"
#include "routes/route_families.h"

// Who may receive a case's repayments: the payees its creditor names.
namespace {

const QString kBase = QStringLiteral("/api/order-service/contract");

qint64 caseIdQuery(const Call& call) {
    const auto id = strictId(call.requireQuery(QStringLiteral("caseId")));
    if (!id) refuseParam(QStringLiteral("caseId格式不正确"));
    return *id;
}

// ?caseId=: [{id, companyName}], the creditor itself first.
Reply findContractById(Call& call) {
    const qint64 caseId = caseIdQuery(call);
    // Has to come before payeesOf, which receives just the database and the case id and so cannot
    // tell who is asking.
    caseScope::requireVisible(call, caseId);
    Json list = Json::array();
    for (const Row& p : caseScope::payeesOf(*call.ctx.db, caseId)) {
        Json j;
        j["id"] = text(p.value(QStringLiteral("id")));
        j["companyName"] = text(p.value(QStringLiteral("company_name")));
        list.push_back(std::move(j));
    }
    return Reply::ok(list);
}

}  // namespace

void registerContractRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/findContractById"), findContractById);
}
