#pragma once

#include "core/database.h"

#include <optional>

// Submitted updates of cases and their reviews: "0" under review, "1" passed, "2" rejected,
// "3" cancelled by the submitter. Stages: "381" agreement, "383" repayment, "385" delay.
namespace caseReviews {

// One review with what its record shows: case number, first debtor, creditor, submitter and
// the repayment it added. A WHERE on `r` (the review) or `c` (the case) follows.
const QString& select();

std::optional<Row> find(Database& db, qint64 id);

// Ends a review under review with `status`: its time, the review status of the repayment it
// added (the same review), and whether its case still waits on one. A passed review moves the
// case to its stage and its money: an agreement becomes the case's plan; a repayment is paid
// up and lowers what the plan and the case still owe, and completes the case ("391", order
// "2", with a settlement certificate) when nothing is owed. Rejected and cancelled reviews
// move no money.
void settle(Database& db, const Row& review, const QString& status, qint64 nowMs,
            const QString& explain = {});

}  // namespace caseReviews
