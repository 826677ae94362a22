#include "core/database.h"
#include "core/records.h"
#include "http/paging.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/user-service/companyI");
const QString kOpenBase = QStringLiteral("/api/open-api/companyInfo");

Reply myCompanies(Call& call) {
    const auto rows = call.ctx.db->all(
        QStringLiteral(
            "SELECT c.*, m.role, m.enter_time, "
            "(SELECT COUNT(*) FROM memberships x WHERE x.company_id = c.id) AS total_people, "
            "CASE WHEN m.role IN ('-1', '0') THEN (SELECT COUNT(*) FROM join_requests j "
            "  WHERE j.company_id = c.id AND j.approve_status = '0') ELSE 0 END AS apply_count "
            "FROM memberships m JOIN companies c ON c.id = m.company_id "
            "WHERE m.user_id = ? ORDER BY m.enter_time, c.id"),
        {call.me().id});
    Json list = Json::array();
    for (const auto& row : rows) list.push_back(records::company(row));
    return Reply::ok(list);
}

// By name or by identifier; the same search with and without a signed-in user.
Reply search(Call& call) {
    const PageQuery q = readPageQuery(call);
    // Never null: SQL compares a null condition with nothing, and no condition lists all.
    const QString condition = QStringLiteral("") + q.filter("companyCondition").trimmed();
    // instr() rather than LIKE, so '%' and '_' are plain characters.
    const QString where = QStringLiteral(
        "WHERE (? = '' OR instr(company_name, ?) > 0 OR "
        "instr(COALESCE(nick_name, ''), ?) > 0 OR CAST(id AS TEXT) = ?)");
    const QVariantList binds{condition, condition, condition, condition};
    auto& db = *call.ctx.db;
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM companies ") + where, binds).toLongLong();
    const auto rows = db.all(QStringLiteral("SELECT id, company_name, business_type FROM "
                                            "companies ") +
                                 where + QStringLiteral(" ORDER BY id LIMIT ? OFFSET ?"),
                             binds + QVariantList{q.pageSize, q.offset()});
    Json content = Json::array();
    for (const auto& row : rows) {
        Json item;
        item["id"] = text(row.value(QStringLiteral("id")));
        item["companyName"] = text(row.value(QStringLiteral("company_name")));
        item["businessType"] = text(row.value(QStringLiteral("business_type")));
        content.push_back(std::move(item));
    }
    return Reply::ok(pageResult(std::move(content), total));
}

}  // namespace

void registerCompanyRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getLoginUserFirmAndMediationOrg"), myCompanies);
    r.user(Method::Post, kBase + QStringLiteral("/searchInfoPageByCondition"), search);
    r.open(Method::Post, kOpenBase + QStringLiteral("/searchInfoPageByConditionWithOutLogin"),
           search);
}
