#pragma once

#include "core/database.h"
#include "routes/company_access.h"

#include <optional>

// Which cases a user sees, the same everywhere: administrators every case of their
// organisation, members the offered cases ("0") and their own, as the case lists show them.
struct CaseOrder {
    qint64 orderId = 0;
    qint64 caseId = 0;
    QString caseNo;
    QString status;         // of the order: "0" offered, "1" in mediation, "2" done, "3" taken back
    qint64 mediatorId = 0;  // 0 without one
    CompanyAccess access;   // the caller in the order's organisation
};

namespace caseScope {
inline const QString kNoCase = QStringLiteral("案件不存在");
inline const QString kNotShown = QStringLiteral("无权查看该案件");

bool mayView(const CompanyAccess& access, const QString& status, qint64 mediatorId, qint64 userId);

// The order through which the caller sees the case, in `companyId` when given: live orders
// before finished ones, then the newest. A case in none of the caller's organisations does not
// exist for them; one their role there does not show is refused as not theirs to see.
CaseOrder requireVisible(const Call& call, qint64 caseId, std::optional<qint64> companyId = {});

// Whether requireVisible would find an order of the case for the caller.
bool isVisible(const Call& call, qint64 caseId);

inline const QString kNoDebtor = QStringLiteral("债务人不存在");

// A debtor the caller reaches through a case they see (in `companyId` when given). A debtor of
// no case in the caller's organisations does not exist for them; one whose cases their role
// does not show is refused with `notShown`.
void requireDebtorVisible(const Call& call, const QString& idCard, const QString& notShown,
                          std::optional<qint64> companyId = {});

// An identity card number as the platform keys debtors: 18 characters (the last may be X) or
// 15 digits; upper case. Refuses anything else.
QString requireIdCard(const QString& text);

// The payees of a case (id, company_name): those its creditor names, the creditor first.
QList<Row> payeesOf(Database& db, qint64 caseId);

// A case id in the path: digits only.
qint64 caseIdArg(const Call& call);

// The columns and joins of one case list row (records::caseRow); a WHERE on `o` (the order),
// `c` (the case), `p` (its package), `d` (its first debtor) or `a` (its area) follows them.
const QString& rowSelect();
const QString& rowJoins();
}  // namespace caseScope
