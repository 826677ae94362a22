/*
 * Lets a user turn their own bills into a withdrawal application, list and cancel those
 * applications, and see how the members of their organisations rank by earnings. An application
 * reaches its bills through withdrawal_bills, where a row with live = 1 marks a bill as taken.
 * Applying checks the card and the bills and writes the application with its links in one write
 * transaction. The new application and the listed ones are read with the same SELECT and turned
 * into JSON by the same function, so both replies have one shape. Ownership is tested inside the
 * SQL, with the caller's id as a bound value.
 */
#include "core/clock.h"
#include "core/database.h"
#include "core/records.h"
#include "core/time_format.h"
#include "http/paging.h"
#include "routes/company_access.h"
#include "routes/route_families.h"

#include <QDateTime>
#include <QSet>

namespace {

const QString kBase = QStringLiteral("/api/order-service/withdrawalApply");
const QString kNoApplication = QStringLiteral("提现申请不存在");
const QString kBillTaken = QStringLiteral("账单不存在或已申请提现");
const QString kPersonal = QStringLiteral("1");
const QString kUnderReview = QStringLiteral("0");

// More than any person's bills of the demo and far below what a statement may bind.
constexpr qsizetype kMaxBills = 200;

// A NULL time becomes an empty string; without the test it would be converted as 0 and shown as
// the epoch.
QString timeText(const QVariant& ms) {
    return ms.isNull() ? QString() : timefmt::dateTime(ms.toLongLong());
}

// The card as the list shows it: never more than its last four digits.
QString maskedCard(const QVariant& lastFour) {
    const QString four = lastFour.toString();
    // Without stored digits the result stays empty, so no mask appears for a card that is not
    // there.
    return four.isEmpty() ? QString() : QStringLiteral("**** **** **** ") + four;
}

// The amount is summed from the linked bills at reading time, with 0 when there are none. The LEFT
// JOIN keeps applications made without a company. The text ends in a space because callers append
// their WHERE clause directly.
const QString kApplicationColumns = QStringLiteral(
    "SELECT a.*, co.company_name, u.employee_name AS applier_name, "
    "(SELECT COALESCE(SUM(b.amount_cents), 0) FROM withdrawal_bills wb "
    " JOIN expenditure_bills b ON b.id = wb.bill_id WHERE wb.application_id = a.id) "
    "AS amount_cents "
    "FROM withdrawal_applications a JOIN users u ON u.id = a.applier_id "
    "LEFT JOIN companies co ON co.id = a.company_id ");

// Its bills stay listed after a refusal or cancellation let them go; their status is the
// application's.
Json application(Database& db, const Row& a) {
    const QString status = a.value(QStringLiteral("status")).toString();
    Json bills = Json::array();
    // The live flag is deliberately absent from this query, since filtering on it would empty the
    // list of a closed application. It runs once per application, so a page of 20 costs 20 of
    // these queries.
    for (const Row& b :
         db.all(QStringLiteral(
                    "SELECT b.id, b.case_id, c.case_no, d.name AS debtor_name, "
                    "b.cost_name, b.amount_cents, b.payee_id, "
                    "u.employee_name AS payee, b.create_time "
                    "FROM withdrawal_bills wb JOIN expenditure_bills b ON b.id = wb.bill_id "
                    "JOIN cases c ON c.id = b.case_id JOIN debtors d ON d.id = c.debtor_id "
                    "JOIN users u ON u.id = b.payee_id "
                    "WHERE wb.application_id = ? ORDER BY b.create_time DESC, b.id DESC"),
                {a.value(QStringLiteral("id"))})) {
        Json j;
        j["id"] = text(b.value(QStringLiteral("id")));
        j["caseId"] = text(b.value(QStringLiteral("case_id")));
        j["caseNo"] = text(b.value(QStringLiteral("case_no")));
        j["debtorName"] = text(b.value(QStringLiteral("debtor_name")));
        j["costName"] = text(b.value(QStringLiteral("cost_name")));
        j["payableAmount"] = records::yuan(b.value(QStringLiteral("amount_cents")));
        j["status"] = utf8(status);
        j["payeeId"] = text(b.value(QStringLiteral("payee_id")));
        j["payee"] = text(b.value(QStringLiteral("payee")));
        j["createTime"] = utf8(timeText(b.value(QStringLiteral("create_time"))));
        bills.push_back(j);
    }
    Json j;
    j["id"] = text(a.value(QStringLiteral("id")));
    j["applyNo"] = text(a.value(QStringLiteral("apply_no")));
    j["applierCoId"] = text(a.value(QStringLiteral("company_id")));
    j["applierCoName"] = text(a.value(QStringLiteral("company_name")));
    j["applierId"] = text(a.value(QStringLiteral("applier_id")));
    j["applierName"] = text(a.value(QStringLiteral("applier_name")));
    j["bankCardId"] = text(a.value(QStringLiteral("bank_card_id")));
    j["bankCardNo"] = utf8(maskedCard(a.value(QStringLiteral("card_last_four"))));
    j["bankName"] = text(a.value(QStringLiteral("bank_name")));
    j["applyAmount"] = records::yuan(a.value(QStringLiteral("amount_cents")));
    j["applyTime"] = utf8(timeText(a.value(QStringLiteral("apply_time"))));
    j["cancelTime"] = utf8(timeText(a.value(QStringLiteral("cancel_time"))));
    j["status"] = utf8(status);
    j["reviewTime"] = utf8(timeText(a.value(QStringLiteral("review_time"))));
    j["reviewExplain"] = text(a.value(QStringLiteral("review_explain")));
    j["repaymentTime"] = utf8(timeText(a.value(QStringLiteral("pay_time"))));
    j["invoiceType"] = text(a.value(QStringLiteral("invoice_type")));
    // These three keys are sent empty for every application; no column is read for them.
    j["invoiceStatus"] = "";
    j["feeParty"] = "";
    j["billType"] = "";
    j["billList"] = bills;
    return j;
}

// An id sent as a string or a number; anything else names nothing.
std::optional<qint64> idOf(const Json& v) {
    if (v.is_string()) return strictId(qstr(v.get<std::string>()));
    // The JSON library also counts unsigned numbers as integers, so they are handled first and
    // checked against the signed maximum. A larger value would turn negative in the cast; here it
    // falls through to the empty result.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > 0 && n <= std::uint64_t(std::numeric_limits<qint64>::max())) return qint64(n);
    }
    // Takes numbers held as signed. With both branches together 7 is accepted, while 0, -3 and 1.5
    // give no id.
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() > 0)
        return v.get<std::int64_t>();
    return std::nullopt;
}

