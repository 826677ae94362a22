#include "routes/company_access.h"

#include "core/database.h"

namespace membership {

std::optional<QString> roleIn(Database& db, qint64 userId, qint64 companyId) {
    const auto row =
        db.one(QStringLiteral("SELECT role FROM memberships WHERE user_id = ? AND company_id = ?"),
               {userId, companyId});
    if (!row) return std::nullopt;
    return row->value(QStringLiteral("role")).toString();
}

CompanyAccess requireMember(const Call& call, const QString& companyIdText, const char* field) {
    if (companyIdText.isEmpty()) refuseParam(QStringLiteral("缺少") + QString::fromUtf8(field));
    const auto id = strictId(companyIdText);
    if (!id) refuseParam(QString::fromUtf8(field) + QStringLiteral("格式不正确"));
    // An organisation that does not exist answers like one the user is not in.
    const auto role = roleIn(*call.ctx.db, call.me().id, *id);
    if (!role) throw Refusal{kNoAccess};
    return {*id, *role};
}

}  // namespace membership
