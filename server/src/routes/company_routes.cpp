#include "core/database.h"
#include "core/records.h"
#include "http/paging.h"
#include "routes/company_access.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/user-service/companyI");
const QString kOpenBase = QStringLiteral("/api/open-api/companyInfo");
const QString kTodoCompany = QStringLiteral("/api/user-service/todoCompany");

Reply myCompanies(Call& call) {
    Json list = Json::array();
    for (const auto& row : membership::companiesOf(*call.ctx.db, call.me().id))
        list.push_back(records::company(row));
    return Reply::ok(list);
}

// One of the caller's organisations, as the organisation list writes it; the fields the
// organisation page shows are there even when unset.
Reply companyInfo(Call& call) {
    const qint64 id = requireId(call.query(QStringLiteral("companyId")), "companyId");
    // An organisation that does not exist answers like one the caller is not in.
    const auto row = membership::companyOf(*call.ctx.db, call.me().id, id);
    if (!row) throw Refusal{membership::kNoAccess};
    Json j = records::company(*row);
    for (const char* key : {"corporateName", "companyDescription", "isHideMobile"})
        if (!j.contains(key)) j[key] = nullptr;
    return Reply::ok(j);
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
    r.user(Method::Post, kTodoCompany + QStringLiteral("/searchCreateCompanyInfoById"),
           companyInfo);
    r.open(Method::Post, kOpenBase + QStringLiteral("/searchInfoPageByConditionWithOutLogin"),
           search);
}
