/*
 * Looks up creation requests and turns a passed one into an organisation with its first members.
 * decide does its checks and writes under one write lock, so two decisions on the same request
 * cannot both find it pending. Passing writes in dependency order: the company, the super
 * administrator's account if needed, the memberships, then the request that names the company.
 */
#include "core/company_creations.h"

namespace companyCreations {

std::optional<Row> byId(Database& db, qint64 id) {
    return db.one(QStringLiteral("SELECT * FROM company_creation_requests WHERE id = ?"), {id});
}

// Leaving out the user's own pending request keeps it from blocking its owner. Refused and
// withdrawn requests do not hold a code.
bool codeTaken(Database& db, const QString& code, qint64 exceptUserId) {
    return db
        .one(QStringLiteral("SELECT 1 FROM companies WHERE social_credit_code = ? "
                            "UNION ALL SELECT 1 FROM company_creation_requests "
                            "WHERE social_credit_code = ? AND status = '0' AND user_id <> ?"),
             {code, code, exceptUserId})
        .has_value();
}

namespace {

// Finds or creates the user who gets role "-1". It may insert a user, so it belongs inside
// decide's transaction, where a later failure undoes the new account too.
qint64 superAdministrator(Database& db, const Row& r, qint64 nowMs) {
    const qint64 creator = r.value(QStringLiteral("user_id")).toLongLong();
    if (r.value(QStringLiteral("admin_type")).toString() == kAdminIsCreator) return creator;
    const QString mobile = r.value(QStringLiteral("corporate_phone")).toString();
    // Mobile numbers are unique in users, so at most one account matches.
    if (const auto user = db.one(QStringLiteral("SELECT id FROM users WHERE mobile = ?"), {mobile}))
        return user->value(QStringLiteral("id")).toLongLong();
    // A plain account, so the person in charge can sign in by SMS and find the organisation.
    return db.insert(
        QStringLiteral("INSERT INTO users (mobile, employee_name, create_time) VALUES (?, ?, ?)"),
        {mobile, r.value(QStringLiteral("corporate_name")), nowMs});
}

}  // namespace

Decision decide(Database& db, qint64 id, bool pass, const QString& reason, qint64 nowMs) {
    return db.writeTransaction([&] {
        const auto r = byId(db, id);
        if (!r) return Decision::Unknown;
        // Early answers return normally and commit a transaction that wrote nothing; only
        // exceptions roll back.
        if (r->value(QStringLiteral("status")).toString() != kPending) return Decision::NotPending;
        if (!pass) {
            db.exec(QStringLiteral("UPDATE company_creation_requests SET status = '2', "
                                   "refuse_reason = ?, review_time = ? WHERE id = ?"),
                    {reason, nowMs, id});
            return Decision::Done;
        }
        const QVariant code = r->value(QStringLiteral("social_credit_code"));
        // Checked again here because another organisation may have taken the code since the
        // request was made. The companies table has no unique index on it, so this check relies on
        // the write lock. Requests without a code skip it.
        if (!code.toString().isEmpty() &&
            db.one(QStringLiteral("SELECT 1 FROM companies WHERE social_credit_code = ?"), {code}))
            return Decision::CodeTaken;
        const auto v = [&](const char* column) { return r->value(QString::fromLatin1(column)); };
        const bool creatorIsAdmin = v("admin_type").toString() == kAdminIsCreator;
        // An empty code is stored as NULL, so organisations without one do not share a value that
        // a lookup could match.
        const qint64 companyId = db.insert(
            QStringLiteral(
                "INSERT INTO companies (company_name, nick_name, business_type, "
                "service_areas, service_areas_name, social_credit_code, "
                "corporate_name, corporate_phone, corporate_id_card, "
                "corporate_id_card_expire_date, admin_is_creator, admin_name, "
                "admin_phone, admin_id_card, admin_id_card_expire_date, address, "
                "create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {v("company_name"), v("nick_name"), v("business_type"), v("service_areas"),
             v("service_areas_name"), code.toString().isEmpty() ? QVariant() : code,
             v("corporate_name"), v("corporate_phone"), v("corporate_id_card"),
             v("corporate_id_card_expire_date"), creatorIsAdmin ? 1 : 0, v("admin_name"),
             v("admin_phone"), v("admin_id_card"), v("admin_id_card_expire_date"), v("address"),
             nowMs});
        const qint64 creator = v("user_id").toLongLong();
        const qint64 super = superAdministrator(db, *r, nowMs);
        db.exec(QStringLiteral("INSERT INTO memberships (company_id, user_id, role, enter_time) "
                               "VALUES (?, ?, '-1', ?)"),
                {companyId, super, nowMs});
        // The ids are compared rather than admin_type: the person in charge's mobile may be the
        // creator's own. A second membership for the same user would then break the unique
        // (company_id, user_id) pair and undo the whole decision.
        if (super != creator)
            db.exec(QStringLiteral("INSERT INTO memberships (company_id, user_id, role, "
                                   "enter_time) VALUES (?, ?, '0', ?)"),
                    {companyId, creator, nowMs});
        // Comes last because company_id refers to the row inserted above.
        db.exec(QStringLiteral("UPDATE company_creation_requests SET status = '1', "
                               "review_time = ?, company_id = ? WHERE id = ?"),
                {nowMs, companyId, id});
        return Decision::Done;
    });
}

}  // namespace companyCreations
