#pragma once

#include "core/database.h"
#include "http/call.h"

#include <optional>

// What the signed-in user may do in one organisation. Identity and role always come from the
// token and the memberships, never from what the client writes into a request.
struct CompanyAccess {
    qint64 companyId = 0;
    QString role;  // "-1" super administrator, "0" administrator, "1" member

    bool isAdmin() const { return role == QLatin1String("-1") || role == QLatin1String("0"); }
};

namespace membership {
inline const QString kNoAccess = QStringLiteral("无权访问该机构");

// The user's role in the organisation, or nothing when they are not a member.
std::optional<QString> roleIn(Database& db, qint64 userId, qint64 companyId);

// The user's organisations, in the order every organisation list shows them, as rows that
// records::company writes: the organisation with the user's `role` and `enter_time`, its
// `total_people` and, for administrators, its pending requests (`apply_count`).
QList<Row> companiesOf(Database& db, qint64 userId);
// One of them; nothing when the user is not a member.
std::optional<Row> companyOf(Database& db, qint64 userId, qint64 companyId);

// An organisation id sent by the client (`field` names it in refusals): refuses a missing or
// malformed id, and one the signed-in user is not a member of.
CompanyAccess requireMember(const Call& call, const QString& companyIdText, const char* field);
}  // namespace membership
