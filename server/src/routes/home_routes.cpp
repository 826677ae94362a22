/*
 * Answers one GET with the caller's dashboard for an organisation: order counts and money totals
 * grouped by status, then two allowance sums for the caller alone. The membership check runs
 * first, and the organisation id it returns feeds every query. Figures are computed afresh on each
 * request and nothing is written.
 */
#include "core/clock.h"
#include "core/database.h"
#include "core/records.h"
#include "routes/case_scope.h"
#include "routes/route_families.h"

// The home dashboard's figures for one organisation. Counts and amounts come from the orders the
// caller's case lists show (caseScope::mayView), so a figure and its list never disagree.
namespace {

const QString kBase = QStringLiteral("/api/order-service/caseInfoI");

Reply mediationHome(Call& call) {
    const CompanyAccess org = membership::requireMember(call, call.args.at(0), "companyId");
    auto& db = *call.ctx.db;
    const qint64 me = call.me().id;
    // The first bound flag is 1 for an administrator, which lets every order of the organisation
    // through. For others it is 0, leaving orders in status 0 plus those they mediate. A status
    // without orders yields no row.
    const auto rows = db.all(
        QStringLiteral("SELECT o.status, COUNT(*) AS n, SUM(c.delegation_cents) AS delegated, "
                       "SUM(c.total_pay_cents) AS paid FROM mediate_orders o "
                       "JOIN cases c ON c.id = o.case_id WHERE o.company_id = ? "
                       "AND (? OR o.status = '0' OR o.mediator_id = ?) GROUP BY o.status"),
        {org.companyId, org.isAdmin() ? 1 : 0, me});
    // Zeroed up front because a status missing from the result must still be reported as 0.
    qint64 byStatus[4] = {};
    qint64 delegated = 0;
    qint64 paid = 0;
    for (const Row& r : rows) {
        const int status = r.value(QStringLiteral("status")).toInt();
        if (status < 0 || status > 3) continue;
        byStatus[status] = r.value(QStringLiteral("n")).toLongLong();
        // An offered case is nobody's yet: only accepted ones carry amounts.
        if (status == 0) continue;
        delegated += r.value(QStringLiteral("delegated")).toLongLong();
        paid += r.value(QStringLiteral("paid")).toLongLong();
    }
    // With 5 orders in status 0 and 3, 2 and 1 in statuses 1 to 3, accepted is 6 and totalCaseNum
    // is 11.
    const qint64 accepted = byStatus[1] + byStatus[2] + byStatus[3];

    // Allowances are the caller's own earnings, whatever their role.
    const qint64 received =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(c.subsidies_received_cents), 0) "
                                 "FROM mediate_orders o JOIN cases c ON c.id = o.case_id "
                                 "WHERE o.company_id = ? AND o.mediator_id = ?"),
                  {org.companyId, me})
            .toLongLong();
    // Year and two-digit month, matched as text against the month column, so both must keep the
    // same format. With no row for the month, COALESCE gives 0.
    const QString month = call.ctx.clock->now().toString(QStringLiteral("yyyy-MM"));
    const qint64 thisMonth =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(amount_cents), 0) FROM allowance_months "
                                 "WHERE company_id = ? AND user_id = ? AND month = ?"),
                  {org.companyId, me, month})
            .toLongLong();

    Json j;
    j["mediationCaseNum"] = accepted;
    j["totalCaseNum"] = accepted + byStatus[0];
    // Sums stay whole cents up to this point and are converted once, when the answer is built.
    j["mediationAmount"] = records::yuan(delegated);
    j["repaymentAmount"] = records::yuan(paid);
    j["allowance"] = records::yuan(thisMonth);
    j["totalAllowance"] = records::yuan(received);
    j["mediation"] = byStatus[1];
    j["complete"] = byStatus[2];
    j["recycle"] = byStatus[3];
    return Reply::ok(j);
}

}  // namespace

void registerHomeRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getPeopleMediationHome/{companyId}"),
           mediationHome);
}
