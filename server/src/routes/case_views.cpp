/*
 * Turns database rows into the JSON of a case's detail and of its reviews. Callers pass an id, or
 * a row already selected with the joined columns a builder reads; the builders then run further
 * queries for nested lists such as files, rule tiers and repayments. A plan goes from planSelect()
 * through planOf() into repaymentInfo(), which adds the repayments and, for each, the files of its
 * review. Nothing is written to the database, and the only state kept between calls is the two
 * constant SQL strings.
 */
#include "routes/case_views.h"

#include "core/records.h"
#include "files/file_store.h"

namespace caseViews {

namespace {

// Returns the raw QVariant, so each caller decides whether NULL stays null, becomes text or turns
// into a number.
QVariant col(const Row& r, const char* name) {
    return r.value(QString::fromLatin1(name));
}

// `where` is the SQL that follows FROM: it must alias the files table as `f` and hold exactly one
// `?`, which is bound to `owner`. It is concatenated into the statement, so pass fixed text only
// and let values travel through `owner`. The fragment's ORDER BY sets the array order; no match
// gives [] rather than null.
Json fileList(const ServerContext& ctx, const QString& where, const QVariant& owner) {
    Json list = Json::array();
    for (const Row& f : ctx.db->all(QStringLiteral("SELECT f.* FROM ") + where, {owner}))
        list.push_back(ctx.files->info(f, ctx.origin));
    return list;
}

// A file marked deleted drops out here even though its annex row remains. putCertificate() and
// review() both read through this function, so they show the same files in the same order.
Json reviewFiles(const ServerContext& ctx, const QVariant& reviewId) {
    return fileList(ctx,
                    QStringLiteral("case_review_annexes a JOIN files f ON f.id = a.file_id "
                                   "WHERE a.review_id = ? AND f.deleted_at IS NULL "
                                   "ORDER BY a.sort"),
                    reviewId);
}

// The proofs of a repayment are the files of the review that submitted it, joined with ";"
// as the repayment note splits them.
void putCertificate(const ServerContext& ctx, Json& record, const QVariant& reviewId) {
    // Both lists grow in the same pass, so the nth name belongs to the nth URL. Two files give
    // "urlA;urlB" and "a.jpg;b.jpg".
    QStringList urls, names;
    // A repayment without a review has no files to look up; the query is skipped and both keys end
    // up null.
    if (!reviewId.isNull())
        for (const auto& f : reviewFiles(ctx, reviewId)) {
            urls << qstr(f["fileUrl"].get<std::string>());
            names << qstr(f["fileName"].get<std::string>());
        }
    // Both keys are written in every case, with null rather than an empty string when there is no
    // file.
    record["certificateUrl"] = urls.isEmpty() ? Json() : Json(utf8(urls.join(u';')));
    record["certificateName"] = names.isEmpty() ? Json() : Json(utf8(names.join(u';')));
}

// One fee type's tiers of a rule. Rows sharing a `sort` value fall back to id, which keeps their
// order stable between calls; a type without tiers gives [].
Json ruleDetails(Database& db, const QVariant& ruleId, const char* feeType) {
    Json list = Json::array();
    for (const Row& t :
         db.all(QStringLiteral("SELECT * FROM mediate_rule_details WHERE rule_id = ? AND "
                               "fee_type = ? ORDER BY sort, id"),
                {ruleId, QString::fromLatin1(feeType)})) {
        Json j;
        j["id"] = text(col(t, "id"));
        j["ruleId"] = text(col(t, "rule_id"));
        j["feeType"] = text(col(t, "fee_type"));
        j["minNum"] = records::yuan(col(t, "min_cents"));
        j["maxNum"] = records::yuan(col(t, "max_cents"));
        j["amount"] = records::yuan(col(t, "amount_cents"));
        list.push_back(std::move(j));
    }
    return list;
}

// The terms come from the review row itself, not from the plan in force, so they show what was
// submitted for this review.
Json submittedAgreement(const Row& r) {
    Json j;
    j["caseId"] = text(col(r, "case_id"));
    j["caseNo"] = text(col(r, "case_no"));
    j["debtorName"] = text(col(r, "debtor_name"));
    j["creditorName"] = text(col(r, "creditor_name"));
    j["repaymentMode"] = textOrNull(col(r, "repayment_mode"));
    // A NULL count or day is written as 0, because toLongLong() yields 0 for a null value.
    j["instalmentCount"] = col(r, "instalment_count").toLongLong();
    j["instalmentDate"] = col(r, "instalment_date").toLongLong();
    j["agreedRepaymentAmount"] = records::yuan(col(r, "agreed_cents"));
    j["agreedRepaymentDate"] = textOrNull(col(r, "agreed_repayment_date"));
    j["repaymentCompanyId"] = textOrNull(col(r, "repayment_company_id"));
    j["repaymentCompanyName"] = textOrNull(col(r, "repayment_company_name"));
    return j;
}

// Reads the `record_` columns, which sit in the same review row as the agreement's terms. review()
// calls this only when the row names a repayment record.
Json submittedRepayment(const Row& r) {
    Json j;
    j["caseId"] = text(col(r, "case_id"));
    j["caseNo"] = text(col(r, "case_no"));
    j["repaymentAmount"] = records::yuan(col(r, "record_cents"));
    j["repaymentDate"] = textOrNull(col(r, "record_date"));
    const QVariant mode = col(r, "record_payment_mode");
    j["paymentMode"] = textOrNull(mode);
    // The paying account is asked for bank transfers only.
    j["paymentBankCardNo"] =
        mode.toString() == QLatin1String("1") ? textOrNull(col(r, "record_bank_card_no")) : Json();
    j["repaymentCompanyId"] = textOrNull(col(r, "repayment_company_id"));
    j["repaymentCompanyName"] = textOrNull(col(r, "repayment_company_name"));
    return j;
}

}  // namespace

// Lists the debtors linked through case_debtors in their `sort` order. A case with no links gives
// [], not null.
Json debtors(Database& db, qint64 caseId) {
    Json list = Json::array();
    for (const Row& d : db.all(QStringLiteral("SELECT d.* FROM case_debtors cd "
                                              "JOIN debtors d ON d.id = cd.debtor_id "
                                              "WHERE cd.case_id = ? ORDER BY cd.sort"),
                               {caseId})) {
        Json j;
        j["debtorName"] = textOrNull(col(d, "name"));
        j["debtorIdCard"] = textOrNull(col(d, "id_card"));
        j["debtorPhone"] = textOrNull(col(d, "phone"));
        j["debtorAddressIdCard"] = textOrNull(col(d, "address_id_card"));
        j["debtorSex"] = textOrNull(col(d, "sex"));
        j["debtorNation"] = textOrNull(col(d, "nation"));
        j["debtorBirthday"] = textOrNull(col(d, "birthday"));
        j["debtorDomicile"] = textOrNull(col(d, "domicile"));
        j["debtorAddress"] = textOrNull(col(d, "address"));
        list.push_back(std::move(j));
    }
    return list;
}

Json mediateRecord(Database& db, qint64 caseId) {
    const auto r = db.one(
        QStringLiteral("SELECT id, content FROM mediate_records WHERE case_id = ?"), {caseId});
    // nullptr converts to JSON null, so the caller can assign the result without testing it.
    if (!r) return nullptr;
    Json j;
    j["id"] = text(col(*r, "id"));
    j["content"] = text(col(*r, "content"));
    return j;
}

// A null id and an id with no matching rule both give null. Otherwise one query reads the rule and
// three more read its tiers, one per fee type.
Json ruleEntity(Database& db, const QVariant& ruleId) {
    if (ruleId.isNull()) return nullptr;
    const auto rule = db.one(QStringLiteral("SELECT * FROM mediate_rules WHERE id = ?"), {ruleId});
    if (!rule) return nullptr;
    Json j;
    j["id"] = text(col(*rule, "id"));
    // Only a stored 1 counts as allowed; 0 and NULL both read as false.
    j["allowAgreeRepayment"] = col(*rule, "allow_agree_repayment").toInt() == 1;
    j["allowRepayment"] = col(*rule, "allow_repayment").toInt() == 1;
    j["allowSettle"] = col(*rule, "allow_settle").toInt() == 1;
    // Fee types as the seed stores them: "1" agreement, "2" repayment, "3" settlement.
    j["agreementRuleDetailList"] = ruleDetails(db, ruleId, "1");
    j["repaymentRuleDetailList"] = ruleDetails(db, ruleId, "2");
    j["settleRuleDetailList"] = ruleDetails(db, ruleId, "3");
    return j;
}

// Built once on first use and returned by reference for the life of the program. The text ends in
// a space so that a WHERE clause can be appended directly. All joins are inner: a plan whose case,
// debtor, package or creditor row is missing disappears from the result.
const QString& planJoins() {
    static const QString sql = QStringLiteral(
        "FROM repayment_infos ri JOIN cases c ON c.id = ri.case_id "
        "JOIN debtors d ON d.id = c.debtor_id "
        "JOIN asset_packages p ON p.id = c.asset_package_id "
        "JOIN creditors cr ON cr.id = p.creditor_id ");
    return sql;
}

// Debtor, creditor and package each have a `name` column, so these are aliased; repaymentInfo()
// looks them up by alias, and renaming one here means renaming it there.
const QString& planSelect() {
    static const QString sql =
        QStringLiteral(
            "SELECT ri.*, c.case_no, c.delegation_cents, d.name AS debtor_name, "
            "d.id_card AS debtor_id_card, cr.name AS creditor_name, "
            "p.id AS project_id, p.name AS project_name ") +
        planJoins();
    return sql;
}

// If several plans are in force, the newest wins, and the higher id breaks a tie: with equal
// create_time, ids 4 and 9 give 9.
std::optional<Row> planOf(Database& db, qint64 caseId) {
    return db.one(planSelect() + QStringLiteral("WHERE ri.case_id = ? AND ri.in_force = 1 "
                                                "ORDER BY ri.create_time DESC, ri.id DESC LIMIT 1"),
                  {caseId});
}

Json repaymentInfo(const ServerContext& ctx, const Row& p, Amounts amounts) {
    auto& db = *ctx.db;
    const auto money = [amounts](qint64 cents) {
        return amounts == Amounts::AsReceived ? records::yuanAsReceived(cents)
                                              : records::yuan(cents);
    };
    // Both stay in integer cents so that the subtraction below is exact; conversion to yuan
    // happens only on output.
    const qint64 agreed = col(p, "agreed_cents").toLongLong();
    const qint64 remaining = col(p, "remaining_cents").toLongLong();
    // The subquery attaches the newest review of each repayment, by id. It is NULL when no review
    // refers to the repayment.
    const QList<Row> paid =
        db.all(QStringLiteral("SELECT x.*, (SELECT r.id FROM case_reviews r WHERE "
                              "r.repayment_record_id = x.id ORDER BY r.id DESC LIMIT 1) "
                              "AS review_id FROM repayment_records x "
                              "WHERE x.repayment_info_id = ? ORDER BY x.repayment_date, x.id"),
               {col(p, "id")});
    // The plan's own date and mode are those of the latest repayment that counted.
    const Row* latest = nullptr;
    // Rows ascend by date, then id, so the last match is the latest. With statuses "1", "1", "0"
    // in date order, the second row is chosen. The pointer refers into `paid`, which must stay
    // unchanged while `latest` is used.
    for (const Row& x : paid)
        if (col(x, "review_status").toString() == QLatin1String("1")) latest = &x;
    Json j;
    j["id"] = text(col(p, "id"));
    j["caseId"] = text(col(p, "case_id"));
    j["caseNo"] = text(col(p, "case_no"));
    j["debtorName"] = text(col(p, "debtor_name"));
    j["debtorIdCard"] = text(col(p, "debtor_id_card"));
    j["creditorName"] = text(col(p, "creditor_name"));
    j["projectId"] = text(col(p, "project_id"));
    j["projectName"] = text(col(p, "project_name"));
    j["disposalAmount"] = money(col(p, "delegation_cents").toLongLong());
    j["agreedRepaymentAmount"] = records::yuan(agreed);
    // The repaid sum is derived, not stored: 1000000 cents agreed and 750000 remaining give
    // 250000, written as 2500 or 2500.0 depending on `amounts`.
    j["repaymentAmount"] = money(agreed - remaining);
    j["remainingAmount"] = records::yuan(remaining);
    j["repaymentMode"] = text(col(p, "repayment_mode"));
    j["instalmentCount"] = col(p, "instalment_count").toLongLong();
    j["instalmentDate"] = col(p, "instalment_date").toLongLong();
    j["agreedRepaymentDate"] = textOrNull(col(p, "agreed_repayment_date"));
    j["repaymentDate"] = latest ? textOrNull(col(*latest, "repayment_date")) : Json();
    j["paymentMode"] = latest ? textOrNull(col(*latest, "payment_mode")) : Json();
    j["paymentBankCardNo"] = latest && col(*latest, "payment_mode").toString() == QLatin1String("1")
                                 ? textOrNull(col(*latest, "payment_bank_card_no"))
                                 : Json();
    j["repaymentCompanyId"] = textOrNull(col(p, "repayment_company_id"));
    j["repaymentCompanyName"] = textOrNull(col(p, "repayment_company_name"));
    j["repaymentStatus"] = text(col(p, "repayment_status"));
    j["settleCertificateUrl"] = nullptr;
    // The null set above stays unless the plan names a file and its row is found.
    if (const QVariant file = col(p, "settle_certificate_file_id"); !file.isNull())
        if (const auto f = ctx.files->findRow(file.toLongLong()))
            j["settleCertificateUrl"] = ctx.files->info(*f, ctx.origin)["fileUrl"];
    Json list = Json::array();
    // Every repayment is listed, whatever its review status; `reviewStatus` tells them apart.
    for (const Row& x : paid) {
        Json r;
        r["repaymentAmount"] = records::yuan(col(x, "amount_cents"));
        r["repaymentDate"] = text(col(x, "repayment_date"));
        r["paymentMode"] = textOrNull(col(x, "payment_mode"));
        putCertificate(ctx, r, col(x, "review_id"));
        r["reviewStatus"] = text(col(x, "review_status"));
        list.push_back(std::move(r));
    }
    j["repaymentRecordList"] = std::move(list);
    return j;
}

// Null when the case has no plan in force.
Json repaymentPlan(const ServerContext& ctx, qint64 caseId) {
    const auto plan = planOf(*ctx.db, caseId);
    return plan ? repaymentInfo(ctx, *plan, Amounts::Decimal) : Json();
}

// Files appear in the order they were attached, with id deciding between equal times.
Json caseAnnexes(const ServerContext& ctx, qint64 caseId) {
    return fileList(ctx,
                    QStringLiteral("case_annexes a JOIN files f ON f.id = a.file_id "
                                   "WHERE a.case_id = ? AND f.deleted_at IS NULL "
                                   "ORDER BY a.create_time, a.id"),
                    caseId);
}

Json review(const ServerContext& ctx, const Row& r) {
    const QString stage = col(r, "case_stage").toString();
    Json j;
    j["id"] = text(col(r, "id"));
    j["caseId"] = text(col(r, "case_id"));
    j["caseNo"] = text(col(r, "case_no"));
    j["caseStage"] = utf8(stage);
    j["reviewStatus"] = text(col(r, "review_status"));
    j["reviewExplain"] = textOrNull(col(r, "review_explain"));
    j["reviewTime"] = records::dateTimeOrNull(col(r, "review_time"));
    j["cancelTime"] = records::dateTimeOrNull(col(r, "cancel_time"));
    j["createTime"] = records::dateTimeOrNull(col(r, "create_time"));
    j["lawyerName"] = text(col(r, "lawyer_name"));
    j["debtorName"] = text(col(r, "debtor_name"));
    j["oldDelegationEndTime"] = records::dateTimeOrNull(col(r, "old_delegation_end_time"));
    j["delegationEndTime"] = records::dateTimeOrNull(col(r, "delegation_end_time"));
    // The stage picks which submission is filled in: "381" the agreement, "383" the repayment.
    // Both keys are present for every stage, null where they don't apply.
    j["repaymentInfo"] = stage == QLatin1String("381") ? submittedAgreement(r) : Json();
    j["repaymentRecord"] = stage == QLatin1String("383") && !col(r, "repayment_record_id").isNull()
                               ? submittedRepayment(r)
                               : Json();
    // This costs one query per review, which reviewItem() avoids.
    j["annexEntityList"] = reviewFiles(ctx, col(r, "id"));
    return j;
}

// Uses only columns of the given row and runs no query, so it suits long lists.
Json reviewItem(const Row& r) {
    Json j;
    j["id"] = text(col(r, "id"));
    j["debtorName"] = text(col(r, "debtor_name"));
    j["reviewStatus"] = text(col(r, "review_status"));
    j["caseStage"] = text(col(r, "case_stage"));
    j["caseId"] = text(col(r, "case_id"));
    j["reviewTime"] = records::dateTimeOrNull(col(r, "review_time"));
    j["createTime"] = records::dateTimeOrNull(col(r, "create_time"));
    j["cancelTime"] = records::dateTimeOrNull(col(r, "cancel_time"));
    return j;
}

}  // namespace caseViews
