#include "core/database.h"
#include "core/records.h"
#include "routes/company_access.h"
#include "routes/route_families.h"

namespace {

const QString kBase = QStringLiteral("/api/user-service/employeeI");

Reply employeeInfo(Call& call) {
    const auto user = records::userById(*call.ctx.db, call.me().id);
    if (!user) throw Refusal{QStringLiteral("用户不存在")};
    return Reply::ok(records::userInfo(*call.ctx.db, *user));
}

// "0" turns news notifications on, "1" off.
Reply updatePushFlag(Call& call) {
    const QString flag = call.args.at(0);
    if (flag != QLatin1String("0") && flag != QLatin1String("1"))
        refuseParam(QStringLiteral("推送开关只能为0或1"));
    call.ctx.db->exec(QStringLiteral("UPDATE users SET push_flag = ? WHERE id = ?"),
                      {flag, call.me().id});
    return Reply::ok();
}

// The members of an organisation, for its other members: administrators first.
Reply membersOf(Call& call) {
    const auto org = membership::requireMember(call, call.args.at(0), "companyId");
    const auto rows = call.ctx.db->all(
        QStringLiteral("SELECT u.*, m.role FROM memberships m JOIN users u ON u.id = m.user_id "
                       "WHERE m.company_id = ? "
                       "ORDER BY CAST(m.role AS INTEGER), m.enter_time, u.id"),
        {org.companyId});
    Json list = Json::array();
    for (const auto& row : rows) list.push_back(records::member(row));
    return Reply::ok(list);
}

}  // namespace

void registerEmployeeRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getEmployeeInfo"), employeeInfo);
    r.user(Method::Get, kBase + QStringLiteral("/updatePushFlag/{flag}"), updatePushFlag);
    r.user(Method::Get, kBase + QStringLiteral("/findByCompanyId/{companyId}"), membersOf);
}
