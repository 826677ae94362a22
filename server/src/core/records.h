#pragma once

#include "core/database.h"
#include "http/json.h"

#include <optional>

// How stored rows are written for the client. Every value the client reads as text is a JSON
// string, ids included.
namespace records {

std::optional<Row> userById(Database& db, qint64 id);
std::optional<Row> userByMobile(Database& db, const QString& mobile);

// UserInfo; the token is added only by the calls that issue one.
Json userInfo(Database& db, const Row& user, const QString& accessToken = {});
Json certification(const Row& cert, const Json& employee);
// A row of membership::companiesOf, as its `role` may read it: a member ("1") never reads the
// identity numbers of the person in charge and of the super administrator, and reads their
// phones masked where the organisation hides its members' mobiles (their own stays whole).
Json company(const Row& company);
Json message(const Row& msg);
// Who is looking at an organisation's members. Where the organisation hides mobiles, a member
// ("1") reads everybody else's masked; administrators always read them whole.
struct MemberView {
    qint64 viewerId = 0;
    bool masked = false;

    static MemberView of(qint64 viewerId, const QString& viewerRole, const QVariant& isHideMobile);
    QString mobileOf(qint64 userId, const QString& mobile) const;
};
// "138****0001": the first three and the last four; a number under 7 characters unchanged.
QString maskedMobile(const QString& mobile);

// A member as the other members of the organisation see them: a users row with the membership's
// `role`. Never the token, the identity card or the private settings.
Json member(const Row& user, const MemberView& view);
// One row of the case lists: an order joined with its case (see person_mediate_routes.cpp).
// The detail's nested records are not part of it.
Json caseRow(const Row& row);

// Stored in cents; sent in yuan as a number with its decimals (25000.0, 1234.5).
Json yuan(const QVariant& cents);
// A whole amount as an integer (1000), one with cents as a decimal (1000.5).
Json yuanAsReceived(qint64 cents);
// A stored time as "yyyy-MM-dd HH:mm:ss"; JSON null when there is none.
Json dateTimeOrNull(const QVariant& ms);

// The user's highest role over their organisations: "-1", "0", "1", or "" with none.
QString bestRole(Database& db, qint64 userId);

}  // namespace records
