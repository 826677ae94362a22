#pragma once

#include "core/database.h"
#include "http/json.h"
#include "server_context.h"

#include <optional>

// The JSON of a case's parts (the detail beyond its list row) and of its reviews. A part the
// case does not have is JSON null; amounts are yuan with their decimals (25000.0), counts and
// days are integers, times "yyyy-MM-dd HH:mm:ss".
namespace caseViews {

Json debtors(Database& db, qint64 caseId);        // debtorDtoList
Json mediateRecord(Database& db, qint64 caseId);  // {id, content} or null
Json ruleEntity(Database& db, const QVariant& ruleId);
// A plan holds once its agreement (or the repayment that proposed it) passed review.
// planJoins() names the plan `ri`, its case `c`, first debtor `d`, package `p`, creditor `cr`;
// planSelect() is the columns repaymentInfo() reads, followed by those joins.
const QString& planJoins();
const QString& planSelect();
std::optional<Row> planOf(Database& db, qint64 caseId);

// How the plan's `disposalAmount` and `repaymentAmount` travel: the detail writes every amount
// as a decimal (1000.0); the repayment pages take those two as received, so a whole amount
// goes as an integer (1000) and one with cents as a decimal (1000.5).
enum class Amounts { Decimal, AsReceived };
Json repaymentInfo(const ServerContext& ctx, const Row& plan, Amounts amounts);
Json repaymentPlan(const ServerContext& ctx, qint64 caseId);  // the case's RepaymentInfo
Json caseAnnexes(const ServerContext& ctx, qint64 caseId);    // the agreement's notarisation

// CaseReviewInfo, from a row of caseReviews::select().
Json review(const ServerContext& ctx, const Row& review);
// A row of the review list: {id, debtorName, reviewStatus, caseStage, caseId, reviewTime,
// createTime, cancelTime}.
Json reviewItem(const Row& review);

}  // namespace caseViews
