#include "core/database.h"
#include "routes/company_access.h"
#include "routes/route_families.h"

namespace {

const QString kApp = QStringLiteral("/api/user-service/employeeAppI");

const QString kSuper = QStringLiteral("-1");
const QString kAdmin = QStringLiteral("0");
const QString kMember = QStringLiteral("1");

// Outsiders are told the same as for an id that names nothing, so ids cannot be probed.
const QString kNoMember = QStringLiteral("成员不存在");

// A membership and the caller's role in its organisation.
struct Target {
    qint64 id = 0;
    qint64 userId = 0;
    QString role;
    QString callerRole;
};

// The membership an `ecId` names, for a caller in the same organisation.
Target requireTarget(Database& db, const Call& call, qint64 ecId) {
    const auto row = db.one(
        QStringLiteral("SELECT company_id, user_id, role FROM memberships WHERE id = ?"), {ecId});
    if (!row) throw Refusal{kNoMember};
    const auto callerRole =
        membership::roleIn(db, call.me().id, row->value(QStringLiteral("company_id")).toLongLong());
    if (!callerRole) throw Refusal{kNoMember};
    return {ecId, row->value(QStringLiteral("user_id")).toLongLong(),
            row->value(QStringLiteral("role")).toString(), *callerRole};
}

// Leaving (anyone but the super administrator, who would leave the organisation without
// one) or removing: the super administrator removes administrators and members, an
// administrator members only.
Reply leaveOrRemove(Call& call) {
    auto& db = *call.ctx.db;
    const qint64 ecId = requireId(call.query(QStringLiteral("ecId")), "ecId");
    db.transaction([&] {
        const Target t = requireTarget(db, call, ecId);
        const bool self = t.userId == call.me().id;
        if (self && t.role == kSuper) throw Refusal{QStringLiteral("超级管理员不能退出机构")};
        if (!self) {
            const QString& caller = t.callerRole;
            if (caller == kMember) throw Refusal{QStringLiteral("仅机构管理员可以移除成员")};
            if (t.role == kSuper) throw Refusal{QStringLiteral("不能移除超级管理员")};
            if (caller == kAdmin && t.role != kMember)
                throw Refusal{QStringLiteral("管理员只能移除普通成员")};
        }
        db.exec(QStringLiteral("DELETE FROM memberships WHERE id = ?"), {t.id});
    });
    return Reply::ok();
}

// `isAdmin` is what the client asks for: "1" makes a member an administrator, "0" makes an
// administrator a member again. The member must hold the role the client saw (else its view
// is stale), and the new role follows from that transition, never as sent.
Reply setAdmin(Call& call) {
    auto& db = *call.ctx.db;
    const qint64 ecId = requireId(call.query(QStringLiteral("ecId")), "ecId");
    const QString claimed = call.requireQuery(QStringLiteral("isAdmin"));
    if (claimed != QLatin1String("0") && claimed != QLatin1String("1"))
        refuseParam(QStringLiteral("isAdmin取值无效"));
    const QString from = claimed == QLatin1String("1") ? kMember : kAdmin;
    const QString to = claimed == QLatin1String("1") ? kAdmin : kMember;
    db.transaction([&] {
        const Target t = requireTarget(db, call, ecId);
        if (t.callerRole != kSuper) throw Refusal{QStringLiteral("仅超级管理员可以设置管理员")};
        if (t.role == kSuper) throw Refusal{QStringLiteral("不能变更超级管理员的角色")};
        // The client acted on a role that has changed since it looked.
        if (t.role != from) throw Refusal{QStringLiteral("该成员的角色已变更，请刷新后重试")};
        db.exec(QStringLiteral("UPDATE memberships SET role = ? WHERE id = ?"), {to, t.id});
    });
    return Reply::ok();
}

}  // namespace

void registerMembershipRoutes(Router& r) {
    r.user(Method::Post, kApp + QStringLiteral("/leaveAndDelete"), leaveOrRemove);
    r.user(Method::Post, kApp + QStringLiteral("/setAdmin"), setAdmin);
}
