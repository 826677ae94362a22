/*
 * Reads case reviews joined with the names and amounts around them, and carries the outcome of a
 * review into the other tables. settle closes the review and its repayment record for any outcome;
 * only status '1' reaches the case's stage, where '381' creates a repayment plan and '383' books a
 * payment. The helpers for these two open no transaction and rely on the one in settle, so review,
 * plan, case and orders change together. Last, settle works out afresh whether the case is still
 * under review.
 */
#include "core/case_reviews.h"

#include "files/file_store.h"

namespace caseReviews {

namespace {

QVariant col(const Row& r, const char* name) {
    return r.value(QString::fromLatin1(name));
}

// The platform's settlement certificate is the demo picture, issued as a file of the mediator;
// who may open it follows its case (routes/file_routes.cpp).
qint64 issueCertificate(Database& db, const QVariant& ownerId, qint64 nowMs) {
    return FileStore::insertEmbedded(db, ownerId.toLongLong(),
                                     QStringLiteral(":/demo/files/settlement.png"),
                                     QStringLiteral("结清证明.png"), nowMs)
        .value(QStringLiteral("id"))
        .toLongLong();
}

// The agreement becomes the case's plan, its notarisation the case's attachments.
void agreementPassed(Database& db, const Row& review, qint64 nowMs) {
    const QVariant caseId = col(review, "case_id");
    // Nothing is paid at this point, so the agreed amount is bound twice, as agreed and as
    // remaining.
    db.exec(QStringLiteral("INSERT INTO repayment_infos (case_id, repayment_company_id, "
                           "repayment_company_name, agreed_cents, remaining_cents, "
                           "repayment_mode, instalment_count, instalment_date, "
                           "agreed_repayment_date, repayment_status, in_force, create_time) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 1, ?)"),
            {caseId, col(review, "repayment_company_id"), col(review, "repayment_company_name"),
             col(review, "agreed_cents"), col(review, "agreed_cents"),
             col(review, "repayment_mode"), col(review, "instalment_count"),
             col(review, "instalment_date"), col(review, "agreed_repayment_date"), nowMs});
    // Only the references are copied: the case's annexes point at the same files as the review's.
    // A review without annexes inserts nothing.
    db.exec(QStringLiteral("INSERT INTO case_annexes (case_id, file_id, annex_type, create_time) "
                           "SELECT ?, file_id, '301', ? FROM case_review_annexes "
                           "WHERE review_id = ? ORDER BY sort"),
            {caseId, nowMs, col(review, "id")});
}

// The repayment counts: paid up, less owed on the plan (which holds from now on if the
// repayment proposed it) and on the case; nothing left owed completes the case.
void repaymentPassed(Database& db, const Row& review, qint64 nowMs) {
    const auto paid = db.one(
        QStringLiteral("SELECT x.amount_cents, ri.id, ri.remaining_cents, ri.repayment_status "
                       "FROM repayment_records x JOIN repayment_infos ri "
                       "ON ri.id = x.repayment_info_id WHERE x.id = ?"),
        {col(review, "repayment_record_id")});
    // The inner join finds nothing when the review names no repayment record or the record has no
    // plan. No amount is booked then.
    if (!paid) return;
    const QVariant caseId = col(review, "case_id");
    const qint64 amount = col(*paid, "amount_cents").toLongLong();
    // An overpayment stops at zero: 50000 owed and 60000 paid gives 0, not -10000. The case's
    // total_pay_cents still grows by the full 60000.
    const qint64 owed = std::max<qint64>(0, col(*paid, "remaining_cents").toLongLong() - amount);
    const bool late = col(*paid, "repayment_status").toString() == QLatin1String("3");
    // A plan in status '3' stays there through part payments and leaves it only when paid off; any
    // other status becomes '1' while money is owed.
    const QString status = owed == 0 ? QStringLiteral("2")
                           : late    ? QStringLiteral("3")
                                     : QStringLiteral("1");
    db.exec(QStringLiteral("UPDATE repayment_infos SET remaining_cents = ?, repayment_status = ?, "
                           "in_force = 1 WHERE id = ?"),
            {owed, status, col(*paid, "id")});
    db.exec(QStringLiteral("UPDATE cases SET total_pay_cents = total_pay_cents + ?, "
                           "remaining_cents = MAX(0, remaining_cents - ?) WHERE id = ?"),
            {amount, amount, caseId});
    if (owed > 0) return;
    // The plan may be agreed for less than the case's debt. With 100000 on the case and 80000
    // agreed, paying the 80000 leaves 20000 on the case, which is cleared here. The '391' replaces
    // the stage settle has just written.
    db.exec(QStringLiteral("UPDATE cases SET remaining_cents = 0, mediation_status = '391' "
                           "WHERE id = ?"),
            {caseId});
    // Only orders in status '1' are finished; those in other states keep their status and times.
    db.exec(QStringLiteral("UPDATE mediate_orders SET status = '2', finish_time = ?, "
                           "status_time = ? WHERE case_id = ? AND status = '1'"),
            {nowMs, nowMs, caseId});
    // Reached only with nothing left owed, so a part payment issues no certificate. The file
    // belongs to the submitter of the review.
    db.exec(
        QStringLiteral("UPDATE repayment_infos SET settle_certificate_file_id = ? WHERE id = ?"),
        {issueCertificate(db, col(review, "submitter_id"), nowMs), col(*paid, "id")});
}

}  // namespace

const QString& select() {
    // The repayment record is a LEFT JOIN because a review may have none; its record columns are
    // then null. The text ends in a space so that callers can append their WHERE directly.
    static const QString sql = QStringLiteral(
        "SELECT r.*, c.case_no, d.name AS debtor_name, cr.name AS creditor_name, "
        "u.employee_name AS lawyer_name, x.amount_cents AS record_cents, "
        "x.repayment_date AS record_date, x.payment_mode AS record_payment_mode, "
        "x.payment_bank_card_no AS record_bank_card_no "
        "FROM case_reviews r "
        "JOIN cases c ON c.id = r.case_id "
        "JOIN debtors d ON d.id = c.debtor_id "
        "JOIN asset_packages p ON p.id = c.asset_package_id "
        "JOIN creditors cr ON cr.id = p.creditor_id "
        "JOIN users u ON u.id = r.submitter_id "
        "LEFT JOIN repayment_records x ON x.id = r.repayment_record_id ");
    return sql;
}

std::optional<Row> find(Database& db, qint64 id) {
    return db.one(select() + QStringLiteral("WHERE r.id = ?"), {id});
}

// The row must be a pending review with all columns of case_reviews, as find returns it, because
// the helpers read the plan's terms from it and not from the database.
void settle(Database& db, const Row& review, const QString& status, qint64 nowMs,
            const QString& explain) {
    const QVariant id = review.value(QStringLiteral("id"));
    const QVariant caseId = review.value(QStringLiteral("case_id"));
    db.transaction([&] {
        const QString timeColumn = status == QLatin1String("3") ? QStringLiteral("cancel_time")
                                                                : QStringLiteral("review_time");
        // A column name cannot be bound as a parameter, so it is put into the text from the two
        // literals above. The status condition keeps a closed review from being rewritten, but the
        // steps below run whether or not a row matched; that is why the caller must pass a pending
        // one.
        db.exec(QStringLiteral("UPDATE case_reviews SET review_status = ?, review_explain = ?, "
                               "%1 = ? WHERE id = ? AND review_status = '0'")
                    .arg(timeColumn),
                {status, explain.isEmpty() ? QVariant() : QVariant(explain), nowMs, id});
        if (const QVariant record = review.value(QStringLiteral("repayment_record_id"));
            !record.isNull())
            db.exec(QStringLiteral("UPDATE repayment_records SET review_status = ? WHERE id = ?"),
                    {status, record});
        if (status == QLatin1String("1")) {
            const QString stage = review.value(QStringLiteral("case_stage")).toString();
            // Comes before the helpers, since repaymentPassed may move the case on to '391' and
            // this update would undo that.
            db.exec(QStringLiteral("UPDATE cases SET mediation_status = ? WHERE id = ?"),
                    {stage, caseId});
            if (stage == QLatin1String("381")) agreementPassed(db, review, nowMs);
            if (stage == QLatin1String("383")) repaymentPassed(db, review, nowMs);
        }
        // Worked out from the table instead of set to 0, because another pending review of the
        // same case must keep the flag up. It has to follow the first update, or this review would
        // still count as pending.
        db.exec(QStringLiteral("UPDATE cases SET is_reviewing = EXISTS (SELECT 1 FROM "
                               "case_reviews WHERE case_id = ? AND review_status = '0') "
                               "WHERE id = ?"),
                {caseId, caseId});
    });
}

}  // namespace caseReviews
