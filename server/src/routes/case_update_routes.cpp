#include "core/clock.h"
#include "core/database.h"
#include "core/records.h"
#include "files/file_store.h"
#include "routes/case_scope.h"
#include "routes/case_views.h"
#include "routes/route_families.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

// What a mediator reports on a case in mediation: a repayment agreement (stage 381) or a
// repayment (383). Each report becomes a review under review; money moves only when the
// platform passes it (core/case_reviews.cpp).
namespace {

const QString kBase = QStringLiteral("/api/order-service/personMediate");

// The upload tiles of the form stop at 9.
constexpr qsizetype kMaxAnnexes = 9;
// The settlement picker offers 1 to 100 instalments.
constexpr int kMaxInstalments = 100;
// An agreement is settled within this many years; the date picker offers any year.
constexpr int kMaxDeadlineYears = 10;
// Amounts travel in yuan; nine integer digits are far beyond any case.
constexpr qsizetype kMaxYuanDigits = 9;

const QString kAgreementStage = QStringLiteral("381");
const QString kRepaymentStage = QStringLiteral("383");
// Annex codes the form sends: type "3" (mediation), subtype "301" notarisation, "302" proof.
const QString kAnnexType = QStringLiteral("3");

qint64 caseIdQuery(const Call& call) {
    const auto id = strictId(call.requireQuery(QStringLiteral("caseId")));
    if (!id) refuseParam(QStringLiteral("caseId格式不正确"));
    return *id;
}

QString yuanText(qint64 cents) {
    return QString::number(double(cents) / 100.0, 'f', 2);
}

// ?caseId=: {totalPay, reachAnAgreement, instalmentCount, repaymentMode}, every key present.
Reply getReachAnAgreement(Call& call) {
    const qint64 caseId = caseIdQuery(call);
    caseScope::requireVisible(call, caseId);
    const auto plan = caseViews::planOf(*call.ctx.db, caseId);
    Json j;
    j["totalPay"] = plan ? records::yuan(plan->value(QStringLiteral("agreed_cents"))) : Json();
    j["reachAnAgreement"] = plan.has_value();
    j["instalmentCount"] =
        plan ? Json(plan->value(QStringLiteral("instalment_count")).toLongLong()) : Json();
    j["repaymentMode"] = plan ? textOrNull(plan->value(QStringLiteral("repayment_mode"))) : Json();
    return Reply::ok(j);
}

// The amounts of repaymentInfoDto as the client wrote them. Once parsed into a double a number
// has lost the digits that decide whether it had more than two decimals: 0.29999999999999999
// reads back as 0.3.
class SentAmounts {
public:
    using Text = std::map<std::string, std::string>;

    static Text read(const QByteArray& body) {
        SentAmounts sax;
        Json::sax_parse(body.constBegin(), body.constEnd(), &sax);
        return std::move(sax.m_text);
    }