// Returns the ids in the order sent, at least one and at most kMaxBills of them. A missing key,
// null and an empty list get the same answer, while another type is a parameter error. The size is
// tested before the loop, so an oversized list is refused without being parsed.
QList<qint64> requireBillIds(const Json& b) {
    const auto it = b.find("billIds");
    if (it == b.end() || it->is_null() || (it->is_array() && it->empty()))
        throw Refusal{QStringLiteral("请选择提现账单")};
    if (!it->is_array()) refuseParam(QStringLiteral("billIds必须为列表"));
    if (qsizetype(it->size()) > kMaxBills)
        throw Refusal{QStringLiteral("一次最多申请%1条账单").arg(kMaxBills)};
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const Json& v : *it) {
        const auto id = idOf(v);
        if (!id) throw Refusal{kBillTaken};
        // Compared after parsing, so the same id sent once as a number and once as a string is
        // still a duplicate. Without this test both copies would pass the free-bill check in
        // apply, because no link exists yet at that point.
        if (seen.contains(*id)) throw Refusal{QStringLiteral("提现账单不能重复")};
        seen.insert(*id);
        ids << *id;
    }
    return ids;
}

// Today's next number: "TX", the date and a four-digit sequence of the day.
QString nextApplyNo(Database& db, qint64 nowMs) {
    // The day is that of the server's local time zone, so the sequence restarts at local midnight.
    const QString prefix = QStringLiteral("TX") + QDateTime::fromMSecsSinceEpoch(nowMs).toString(
                                                      QStringLiteral("yyyyMMdd"));
    // In LIKE each underscore stands for exactly one character. MAX compares text, which gives the
    // numeric maximum here because the matching numbers share one prefix and are padded to the
    // same width.
    const QVariant last =
        db.scalar(QStringLiteral("SELECT MAX(apply_no) FROM withdrawal_applications "
                                 "WHERE apply_no LIKE ? || '____' AND length(apply_no) = ?"),
                  {prefix, prefix.size() + 4});
    // The day's first number ends in 0001. If the highest one ends in 0041, the part after the
    // prefix reads as 41 and the new number ends in 0042.
    const int next = last.isNull() ? 1 : last.toString().mid(prefix.size()).toInt() + 1;
    return prefix + QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
}

