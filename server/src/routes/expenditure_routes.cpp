/*
 * Reports what the signed-in user has earned and withdrawn, without writing anything. A bill's
 * state is not stored on the bill but follows from its live link to a withdrawal application: no
 * link means withdrawable, status '0' in review, '1' paid. The totals are summed in SQL, while
 * casesOf groups the same bills by case for the two lists, which sort and filter the groups.
 * Amounts stay whole cents until records::yuan converts them for the reply.
 */
#include "core/database.h"
#include "core/records.h"
#include "core/time_format.h"
#include "routes/route_families.h"

#include <algorithm>
#include <vector>

namespace {

const QString kBase = QStringLiteral("/api/order-service/expenditureBill");

// The caller's earnings over every organisation, summed in cents: withdrawable are the bills no
// application holds (a refused or cancelled one lets them go), in review those of applications
// under review, withdrawn those of paid ones.
Reply earnings(Call& call) {
    // A CASE without ELSE yields NULL, which SUM skips, so a bill adds to the one sum its state
    // selects: bills of 1000 free, 500 in review and 200 paid give 1000, 500 and 200. COALESCE
    // turns the NULL of an empty sum into 0. The totals hold as long as a bill has at most one
    // live link; a second would repeat its row and its amount.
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
    // An aggregate without GROUP BY returns one row even for a caller with no bills, so there is a
    // row to read here.
    data["canWithdrawal"] = records::yuan(sums->value(QStringLiteral("free")));
    data["inReviewWithdrawal"] = records::yuan(sums->value(QStringLiteral("reviewing")));
    data["totalWithdrawal"] = records::yuan(sums->value(QStringLiteral("paid")));
    return Reply::ok(data);
}

// One case of the caller's bills, summed in cents.
struct CaseBills {
    qint64 caseId = 0;
    QString caseNo;
    QString debtorName;
    // Bills in review go into neither sum, so a case that has nothing else stays at zero in both
    // and appears in neither list.
    qint64 freeCents = 0;
    qint64 paidCents = 0;
    QStringList freeIds;
    QStringList paidIds;
    // Stays 0 while the case has no such bill, which places it last in a descending sort.
    qint64 newestFree = 0;    // create time of its newest withdrawable bill
    qint64 newestPayout = 0;  // pay time of its newest paid application
};

// The caller's bills by case, the cases in the order their first bill appears (newest bill
// first), each bill's ids newest first.
std::vector<CaseBills> casesOf(Database& db, qint64 payee) {
    std::vector<CaseBills> cases;
    // The live test belongs in the join condition. In WHERE it would drop the bills without a live
    // link, and those are the withdrawable ones. The id breaks ties between bills created at the
    // same time.
    const auto rows =
        db.all(QStringLiteral("SELECT b.id, b.case_id, b.amount_cents, b.create_time, c.case_no, "
                              "d.name AS debtor_name, a.id AS application_id, a.status, a.pay_time "
                              "FROM expenditure_bills b JOIN cases c ON c.id = b.case_id "
                              "JOIN debtors d ON d.id = c.debtor_id "
                              "LEFT JOIN withdrawal_bills wb ON wb.bill_id = b.id AND wb.live = 1 "
                              "LEFT JOIN withdrawal_applications a ON a.id = wb.application_id "
                              "WHERE b.payee_id = ? ORDER BY b.create_time DESC, b.id DESC"),
               {payee});
    for (const Row& r : rows) {
        const qint64 caseId = r.value(QStringLiteral("case_id")).toLongLong();
        // The rows are ordered by bill, not by case, so bills of one case may lie apart and the
        // group has to be searched for each time.
        auto it = std::find_if(cases.begin(), cases.end(),
                               [&](const CaseBills& c) { return c.caseId == caseId; });
        if (it == cases.end()) {
            CaseBills c;
            c.caseId = caseId;
            c.caseNo = r.value(QStringLiteral("case_no")).toString();
            c.debtorName = r.value(QStringLiteral("debtor_name")).toString();
            cases.push_back(c);
            // The push may move the vector's storage and leave the old iterator dangling, so it is
            // taken anew.
            it = cases.end() - 1;
        }
        const QString id = r.value(QStringLiteral("id")).toString();
        const qint64 cents = r.value(QStringLiteral("amount_cents")).toLongLong();
        if (r.value(QStringLiteral("application_id")).isNull()) {
            it->freeCents += cents;
            it->freeIds << id;
            it->newestFree =
                std::max(it->newestFree, r.value(QStringLiteral("create_time")).toLongLong());
        } else if (r.value(QStringLiteral("status")).toString() == QLatin1String("1")) {
            it->paidCents += cents;
            it->paidIds << id;
            // Pay times do not follow the row order: an older bill can be paid out after a newer
            // one. The maximum is therefore needed, not the first value seen.
            it->newestPayout =
                std::max(it->newestPayout, r.value(QStringLiteral("pay_time")).toLongLong());
        }
    }
    return cases;
}

// The caller picks which ids to list, but both amounts are always filled in. A case with 300 free
// and 200 paid appears in both lists with the same two amounts and different billIds.
Json caseSummary(const CaseBills& c, const QStringList& ids) {
    Json j;
    j["canWithdrawal"] = records::yuan(c.freeCents);
    j["caseNo"] = utf8(c.caseNo);
    j["debtorName"] = utf8(c.debtorName);
    Json list = Json::array();
    for (const QString& id : ids) list.push_back(utf8(id));
    j["billIds"] = list;
    j["totalWithdrawal"] = records::yuan(c.paidCents);
    return j;
}

// Cases with bills the caller may still ask for, the newest such bill first.
Reply withdrawable(Call& call) {
    auto cases = casesOf(*call.ctx.db, call.me().id);
    // The order from casesOf counts paid bills too, so it is not enough. If case A has a paid bill
    // created at 500 and a free one at 100, and case B a free one at 300, casesOf puts A first and
    // this sort puts B first. Being stable, it keeps the casesOf order for ties.
    std::stable_sort(cases.begin(), cases.end(), [](const CaseBills& a, const CaseBills& b) {
        return a.newestFree > b.newestFree;
    });
    Json list = Json::array();
    for (const CaseBills& c : cases)
        if (c.freeCents > 0) list.push_back(caseSummary(c, c.freeIds));
    return Reply::ok(list);
}

// Cases with money paid out to the caller, the newest payout first.
Reply withdrawn(Call& call) {
    auto cases = casesOf(*call.ctx.db, call.me().id);
    // Sorted by pay time, not by creation: a case whose old bill was paid yesterday comes before
    // one whose newer bill was paid last week.
    std::stable_sort(cases.begin(), cases.end(), [](const CaseBills& a, const CaseBills& b) {
        return a.newestPayout > b.newestPayout;
    });
    Json list = Json::array();
    for (const CaseBills& c : cases)
        if (c.paidCents > 0) list.push_back(caseSummary(c, c.paidIds));
    return Reply::ok(list);
}

// The caller's paid applications holding bills of that case; nothing for a case that is not
// theirs.
Reply withdrawnOfCase(Call& call) {
    Json list = Json::array();
    // Grouped by application, so each payout gives one row with just this case's share. An
    // application holding 300 of this case and 200 of another shows 300. Applier and payee are
    // both bound to the caller, which is why someone else's case number gives an empty list rather
    // than an error.
    for (const Row& r : call.ctx.db->all(
             QStringLiteral("SELECT a.apply_time, d.name AS debtor_name, "
                            "SUM(b.amount_cents) AS cents "
                            "FROM withdrawal_applications a "
                            "JOIN withdrawal_bills wb ON wb.application_id = a.id "
                            "JOIN expenditure_bills b ON b.id = wb.bill_id "
                            "JOIN cases c ON c.id = b.case_id JOIN debtors d ON d.id = c.debtor_id "
                            "WHERE a.applier_id = ? AND b.payee_id = ? AND a.status = '1' "
                            "AND c.case_no = ? "
                            "GROUP BY a.id ORDER BY a.pay_time DESC, a.id DESC"),
             {call.me().id, call.me().id, call.args.value(0)})) {
        Json j;
        // The reply shows when the user applied, although the rows are ordered by when the money
        // was paid.
        j["applyTime"] =
            utf8(timefmt::dateTime(r.value(QStringLiteral("apply_time")).toLongLong()));
        j["debtorName"] = text(r.value(QStringLiteral("debtor_name")));
        j["withdrawalAmount"] = records::yuan(r.value(QStringLiteral("cents")));
        list.push_back(j);
    }
    return Reply::ok(list);
}

}  // namespace

void registerExpenditureRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/countPWithdrawalAmount"), earnings);
    r.user(Method::Get, kBase + QStringLiteral("/findPTOdoPeopleLoginBill"), withdrawable);
    r.user(Method::Get, kBase + QStringLiteral("/findPWithdrawaledPeopleLoginBill"), withdrawn);
    // The path takes the case number, as the two lists return it in caseNo, not the numeric case
    // id.
    r.user(Method::Get, kBase + QStringLiteral("/findPWithdrawaledDetailByCaseNo/{caseNo}"),
           withdrawnOfCase);
}
