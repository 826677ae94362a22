/*
 * Answers which organisations a user belongs to and with what role, reading the memberships table
 * on each call. requireMember() is the gate for request handlers: it checks the id's presence,
 * then its form, then membership through roleIn(), and throws at the first failure.
 */
#include "routes/company_access.h"

#include "core/database.h"

namespace membership {

namespace {
// Ends after the user condition with a space, so callers append AND or ORDER BY, and the user id
// is bound first. apply_count is 0 for ordinary members.
const QString kCompaniesOfUser = QStringLiteral(
    "SELECT c.*, m.role, m.enter_time, "
    "(SELECT mobile FROM users u WHERE u.id = m.user_id) AS viewer_mobile, "
    "(SELECT COUNT(*) FROM memberships x WHERE x.company_id = c.id) AS total_people, "
    "CASE WHEN m.role IN ('-1', '0') THEN (SELECT COUNT(*) FROM join_requests j "
    "  WHERE j.company_id = c.id AND j.approve_status = '0') ELSE 0 END AS apply_count "
    "FROM memberships m JOIN companies c ON c.id = m.company_id WHERE m.user_id = ? ");
}  // namespace

QList<Row> companiesOf(Database& db, qint64 userId) {
    return db.all(kCompaniesOfUser + QStringLiteral("ORDER BY m.enter_time, c.id"), {userId});
}

// The role condition travels with the shared query, so a non-member gets no row.
std::optional<Row> companyOf(Database& db, qint64 userId, qint64 companyId) {
    return db.one(kCompaniesOfUser + QStringLiteral("AND c.id = ?"), {userId, companyId});
}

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
    // The role is a snapshot taken at this call.
    return {*id, *role};
}

}  // namespace membership
