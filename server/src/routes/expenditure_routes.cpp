#include "core/database.h"
#include "core/records.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/order-service/expenditureBill");

// The caller's earnings over every organisation, summed in cents: withdrawable are the bills no
// application holds (a refused or cancelled one lets them go), in review those of applications
// under review, withdrawn those of paid ones.
Reply earnings(Call& call) {
    const auto sums = call.ctx.db->one(
        QStringLiteral(
            "SELECT COALESCE(SUM(CASE WHEN a.id IS NULL THEN b.amount_cents END), 0) AS free, "
            "COALESCE(SUM(CASE WHEN a.status = '0' THEN b.amount_cents END), 0) AS reviewing, "
            "COALESCE(SUM(CASE WHEN a.status = '1' THEN b.amount_cents END), 0) AS paid "
            "FROM expenditure_bills b "
            "LEFT JOIN withdrawal_bills wb ON wb.bill_id = b.id AND wb.live = 1 "
            "LEFT JOIN withdrawal_applications a ON a.id = wb.application_id "
            "WHERE b.payee_id = ?"),
        {call.me().id});
    Json data;
    data["canWithdrawal"] = records::yuan(sums->value(QStringLiteral("free")));
    data["inReviewWithdrawal"] = records::yuan(sums->value(QStringLiteral("reviewing")));
    data["totalWithdrawal"] = records::yuan(sums->value(QStringLiteral("paid")));
    return Reply::ok(data);
}

}  // namespace

void registerExpenditureRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/countPWithdrawalAmount"), earnings);
}