// Whatever the body says about the applier or amounts is ignored: the applier is the token's
// user and the amount is the bills' sum.
Reply apply(Call& call) {
    const Json& b = call.jsonBody();
    auto& db = *call.ctx.db;
    const qint64 me = call.me().id;

    // A missing, null or empty card id asks the user to choose a card. One that cannot be read as
    // an id is answered like a card that does not exist.
    const auto cardIt = b.find("bankCardId");
    if (cardIt == b.end() || cardIt->is_null() ||
        (cardIt->is_string() && cardIt->get<std::string>().empty()))
        throw Refusal{QStringLiteral("请选择银行卡")};
    const auto cardId = idOf(*cardIt);
    if (!cardId) throw Refusal{QStringLiteral("银行卡不存在")};
    const QList<qint64> billIds = requireBillIds(b);
    const QString invoiceType = body::optText(b, "invoiceType").trimmed();
    if (charCount(invoiceType) > 10) refuseParam(QStringLiteral("invoiceType格式不正确"));
    // Stays a null variant, and so becomes SQL NULL, when companyId is missing, null or empty; the
    // application then belongs to no company.
    QVariant companyId;
    if (const auto co = b.find("companyId"); co != b.end() && !co->is_null()) {
        if (!co->is_string() && !co->is_number_integer())
            refuseParam(QStringLiteral("companyId格式不正确"));
        // A number is written out as its decimal text, so the membership check receives a string
        // in both cases.
        const QString text = co->is_string() ? qstr(co->get<std::string>()) : qstr(co->dump());
        if (!text.isEmpty())
            companyId = membership::requireMember(call, text, "companyId").companyId;
    }

    const qint64 now = call.ctx.clock->nowMs();
    try {
        // The checks in this block come before its first insert, so a refusal is thrown while
        // nothing has been written. Checking and linking share one transaction because a bill
        // found free must still be free when it is linked.
        const qint64 id = db.writeTransaction([&] {
            // The owner is part of the lookup, so another user's card gives the same answer as an
            // unknown one. The inner join also requires the card's bank to be listed in banks.
            const auto card = db.one(
                QStringLiteral("SELECT c.type, c.card_no, k.name AS bank_name FROM bank_cards c "
                               "JOIN banks k ON k.code_id = c.bank_code_id "
                               "WHERE c.id = ? AND c.owner_id = ?"),
                {*cardId, me});
            if (!card) throw Refusal{QStringLiteral("银行卡不存在")};
            if (card->value(QStringLiteral("type")).toString() != kPersonal)
                throw Refusal{QStringLiteral("仅支持提现到个人银行卡")};
            // A bill qualifies if the caller is its payee and no live link holds it. Links that
            // are no longer live do not count, so the bills of a cancelled application can be
            // applied for again.
            auto freeBill = db.prepare(QStringLiteral(
                "SELECT b.id FROM expenditure_bills b WHERE b.id = ? AND b.payee_id = ? "
                "AND NOT EXISTS (SELECT 1 FROM withdrawal_bills wb "
                "WHERE wb.bill_id = b.id AND wb.live = 1)"));
            for (const qint64 bill : billIds) {
                Database::run(freeBill, {bill, me});
                if (!freeBill.next()) throw Refusal{kBillTaken};
                // Ends the current result so that the same prepared statement can run for the next
                // bill.
                freeBill.finish();
            }
            const QString cardNo = card->value(QStringLiteral("card_no")).toString();
            // The bank name and the last four digits are copied into the application, so its
            // display does not depend on later changes to the card. The number is computed inside
            // the transaction because it rests on the highest one stored so far.
            const qint64 created =
                db.insert(QStringLiteral(
                              "INSERT INTO withdrawal_applications (apply_no, applier_id, "
                              "company_id, status, apply_time, bank_card_id, bank_name, "
                              "card_last_four, invoice_type) VALUES (?, ?, ?, '0', ?, ?, ?, ?, ?)"),
                          {nextApplyNo(db, now), me, companyId, now, *cardId,
                           card->value(QStringLiteral("bank_name")), cardNo.right(4),
                           invoiceType.isEmpty() ? QVariant() : QVariant(invoiceType)});
            auto link = db.prepare(QStringLiteral(
                "INSERT INTO withdrawal_bills (application_id, bill_id) VALUES (?, ?)"));
            // The live column is not named here and is left to the table's default.
            for (const qint64 bill : billIds) Database::run(link, {created, bill});
            return created;
        });
        // Read back after the transaction, so the reply holds the joined names and the computed
        // sum. The row was just inserted, which is why the result is dereferenced without a test.
        return Reply::ok(
            application(db, *db.one(kApplicationColumns + QStringLiteral("WHERE a.id = ?"), {id})));
    } catch (const DbError& e) {
        // The unique index on live bills is the last guard against a second application.
        if (QString::fromUtf8(e.what()).contains(QLatin1String("UNIQUE")))
            throw Refusal{kBillTaken};
        // Database errors other than a uniqueness conflict are passed on unchanged.
        throw;
    }
}

