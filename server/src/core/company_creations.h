#pragma once

#include "core/database.h"

#include <optional>

// Requests to create an organisation. Status: "0" pending, "1" passed (the organisation exists,
// `company_id` names it), "2" refused with a reason, "3" withdrawn by its creator. Only the
// platform decides; the creator may only withdraw, and only while it is pending.
namespace companyCreations {

inline const QString kPending = QStringLiteral("0");
inline const QString kPassed = QStringLiteral("1");
inline const QString kRefused = QStringLiteral("2");
inline const QString kWithdrawn = QStringLiteral("3");

// adminType: who becomes the super administrator.
inline const QString kAdminIsCharge = QStringLiteral("1");   // the person in charge
inline const QString kAdminIsCreator = QStringLiteral("2");  // the creator

std::optional<Row> byId(Database& db, qint64 id);

// Whether an organisation holds the code, or a pending request of someone other than
// `exceptUserId` asks for it.
bool codeTaken(Database& db, const QString& code, qint64 exceptUserId);

enum class Decision { Done, Unknown, NotPending, CodeTaken };

// The platform's decision, in one transaction. Passing creates the organisation with the
// request's fields and its first memberships: the super administrator "-1" (the creator, or
// the user with the person in charge's mobile, signed up here when there is none) and the
// creator as an administrator "0" when that is somebody else. Refusing keeps the reason.
Decision decide(Database& db, qint64 id, bool pass, const QString& reason, qint64 nowMs);

}  // namespace companyCreations
