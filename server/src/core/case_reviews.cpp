#include "core/case_reviews.h"

namespace caseReviews {

const QString& select() {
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

void settle(Database& db, const Row& review, const QString& status, qint64 nowMs,
            const QString& explain) {
    const QVariant id = review.value(QStringLiteral("id"));
    const QVariant caseId = review.value(QStringLiteral("case_id"));
    db.transaction([&] {
        const QString timeColumn = status == QLatin1String("3") ? QStringLiteral("cancel_time")
                                                                : QStringLiteral("review_time");
        db.exec(QStringLiteral("UPDATE case_reviews SET review_status = ?, review_explain = ?, "
                               "%1 = ? WHERE id = ? AND review_status = '0'")
                    .arg(timeColumn),
                {status, explain.isEmpty() ? QVariant() : QVariant(explain), nowMs, id});
        if (const QVariant record = review.value(QStringLiteral("repayment_record_id"));
            !record.isNull())
            db.exec(QStringLiteral("UPDATE repayment_records SET review_status = ? WHERE id = ?"),
                    {status, record});
        if (status == QLatin1String("1"))
            db.exec(QStringLiteral("UPDATE cases SET mediation_status = ? WHERE id = ?"),
                    {review.value(QStringLiteral("case_stage")), caseId});
        db.exec(QStringLiteral("UPDATE cases SET is_reviewing = EXISTS (SELECT 1 FROM "
                               "case_reviews WHERE case_id = ? AND review_status = '0') "
                               "WHERE id = ?"),
                {caseId, caseId});
    });
}

}  // namespace caseReviews