// Only the caller's applications, whatever searchExample.applierId says.
Reply page(Call& call) {
    const PageQuery q = readPageQuery(call);
    const QString status = q.filter("status").trimmed();
    auto& db = *call.ctx.db;
    QString where = QStringLiteral("WHERE a.applier_id = ? ");
    // Values are bound by position, so this list must grow in the same order as the placeholders:
    // applier, optional status, then limit and offset.
    QVariantList binds{call.me().id};
    if (!status.isEmpty()) {
        where += QStringLiteral("AND a.status = ? ");
        binds << status;
    }
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM withdrawal_applications a ") + where, binds)
            .toLongLong();
    // Added only after the count has run, because the count statement has no placeholders for
    // them.
    binds << q.pageSize << q.offset();
    Json content = Json::array();
    for (const Row& a : db.all(kApplicationColumns + where +
                                   QStringLiteral("ORDER BY a.apply_time DESC, a.id DESC "
                                                  "LIMIT ? OFFSET ?"),
                               binds))
        content.push_back(application(db, a));
    return Reply::ok(pageResult(std::move(content), total));
}

// Only while under review; the closing trigger lets the bills go.
Reply cancel(Call& call) {
    const auto id = strictId(call.args.value(0));
    auto& db = *call.ctx.db;
    // A malformed id, an unknown one and another user's application share one answer. Only the
    // caller's own application can reach the second message below.
    if (!id || !db.one(QStringLiteral("SELECT id FROM withdrawal_applications "
                                      "WHERE id = ? AND applier_id = ?"),
                       {*id, call.me().id}))
        throw Refusal{kNoApplication};
    // The status is tested in the UPDATE itself, so no other change can slip in between a check
    // and the write. Cancelling twice shows the effect: the second call finds status '3', changes
    // no row and is refused.
    const auto changed = db.exec(QStringLiteral("UPDATE withdrawal_applications "
                                                "SET status = '3', cancel_time = ? "
                                                "WHERE id = ? AND applier_id = ? AND status = '0'"),
                                 {call.ctx.clock->nowMs(), *id, call.me().id});
    if (changed.numRowsAffected() != 1) throw Refusal{QStringLiteral("该申请已处理，无法取消")};
    return Reply::ok();
}

// Each of the caller's organisations with its members ranked by what they earned there (all
// their bills of it, whatever became of them); ties by name, then id.
Reply ranking(Call& call) {
    auto& db = *call.ctx.db;
    Json list = Json::array();
    for (const Row& co : membership::companiesOf(db, call.me().id)) {
        Json members = Json::array();
        // The LEFT JOIN keeps members without bills, and COALESCE ranks them with 0 instead of
        // NULL. Matching the company as well as the payee keeps earnings from another organisation
        // out of the sum.
        for (const Row& m :
             db.all(QStringLiteral("SELECT u.id, u.employee_name, u.head_img_url, "
                                   "COALESCE(SUM(b.amount_cents), 0) AS cents "
                                   "FROM memberships m JOIN users u ON u.id = m.user_id "
                                   "LEFT JOIN expenditure_bills b "
                                   "ON b.payee_id = m.user_id AND b.company_id = m.company_id "
                                   "WHERE m.company_id = ? GROUP BY u.id "
                                   "ORDER BY cents DESC, u.employee_name, u.id"),
                    {co.value(QStringLiteral("id"))})) {
            Json j;
            j["id"] = text(m.value(QStringLiteral("id")));
            j["employeeName"] = text(m.value(QStringLiteral("employee_name")));
            j["headImgUrl"] = text(m.value(QStringLiteral("head_img_url")));
            j["totalAmount"] = records::yuan(m.value(QStringLiteral("cents")));
            members.push_back(j);
        }
        Json j;
        j["companyId"] = text(co.value(QStringLiteral("id")));
        j["companyName"] = text(co.value(QStringLiteral("company_name")));
        j["list"] = members;
        list.push_back(j);
    }
    return Reply::ok(list);
}

}  // namespace

// The {id} segment of the cancel path arrives as the handler's first argument.
void registerWithdrawalRoutes(Router& r) {
    r.user(Method::Post, kBase + QStringLiteral("/peopleMediateApply"), apply);
    r.user(Method::Post, kBase + QStringLiteral("/lawyerFindPage"), page);
    r.user(Method::Get, kBase + QStringLiteral("/cancelApply/{id}"), cancel);
    r.user(Method::Get, kBase + QStringLiteral("/getCompanyBill"), ranking);
}