    bool null() { return other(); }
    bool boolean(bool) { return other(); }
    bool number_integer(Json::number_integer_t v) { return number(std::to_string(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return number(std::to_string(v)); }
    bool number_float(Json::number_float_t, const std::string& lexeme) { return number(lexeme); }
    bool string(std::string&) { return other(); }
    bool binary(Json::binary_t&) { return other(); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        m_key = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

private:
    struct Level {
        bool object;
        std::string key;  // under which it sits in its parent object
    };

    bool inDto() const {
        return m_levels.size() == 2 && m_levels[0].object && m_levels[1].object &&
               m_levels[1].key == "repaymentInfoDto";
    }
    // The last of repeated keys counts, as in the parsed body.
    bool other() {
        if (inDto()) m_text.erase(m_key);
        return true;
    }
    bool number(const std::string& lexeme) {
        if (inDto()) m_text[m_key] = lexeme;
        return true;
    }
    bool open(bool object) {
        if (inDto()) m_text.erase(m_key);
        const bool keyed = !m_levels.empty() && m_levels.back().object;
        m_levels.push_back({object, keyed ? m_key : std::string()});
        return true;
    }
    bool close() {
        m_levels.pop_back();
        return true;
    }

    std::vector<Level> m_levels;
    std::string m_key;
    Text m_text;
};

// An amount in yuan as a JSON number, read from the digits sent: positive, at most nine integer
// digits and two decimals, an exponent only where the digits it moves stay within those.
std::optional<qint64> readCents(const Json& obj, const char* key, const QString& label,
                                const SentAmounts::Text& sent) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return std::nullopt;
    if (!it->is_number()) refuseParam(QString::fromUtf8(key) + QStringLiteral("必须为数字"));
    const auto lexeme = sent.find(key);
    const QString text = qstr(lexeme != sent.end() ? lexeme->second : it->dump());
    static const QRegularExpression shape(
        QStringLiteral("^(-?)([0-9]+)(?:\\.([0-9]+))?(?:[eE]([+-]?[0-9]+))?$"));
    const auto m = shape.match(text);
    if (!m.hasMatch()) refuseParam(QString::fromUtf8(key) + QStringLiteral("必须为数字"));
    // value = digits x 10^scale, digits without leading or trailing zeros
    QString digits = m.captured(2) + m.captured(3);
    qint64 scale = -m.captured(3).size();
    if (const QString exp = m.captured(4); !exp.isEmpty()) {
        // Beyond a million the exponent outweighs any digits a request can carry.
        bool ok = false;
        const qint64 e = exp.toLongLong(&ok);
        scale += ok ? std::clamp<qint64>(e, -1000000, 1000000)
                    : (exp.startsWith(u'-') ? -1000000 : 1000000);
    }
    while (digits.startsWith(u'0')) digits.remove(0, 1);
    while (digits.endsWith(u'0')) {
        digits.chop(1);
        ++scale;
    }
    if (digits.isEmpty() || !m.captured(1).isEmpty())
        throw Refusal{label + QStringLiteral("必须大于0")};
    if (digits.size() + scale > kMaxYuanDigits) throw Refusal{label + QStringLiteral("超出范围")};
    if (scale < -2) throw Refusal{label + QStringLiteral("最多保留两位小数")};
    qint64 cents = digits.toLongLong();
    for (qint64 i = 0; i < scale + 2; ++i) cents *= 10;
    return cents;
}

QDate readDate(const Json& obj, const char* key, const QString& missing, const QString& label) {
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString text = body::optText(obj, key).trimmed();
    if (text.isEmpty()) throw Refusal{missing};
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!shape.match(text).hasMatch() || !date.isValid())
        throw Refusal{label + QStringLiteral("格式不正确，应为yyyy-MM-dd")};
    return date;
}

// The settlement terms of an agreement: sent with an agreement, and with a repayment made
// before any agreement exists.
QVariant nullIfEmpty(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

struct Terms {
    QString mode;  // "1" one sum, "2" instalments
    int count = 1;
    int day = 0;
    qint64 agreedCents = 0;
    QString deadline;
};

// The days a report may name, by the server's clock.
struct Days {
    QDate caseCreated;
    QDate today;
    QDate latestDeadline() const { return today.addYears(kMaxDeadlineYears); }
};

// A repayment made before any agreement proposes the method and the amount only: the day it
// was paid is not a deadline, so its dates may be left out. When sent, its agreed date is the
// last date the form picked, the repayment's own or a deadline, so it may lie in the past.
Terms readTerms(const Json& dto, const SentAmounts::Text& sent, qint64 caseRemainingCents,
                bool agreement, const Days& days) {
    Terms t;
    t.mode = body::optText(dto, "repaymentMode");
    if (t.mode.isEmpty()) throw Refusal{QStringLiteral("请选择结清方式")};
    if (t.mode != QLatin1String("1") && t.mode != QLatin1String("2"))
        refuseParam(QStringLiteral("repaymentMode取值无效"));
    t.count = body::optInt(dto, "instalmentCount", 0);
    if (t.count < 1 || t.count > kMaxInstalments)
        throw Refusal{QStringLiteral("还款期数应在1到%1之间").arg(kMaxInstalments)};
    if ((t.count == 1) != (t.mode == QLatin1String("1")))
        throw Refusal{QStringLiteral("结清方式与还款期数不符")};
    const auto agreed = readCents(dto, "agreedRepaymentAmount", QStringLiteral("协议结清额"), sent);
    if (!agreed) throw Refusal{QStringLiteral("请输入协议结清额")};
    if (*agreed > caseRemainingCents)
        throw Refusal{
            QStringLiteral("协议结清额不能超过剩余调解金额%1元").arg(yuanText(caseRemainingCents))};
    t.agreedCents = *agreed;
    if (!agreement && body::optText(dto, "agreedRepaymentDate").trimmed().isEmpty()) {
        t.day = body::optInt(dto, "instalmentDate", 0);
        if (t.day < 0 || t.day > 31) throw Refusal{QStringLiteral("还款日应在1到31之间")};
        return t;
    }
    const QDate deadline =
        readDate(dto, "agreedRepaymentDate", QStringLiteral("请选择协议结清期限"),
                 QStringLiteral("协议结清期限"));
    if (agreement && deadline < days.today)
        throw Refusal{QStringLiteral("协议结清期限不能早于今天")};
    if (!agreement && deadline < days.caseCreated)
        throw Refusal{QStringLiteral("协议结清期限不能早于案件创建日期")};
    if (deadline > days.latestDeadline())
        throw Refusal{QStringLiteral("协议结清期限不能晚于%1")
                          .arg(days.latestDeadline().toString(QStringLiteral("yyyy-MM-dd")))};
    t.deadline = deadline.toString(QStringLiteral("yyyy-MM-dd"));
    // The day of the month the date picker took; a 31st is a day like any other.
    t.day = body::optInt(dto, "instalmentDate", 0);
    if (t.day < 1 || t.day > 31) throw Refusal{QStringLiteral("还款日应在1到31之间")};
    if (t.day != deadline.day()) throw Refusal{QStringLiteral("还款日与所选日期不符")};
    return t;
}

struct Payment {
    qint64 cents = 0;
    QString date;
    QString mode;
    QVariant bankCard;
};

Payment readPayment(const Json& dto, const SentAmounts::Text& sent, qint64 owedCents,
                    const Days& days) {
    static const QRegularExpression cardShape(QStringLiteral("^[0-9]+( [0-9]+)*$"));
    Payment p;
    p.mode = body::optText(dto, "paymentMode");
    if (p.mode.isEmpty()) throw Refusal{QStringLiteral("请选择还款方式")};
    static const QSet<QString> modes = {"1", "2", "3", "4", "5"};
    if (!modes.contains(p.mode)) refuseParam(QStringLiteral("paymentMode取值无效"));
    // Asked for bank transfers only; what the field kept from another mode is dropped.
    if (p.mode == QLatin1String("1")) {
        const QString card = body::optText(dto, "paymentBankCardNo").trimmed();
        if (!card.isEmpty()) {
            if (!cardShape.match(card).hasMatch())
                throw Refusal{QStringLiteral("还款账户只能包含数字")};
            if (QString(card).remove(u' ').size() > 32)
                throw Refusal{QStringLiteral("还款账户不能超过32位数字")};
            p.bankCard = card;
        }
    }
    const auto cents = readCents(dto, "repaymentAmount", QStringLiteral("还款金额"), sent);
    if (!cents) throw Refusal{QStringLiteral("请输入还款金额")};
    if (*cents > owedCents)
        throw Refusal{QStringLiteral("还款金额不能超过剩余未还金额%1元").arg(yuanText(owedCents))};
    p.cents = *cents;
    const QDate date = readDate(dto, "repaymentDate", QStringLiteral("请选择还款日期"),
                                QStringLiteral("还款日期"));
    if (date > days.today) throw Refusal{QStringLiteral("还款日期不能晚于今天")};
    if (date < days.caseCreated) throw Refusal{QStringLiteral("还款日期不能早于案件创建日期")};
    p.date = date.toString(QStringLiteral("yyyy-MM-dd"));
    return p;
}

// The files of the report: uploads of the caller, each once.
QList<qint64> readAnnexes(Call& call, const Json& list, const QString& subtype) {
    if (qsizetype(list.size()) > kMaxAnnexes)
        throw Refusal{QStringLiteral("附件最多%1个").arg(kMaxAnnexes)};
    QList<qint64> ids;
    for (const Json& annex : list) {
        if (!annex.is_object()) refuseParam(QStringLiteral("附件必须为对象"));
        const QString type = body::optText(annex, "type");
        const QString sub = body::optText(annex, "subtype");
        if ((!type.isNull() && type != kAnnexType) || (!sub.isNull() && sub != subtype))
            throw Refusal{QStringLiteral("附件类型与提交类型不符")};
        const QString idText = body::optText(annex, "fileId");
        if (idText.isEmpty()) refuseParam(QStringLiteral("附件缺少fileId"));
        const auto file = call.ctx.files->find(idText);
        if (!file || file->value(QStringLiteral("owner_id")).toLongLong() != call.me().id)
            throw Refusal{QStringLiteral("附件不存在或不是本人上传的文件")};
        const qint64 id = file->value(QStringLiteral("id")).toLongLong();
        if (ids.contains(id)) throw Refusal{QStringLiteral("请勿重复添加同一附件")};
        ids << id;
    }
    return ids;
}

// {caseId, caseNo, lawyerId, lawyerName, lawyerCoId, lawyerCoName, submitType (1 agreement,
// 2 repayment), repaymentInfoDto, proveAnnexList}. Who submits is the token's user; names and
// the case number are the platform's own. Answers the new review's id.
Reply submit(Call& call) {
    const Json& b = call.jsonBody();
    const QString caseText = body::optText(b, "caseId");
    if (caseText.trimmed().isEmpty()) refuseParam(QStringLiteral("缺少caseId"));
    const auto caseId = strictId(caseText);
    if (!caseId) refuseParam(QStringLiteral("caseId格式不正确"));
    const auto org = membership::requireMember(call, body::optText(b, "lawyerCoId"), "lawyerCoId");
    const int type = body::optInt(b, "submitType", 0);
    if (type == 0) refuseParam(QStringLiteral("缺少submitType"));
    if (type != 1 && type != 2) refuseParam(QStringLiteral("submitType只能为1或2"));
    const bool agreement = type == 1;
    const auto dtoIt = b.find("repaymentInfoDto");
    if (dtoIt == b.end() || dtoIt->is_null()) refuseParam(QStringLiteral("缺少repaymentInfoDto"));
    if (!dtoIt->is_object()) refuseParam(QStringLiteral("repaymentInfoDto必须为对象"));
    const Json& dto = *dtoIt;
    const auto annexIt = b.find("proveAnnexList");
    const bool hasAnnexes = annexIt != b.end() && !annexIt->is_null();
    if (hasAnnexes && !annexIt->is_array()) refuseParam(QStringLiteral("proveAnnexList必须为数组"));

    auto& db = *call.ctx.db;
    const CaseOrder order = caseScope::requireVisible(call, *caseId, org.companyId);
    if (order.status != QLatin1String("1"))
        throw Refusal{QStringLiteral("案件不在调解中，无法提交更新（%1）").arg(order.caseNo)};
    const Row kase =
        *db.one(QStringLiteral("SELECT mediation_status, remaining_cents, create_time FROM cases "
                               "WHERE id = ?"),
                {*caseId});
    if (kase.value(QStringLiteral("mediation_status")).toString() == QLatin1String("392"))
        throw Refusal{QStringLiteral("案件已结案，无法提交更新（%1）").arg(order.caseNo)};
    if (db.one(QStringLiteral("SELECT 1 FROM case_reviews WHERE case_id = ? AND "
                              "review_status = '0' LIMIT 1"),
               {*caseId}))
        throw Refusal{QStringLiteral("该案件有待审核的更新，请等待审核结果")};
    const auto plan = caseViews::planOf(db, *caseId);
    if (agreement && plan) throw Refusal{QStringLiteral("已达成还款协议，无法再次更新")};

    const QString payeeText = body::optText(dto, "repaymentCompanyId").trimmed();
    if (payeeText.isEmpty()) throw Refusal{QStringLiteral("请选择收款方")};
    QString payeeName;
    for (const Row& p : caseScope::payeesOf(db, *caseId))
        if (p.value(QStringLiteral("id")).toString() == payeeText)
            payeeName = p.value(QStringLiteral("company_name")).toString();
    if (payeeName.isNull()) throw Refusal{QStringLiteral("收款方不属于该案件")};

    // With an agreement in force its terms stand, and what the form left in those fields
    // is not read.
    const SentAmounts::Text sent = SentAmounts::read(call.request.body());
    const Days days{
        QDateTime::fromMSecsSinceEpoch(kase.value(QStringLiteral("create_time")).toLongLong())
            .date(),
        call.ctx.clock->now().date()};
    std::optional<Terms> terms;
    if (!plan)
        terms = readTerms(dto, sent, kase.value(QStringLiteral("remaining_cents")).toLongLong(),
                          agreement, days);
    std::optional<Payment> payment;
    if (!agreement) {
        const qint64 owed =
            plan ? plan->value(QStringLiteral("remaining_cents")).toLongLong() : terms->agreedCents;
        payment = readPayment(dto, sent, owed, days);
    }
    const QList<qint64> files =
        readAnnexes(call, hasAnnexes ? *annexIt : Json::array(),
                    agreement ? QStringLiteral("301") : QStringLiteral("302"));
    if (!agreement && files.isEmpty()) throw Refusal{QStringLiteral("请上传还款凭证")};

    const qint64 now = call.ctx.clock->nowMs();
    const qint64 reviewId = db.transaction([&] {
        qint64 id = 0;
        if (agreement) {
            id = db.insert(
                QStringLiteral("INSERT INTO case_reviews (case_id, company_id, submitter_id, "
                               "case_stage, review_status, create_time, repayment_mode, "
                               "instalment_count, instalment_date, agreed_cents, "
                               "agreed_repayment_date, repayment_company_id, "
                               "repayment_company_name) "
                               "VALUES (?, ?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, ?)"),
                {*caseId, org.companyId, call.me().id, kAgreementStage, now, terms->mode,
                 terms->count, terms->day, terms->agreedCents, nullIfEmpty(terms->deadline),
                 payeeText, payeeName});
        } else {
            // Before any agreement the repayment carries the plan it proposes, in force only
            // once the repayment passes.
            const qint64 planId =
                plan ? plan->value(QStringLiteral("id")).toLongLong()
                     : db.insert(QStringLiteral(
                                     "INSERT INTO repayment_infos (case_id, repayment_company_id, "
                                     "repayment_company_name, agreed_cents, remaining_cents, "
                                     "repayment_mode, instalment_count, instalment_date, "
                                     "agreed_repayment_date, repayment_status, in_force, "
                                     "create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 0, ?)"),
                                 {*caseId, payeeText, payeeName, terms->agreedCents,
                                  terms->agreedCents, terms->mode, terms->count, terms->day,
                                  nullIfEmpty(terms->deadline), now});
            const qint64 recordId = db.insert(
                QStringLiteral("INSERT INTO repayment_records (repayment_info_id, amount_cents, "
                               "repayment_date, payment_mode, payment_bank_card_no, "
                               "review_status, create_time) VALUES (?, ?, ?, ?, ?, '0', ?)"),
                {planId, payment->cents, payment->date, payment->mode, payment->bankCard, now});
            id = db.insert(
                QStringLiteral("INSERT INTO case_reviews (case_id, company_id, submitter_id, "
                               "case_stage, review_status, create_time, repayment_company_id, "
                               "repayment_company_name, repayment_record_id) "
                               "VALUES (?, ?, ?, ?, '0', ?, ?, ?, ?)"),
                {*caseId, org.companyId, call.me().id, kRepaymentStage, now, payeeText, payeeName,
                 recordId});
        }
        int sort = 0;
        for (const qint64 file : files)
            db.exec(QStringLiteral("INSERT INTO case_review_annexes (review_id, file_id, sort) "
                                   "VALUES (?, ?, ?)"),
                    {id, file, sort++});
        db.exec(QStringLiteral("UPDATE cases SET is_reviewing = 1 WHERE id = ?"), {*caseId});
        return id;
    });
    return Reply::ok(utf8(QString::number(reviewId)));
}

}  // namespace

void registerCaseUpdateRoutes(Router& r) {
    r.user(Method::Get, kBase + QStringLiteral("/getReachAnAgreement"), getReachAnAgreement);
    r.user(Method::Post, kBase + QStringLiteral("/submit"), submit);
}
