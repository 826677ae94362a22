/*
 * Sends reports on mediation cases to the HTTP API of a TestPlatform with demo data, then checks
 * the answers against what other endpoints show. Helpers pick a seeded case by kind and build a
 * valid request body; a data row says what to change in it, and the test function applies the
 * change and posts it. Refusal tests take snapshots first and compare them afterwards, while
 * accepted submissions can go on through decide() to show what a review changes. Data functions
 * run before init() has built the platform, so their tables hold kinds and placeholders instead of
 * real ids, dates or sums.
 */
#include "api_probe.h"
#include "core/database.h"
#include "http/json.h"
#include "test_platform.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

// Reporting results on the local platform's demo data: the agreement state and payees of a
// case, submitted updates, the debtor's contacts, the repayment lists and notes, and the money
// a passed review moves. 周明远 (13800000001) administers 10001 and is a member of 10002;
// 王海涛 (13800000003) is a member of 10001; 陈雨 (13800000006) is in 10003 only.
namespace {
const QString kDemo = QStringLiteral("13800000001");
const QString kMember = QStringLiteral("13800000003");
// Administers 10002: adminOf() lists that organisation's cases through this account, and
// evidenceFollowsItsCase() uses it as a reader who must not open the files of a case of 10001.
const QString kOtherAdmin = QStringLiteral("13800000008");
const QString kStranger = QStringLiteral("13800000006");
// The paths below are built from this one at start-up. Constants of one source file are
// initialised in the order they are written, so a base path has to stand above the paths that
// extend it. Those ending in a slash or in "caseId=" get the id appended directly.
const QString kDesk = QStringLiteral("/api/order-service/personMediate");
const QString kDetail = kDesk + QStringLiteral("/findByCaseId/");
const QString kHistory = kDesk + QStringLiteral("/findRecordByCaseId/");
const QString kReviews = kDesk + QStringLiteral("/review/findPage");
const QString kReviewCounts = kDesk + QStringLiteral("/findReviewCondition");
const QString kCancel = kDesk + QStringLiteral("/cancelSubmit/");
const QString kAgreement = kDesk + QStringLiteral("/getReachAnAgreement?caseId=");
const QString kSubmit = kDesk + QStringLiteral("/submit");
const QString kPayees = QStringLiteral("/api/order-service/contract/findContractById?caseId=");
const QString kReview = QStringLiteral("/api/order-service/caseReviewRecord/findById/");
const QString kRepay = QStringLiteral("/api/order-service/repaymentInfo");
const QString kRepayList = kRepay + QStringLiteral("/getMediationRepaymentInfo");
const QString kRepayCounts = kRepay + QStringLiteral("/getMediationRepaymentInfoCondition");
const QString kNote = kRepay + QStringLiteral("/findMediationRecordForApp/");
const QString kContactBase = QStringLiteral("/api/case-service/emergencyContact");
const QString kContacts = kContactBase + QStringLiteral("/findAllInfoByRelatedIdCard/");
const QString kSaveContact = kContactBase + QStringLiteral("/save");
const QString kDeleteContact = kContactBase + QStringLiteral("/deleteById/");
const QString kSelf = QStringLiteral("/api/case-service/debtor/updateSelfDebtorInfo");
const QString kUpload = QStringLiteral("/api/file-service/file/upload");
const QString kDecide = QStringLiteral("/test-control/review");
// The status codes shared by several checks: repaymentFilters() expects exactly these keys, in
// this order, in the counts, and repaymentShapes() allows no other value for a plan's status or a
// record's review status.
const QStringList kCodes = {"0", "1", "2", "3"};
// The start of a PNG file, with its length given explicitly. upload() puts these 6 bytes before
// the 5 of "proof", which makes the 11 bytes annex() reports as the size; the certificate checks
// use the same bytes as the expected prefix.
const QByteArray kPng("\x89PNG\r\n", 6);

// The one date form the API accepts in these tests; submitRefused() sends slashes and a time of
// day to be turned down. An invalid date gives an empty string.
QString isoDate(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// An agreement's deadline on the 15th, a month or two ahead.
QString deadline() {
    // addMonths() shortens the day where the month is too short, and the 15th then replaces it: 31
    // December 2024 gives 28 February and so 15 February 2025. The result stays after today, and
    // its day matches the instalmentDate of 15 in dto(), which the server compares with it.
    const QDate d = QDate::currentDate().addMonths(2);
    return isoDate(QDate(d.year(), d.month(), 15));
}

// A missing key, a value that is not an object and a field that is not text give an empty string
// alike, so a comparison with a non-empty text also checks that the field is there and is text.
QString field(const QJsonValue& v, const char* key) {
    return v.toObject().value(QLatin1String(key)).toString();
}

// The answer's data with the platform's key order and number forms, which QJsonDocument loses.
Json rawData(const HttpResult& r) {
    // Parsing without exceptions turns a malformed body into a discarded value, which is not an
    // object. Such a body and an answer without data both come out as a null Json, so the caller's
    // next comparison fails instead of the parse throwing.
    const Json parsed = Json::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
    return parsed.is_object() && parsed.contains("data") ? parsed["data"] : Json();
}

// Null and numbers become an empty string, so comparing the result with a non-empty text fails
// when the platform sends the field in another type.
QString s(const Json& j) {
    return j.is_string() ? qstr(j.get<std::string>()) : QString();
}

// Comparing the text is stricter than comparing the values: 3000 and 3000.0 differ, and so does
// another order of keys. Snapshots taken before and after a request are compared this way.
QString dumped(const Json& j) {
    return qstr(j.dump());
}

// Keeps the order of the document, so comparing with a fixed list checks the names, their order
// and that nothing was added. A null value gives an empty list.
QStringList keysOf(const Json& obj) {
    QStringList keys;
    for (const auto& [key, value] : obj.items()) keys << qstr(key);
    return keys;
}

// Money compared in cents, so that 1000 and 1000.0 are the same amount.
qint64 cents(const QJsonValue& v) {
    // Rounding takes out the noise of binary fractions: 1.15 * 100 is slightly below 115 and still
    // gives 115. A missing or null amount reads as 0, so a test that must tell "nothing owed" from
    // "no amount" has to check that separately.
    return qRound64(v.toDouble() * 100);
}

// Writes an amount as the refusal messages show it, with two decimals: 300000 gives "3000.00" and
// 5 gives "0.05".
QString yuanText(qint64 c) {
    return QString::number(double(c) / 100.0, 'f', 2);
}

// Changes applied over a valid body; a null value stands for a field left empty.
QJsonObject merged(QJsonObject base, const QJsonObject& change) {
    // insert() replaces a key that is already there, and a null stays in the body as an explicit
    // null instead of removing the key. The base is a copy, so the caller's object is unchanged.
    for (auto it = change.begin(); it != change.end(); ++it) base.insert(it.key(), it.value());
    return base;
}

// The keys of a repayment plan in the order the platform sends them. repaymentShapes() compares
// the full list, so adding, dropping or moving a field on the server means changing it here too.
const QStringList kPlanKeys = {"id",
                               "caseId",
                               "caseNo",
                               "debtorName",
                               "debtorIdCard",
                               "creditorName",
                               "projectId",
                               "projectName",
                               "disposalAmount",
                               "agreedRepaymentAmount",
                               "repaymentAmount",
                               "remainingAmount",
                               "repaymentMode",
                               "instalmentCount",
                               "instalmentDate",
                               "agreedRepaymentDate",
                               "repaymentDate",
                               "paymentMode",
                               "paymentBankCardNo",
                               "repaymentCompanyId",
                               "repaymentCompanyName",
                               "repaymentStatus",
                               "settleCertificateUrl",
                               "repaymentRecordList"};
// The same kind of ordered list for one entry of a plan's repaymentRecordList.
const QStringList kRecordKeys = {"repaymentAmount", "repaymentDate",   "paymentMode",
                                 "certificateUrl",  "certificateName", "reviewStatus"};
// The ordered keys of a contact as read back. contactLifecycle() checks them on an added contact,
// whose idCard is null and whose isSelf is false.
const QStringList kContactKeys = {
    "id",         "name",         "phone",         "relationship", "sex",   "isConnect",
    "createCoId", "createCoName", "relatedIdCard", "idCard",       "isSelf"};
}  // namespace

// Qt Test calls init() and cleanup() around each data row, so each row works on its own
// TestPlatform and may change cases, files and contacts without affecting the next. The _data
// functions are called outside that pair, when p is empty, and must not use the helpers that need
// it.
class TstCaseReporting : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    // Requests made through the result are those of the given user. The platform object remembers
    // sessions, which is why resetBringsTheDemoBack() has to call forgetSessions() before it uses
    // this again.
    ApiProbe as(const QString& phone) { return p->as(phone); }

    // An organisation without a branch here falls to the administrator of 10001, so a test on
    // another organisation needs its own branch before cases() can list it.
    static QString adminOf(const QString& org) {
        if (org == QLatin1String("10002")) return kOtherAdmin;
        return org == QLatin1String("10003") ? kStranger : kDemo;
    }

    // Every case row of one list status as the organisation's administrator sees it.
    QJsonArray cases(const QString& org, const QString& status) {
        // One page of 200 stands for the whole list, so the demo data has to stay below that for a
        // case to be found reliably. In the tests status "0" lists offered cases, "1" those in
        // mediation and "2" completed ones.
        const auto r =
            as(adminOf(org))
                .postJson(
                    kDesk + QStringLiteral("/findPageApp"),
                    {{"pageNumber", 1},
                     {"pageSize", 200},
                     {"searchExample", QJsonObject{{"lawyerCoId", org}, {"status", status}}}});
        // QVERIFY and QCOMPARE contain a plain return and do not compile in a function with a
        // result. qFail() records the failure and carries on, so the caller then gets whatever the
        // failed answer holds.
        if (r.code() != 200) QTest::qFail(qPrintable(r.msg()), __FILE__, __LINE__);
        return r.data().toObject().value(u"content").toArray();
    }

    // The day the platform registered the case, by the server's clock.
    QDate createdOn(const QString& caseId) {
        // The server can be reached as an object, so its database is asked directly. The stored
        // value is in milliseconds, and the conversion to a local date gives the lower limit that
        // repayment dates are checked against.
        const QVariant ms = p->server().database().scalar(
            QStringLiteral("SELECT create_time FROM cases WHERE id = ?"), {caseId.toLongLong()});
        return QDateTime::fromMSecsSinceEpoch(ms.toLongLong()).date();
    }

    // Read as the administrator of 10001 whoever the test acts as, so that snapshots taken before
    // and after a refused request show the same view of the case.
    QJsonObject detail(const QString& caseId) {
        return as(kDemo).get(kDetail + caseId).data().toObject();
    }

    // The server refuses this for a case without an agreement. Amounts read from the result then
    // count as 0 in cents(), which moneyMovedByDecision() relies on as the starting point of a
    // first repayment.
    QJsonObject note(const QString& caseId) {
        return as(kDemo).get(kNote + caseId).data().toObject();
    }

    // A case of 10001 of one kind:
    //   quiet      周明远's, in mediation, no agreement, nothing under review
    //   plan       周明远's, in mediation, an agreement with at least 2,000 yuan still owed
    //   settled    周明远's, in mediation, an agreement fully repaid
    //   reviewing  周明远's, in mediation, an update under review
    //   closed     周明远's, closed ("392") while in mediation
    //   completed  周明远's, completed
    //   offered    waiting to be received
    //   member     王海涛's, in mediation
    QJsonObject pick(const QString& kind) {
        // Kinds other than completed and offered are looked for among the cases in mediation. That
        // includes "closed", which stays in that list and is told apart by its stage.
        const QString status = kind == QLatin1String("completed") ? QStringLiteral("2")
                               : kind == QLatin1String("offered") ? QStringLiteral("0")
                                                                  : QStringLiteral("1");
        // The first row that fits is returned, and an empty object if none does. The order of the
        // checks matters: offered and member come before the test on the mediator's name, and
        // reviewing and closed before the line that skips cases under review.
        for (const auto& value : cases("10001", status)) {
            const QJsonObject row = value.toObject();
            const QString mediator = field(row, "disposalLawyerName");
            const QJsonValue stage = row.value(u"mediationStatus");
            const bool reviewing = row.value(u"isReviewing").toBool();
            if (kind == QLatin1String("offered")) return row;
            if (kind == QLatin1String("member")) {
                // No stage and no waiting update: the case is free of agreements, and its mediator
                // is not the account that the other kinds belong to.
                if (mediator == QStringLiteral("王海涛") && !reviewing && stage.isNull())
                    return row;
                continue;
            }
            // From here on the case must belong to the account that makes the valid submissions,
            // so a refusal can be put down to the row's change and not to a missing right.
            if (mediator != QStringLiteral("周明远")) continue;
            if (kind == QLatin1String("completed")) return row;
            if (kind == QLatin1String("reviewing") && reviewing) return row;
            if (kind == QLatin1String("closed") && stage == QJsonValue("392")) return row;
            // A waiting update blocks another submission, so the kinds that are meant to accept
            // one leave such cases out.
            if (reviewing) continue;
            if (kind == QLatin1String("quiet") && stage.isNull()) return row;
            if ((kind == QLatin1String("plan") || kind == QLatin1String("settled")) &&
                (stage == QJsonValue("381") || stage == QJsonValue("383"))) {
                // The sum still owed is read from the note, and this is asked just for cases at a
                // stage that goes with an agreement. 200000 cents are 2,000 yuan, enough for the
                // 1000.50 that dto() repays and the 1234.56 of moneyMovedByDecision().
                const qint64 owed = cents(note(field(row, "caseId")).value(u"remainingAmount"));
                if ((kind == QLatin1String("plan") && owed >= 200000) ||
                    (kind == QLatin1String("settled") && owed == 0))
                    return row;
            }
        }
        return {};
    }

    // Each call stores a new file of the given account and returns the server's id for it. The
    // owner matters, because a submission with someone else's file is refused.
    QString upload(const QString& phone, const QString& name = QStringLiteral("凭证.png")) {
        const auto r = as(phone).upload(kUpload, name, kPng + QByteArray("proof"));
        if (r.code() != 200) QTest::qFail(qPrintable(r.msg()), __FILE__, __LINE__);
        return field(r.data(), "fileId");
    }

    // A CaseAnnex as the form makes it from an uploaded file.
    static QJsonObject annex(const QString& fileId, const QString& subtype) {
        // The file is identified by fileId; the rest is what the form would know of it. Subtype
        // 301 goes with an agreement and 302 with a repayment, and submitRefused() sends 301 with
        // a repayment to see the mismatch refused.
        return {{"caseId", QJsonValue()},
                {"createTime", QJsonValue()},
                {"fileId", fileId},
                {"fileName", "凭证.png"},
                {"fileSize", 11},
                {"fileSuffix", "png"},
                {"fileUrl", "/preview/" + fileId},
                {"id", QJsonValue()},
                {"modifyTime", "2024-06-15 10:00:00"},
                {"modifyUserId", QJsonValue()},
                {"modifyUserName", QJsonValue()},
                {"subtype", subtype},
                {"type", "3"}};
    }

    // repaymentInfoDto as the form sends it. `terms`: settlement terms filled in (an
    // agreement, or a repayment before any agreement); otherwise the form's empty values.
    static QJsonObject dto(int type, bool terms, const QString& payee) {
        // The values fit each other so that a row can break one rule at a time: 3 instalments need
        // repaymentMode "2", and instalmentDate 15 is the day of both deadline() and 2024-06-15.
        // The fixed repayment date also needs a case registered no later than that day. The
        // payee's name is a wrong one, which the server must replace by its own.
        const bool repayment = type == 2;
        return {{"instalmentCount", terms ? 3 : 0},
                {"instalmentDate", 15},
                {"agreedRepaymentAmount", terms ? 3000 : 0},
                {"agreedRepaymentDate", repayment ? "2024-06-15" : deadline()},
                {"settleCertificateUrl", ""},
                {"creditorName", ""},
                {"repaymentAmount", repayment ? 1000.5 : 0},
                {"repaymentDate", repayment ? QJsonValue("2024-06-15") : QJsonValue()},
                {"paymentBankCardNo", repayment ? QJsonValue("6222 0200 1234 5678") : QJsonValue()},
                {"paymentMode", repayment ? QJsonValue("1") : QJsonValue()},
                {"repaymentMode", terms ? "2" : "1"},
                {"repaymentCompanyId", payee},
                {"repaymentCompanyName", "客户端写的收款方"},
                {"repaymentChannel", QJsonValue()}};
    }

    static QJsonObject submission(const QJsonObject& row, const QString& org, int type,
                                  const QJsonObject& dto, const QJsonArray& annexes) {
        // The case number and the names of mediator and organisation are false, and the lawyerId
        // is that of another member. submitBothTypes() then finds the platform's case number and
        // the signed-in user in the review, which shows that these fields are not taken from the
        // body.
        return {{"caseId", field(row, "caseId")},
                {"caseNo", "客户端写的案号"},
                {"lawyerId", "20003"},
                {"lawyerName", "冒名顶替"},
                {"lawyerCoId", org},
                {"lawyerCoName", "客户端写的机构"},
                {"submitType", type},
                {"repaymentInfoDto", dto},
                {"proveAnnexList", annexes}};
    }

    // The list starts with the creditor, so this is the creditor's own id. It is asked for as the
    // administrator, because the account under test may not be allowed to see the case.
    QString firstPayee(const QString& caseId) {
        return field(as(kDemo).get(kPayees + caseId).data().toArray().first(), "id");
    }

    // A valid submission of `type` for the case, with one fresh file of the caller's.
    QJsonObject validSubmission(const QString& phone, const QJsonObject& row, int type) {
        // Whether the settlement terms are filled in depends on the agreement state at the moment
        // of the call, so a body has to be built after the decisions that change that state. If
        // the question is refused, as for a stranger, the state reads as false and the terms are
        // sent.
        const QString caseId = field(row, "caseId");
        const bool terms = !as(phone).get(kAgreement + caseId).data()[u"reachAnAgreement"].toBool();
        const QString sub = type == 1 ? QStringLiteral("301") : QStringLiteral("302");
        return submission(row, "10001", type, dto(type, terms, firstPayee(caseId)),
                          {annex(upload(phone), sub)});
    }

    // Returned as raw Json so that dumped() can compare the counts of all statuses at once: a
    // change in any of them shows, not just in the one a test expects to move.
    Json reviewCounts(const QString& phone, const QString& org) {
        return rawData(as(phone).postJson(kReviewCounts, {{"lawyerCoId", org}}));
    }

    // Newest first, which lets the tests find a fresh submission with first(). The organisation
    // has to be named in the query.
    QJsonArray history(const QString& caseId) {
        return as(kDemo)
            .get(kHistory + caseId + QStringLiteral("?lawyerCoId=10001"))
            .data()
            .toArray();
    }

    // "1" pass, "2" reject (the platform's staff), "3" withdrawn by the submitter.
    HttpResult decide(const QString& id, const QString& decision, const QString& caseId) {
        // Withdrawing goes through the public API as the submitter and needs the case id in the
        // body. Passing and rejecting are the platform's work and go through the test control
        // path, without a user of the organisation.
        if (decision == QLatin1String("3"))
            return as(kDemo).send("PUT", kCancel + id,
                                  QJsonDocument(QJsonObject{{"caseId", caseId}}).toJson(),
                                  "application/json");
        return p->api().postJson(
            kDecide, {{"id", id}, {"reviewStatus", decision}, {"reviewExplain", "凭证不清晰"}});
    }

    // Every repayment plan of the organisation that `phone` sees with those filters.
    QJsonArray plans(const QString& phone, const QString& org, const QString& process,
                     const QString& like) {
        // Reads pages of 20 until a shorter one arrives: 45 plans take three requests, and so do
        // 40, where the third page is empty and ends the loop. On a refused page the failure is
        // recorded and the plans gathered so far are dropped.
        QJsonArray all;
        // An empty filter is sent as null, as the form leaves an unset field. repaymentFilters()
        // sends an empty keyword as well and expects the same total.
        const QJsonObject example{{"process", process.isEmpty() ? QJsonValue() : process},
                                  {"lawyerCoId", org},
                                  {"businessType", "4.2"},
                                  {"likeStr", like.isEmpty() ? QJsonValue() : like}};
        for (int page = 1;; ++page) {
            const auto r = as(phone).postJson(
                kRepayList, {{"pageNumber", page}, {"pageSize", 20}, {"searchExample", example}});
            if (r.code() != 200) {
                QTest::qFail(qPrintable(r.msg()), __FILE__, __LINE__);
                return {};
            }
            const QJsonArray content = r.data()[u"content"].toArray();
            for (const auto& item : content) all.append(item);
            if (content.size() < 20) return all;
        }
    }

    // Takes no status, because the counts cover every status for one keyword. repaymentFilters()
    // compares them with the list one status at a time.
    Json repayCounts(const QString& phone, const QString& org, const QString& like) {
        return rawData(
            as(phone).postJson(kRepayCounts, {{"lawyerCoId", org},
                                              {"businessType", "4.2"},
                                              {"likeStr", like.isEmpty() ? QJsonValue() : like}}));
    }

    // The first entry is the debtor's own, and the contacts follow with the newest last. Tests
    // that count contacts or take a seeded one have to leave that first entry out.
    QJsonArray contacts(const QString& idCard) {
        return as(kDemo).get(kContacts + idCard).data().toArray();
    }

    // With a null id this adds a contact; a caller that fills in an id edits that one through the
    // same path. The organisation's name is false, and contactLifecycle() expects the platform's
    // name in its place.
    static QJsonObject contactBody(const QString& idCard) {
        return {{"id", QJsonValue()},
                {"name", "周晓梅"},
                {"phone", "13912345678"},
                {"relationship", "配偶"},
                {"sex", "女"},
                {"isConnect", "1"},
                {"createCoId", "10001"},
                {"createCoName", "客户端写的机构"},
                {"relatedIdCard", idCard},
                {"sourceType", "2"}};
    }

private slots:
    // If the platform does not start, the failed QVERIFY makes Qt Test skip the test function, so
    // no test runs with a platform that is not ready.
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    // Releases the platform before the next init(). Without this the assignment there would build
    // the new one while the old one still exists, since the object is created before the pointer
    // lets go of its old value.
    void cleanup() { p.reset(); }

    // What the form loads: the agreement state, every key present, and the case's payees,
    // the creditor first, the same for every case of a creditor.
    void agreementStateAndPayees() {
        // Goes through the cases in mediation and checks three sources against each other: the
        // agreement state, the plan in the case's detail and the list of payees.
        ApiProbe demo = as(kDemo);
        QHash<QString, QString> payeesOfCreditor;
        int reached = 0, open = 0;
        for (const auto& value : cases("10001", "1")) {
            const QJsonObject row = value.toObject();
            const QString caseId = field(row, "caseId");
            const Json state = rawData(demo.get(kAgreement + caseId));
            // The keys must be there, in this order, even when no agreement exists and the values
            // are null.
            QCOMPARE(keysOf(state), QStringList({"totalPay", "reachAnAgreement", "instalmentCount",
                                                 "repaymentMode"}));
            const QJsonObject plan = detail(caseId).value(u"repaymentInfo").toObject();
            QCOMPARE(state["reachAnAgreement"].get<bool>(), !plan.isEmpty());
            if (plan.isEmpty()) {
                ++open;
                QVERIFY(state["totalPay"].is_null() && state["instalmentCount"].is_null() &&
                        state["repaymentMode"].is_null());
            } else {
                ++reached;
                QVERIFY(state["totalPay"].is_number_float());
                // In this answer totalPay is the sum agreed on, not what has been paid. The
                // totalPay of a case's detail, which moneyMovedByDecision() reads, grows with each
                // passed repayment.
                QCOMPARE(qRound64(state["totalPay"].get<double>() * 100),
                         cents(plan.value(u"agreedRepaymentAmount")));
                QVERIFY(state["instalmentCount"].is_number_integer());
                QCOMPARE(state["instalmentCount"].get<int>(),
                         plan.value(u"instalmentCount").toInt());
                QCOMPARE(s(state["repaymentMode"]), field(plan, "repaymentMode"));
            }

            const Json payees = rawData(demo.get(kPayees + caseId));
            QVERIFY(payees.size() >= 1 && payees.size() <= 3);
            QCOMPARE(s(payees[0]["companyName"]), field(row, "creditorName"));
            for (const Json& payee : payees) {
                QCOMPARE(keysOf(payee), QStringList({"id", "companyName"}));
                QVERIFY(!s(payee["id"]).isEmpty());
            }
            const QString creditor = field(row, "creditorName");
            // The first case of a creditor records the list and later ones must match it as text,
            // so the order of the payees and their ids are compared too.
            if (payeesOfCreditor.contains(creditor))
                QCOMPARE(dumped(payees), payeesOfCreditor[creditor]);
            payeesOfCreditor[creditor] = dumped(payees);
        }
        // Guards the loop against passing without having tested anything: the demo data must have
        // cases both with and without an agreement.
        QVERIFY(reached > 0 && open > 0);
        QSet<QString> sizes;
        for (const QString& list : payeesOfCreditor)
            sizes.insert(QString::number(Json::parse(list.toStdString()).size()));
        // The demo data must also cover creditors with one, two and three payees, the range
        // checked above. Changing the seeded payees can fail this line although the server works
        // as it should.
        QCOMPARE(sizes, QSet<QString>({"1", "2", "3"}));
    }

    // Crosses the reads that take a case id with the ways of asking for a wrong one. The kind
    // column is turned into an id by the test itself, because there is no platform yet when this
    // table is built.
    void caseReadsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("kind");  // of pick(), or a literal case id
        QTest::addColumn<QString>("msg");
        for (const QString& path : {kAgreement, kPayees, kNote}) {
            // Gets a readable row name from the path: what follows the last slash, without the
            // query, so kAgreement gives "getReachAnAgreement".
            const QString name = path.section(u'/', -1).section(u'?', 0, 0);
            QTest::addRow("%s: member, someone else's case", qPrintable(name))
                << path << kMember << "plan"
                << "无权查看该案件";
            // An outsider gets the same message as for an id that does not exist, so the answer
            // does not give away that the case is there. A member of the organisation is told
            // instead that the case is not theirs to view.
            QTest::addRow("%s: organisation not joined", qPrintable(name))
                << path << kStranger << "plan"
                << "案件不存在";
            QTest::addRow("%s: no such case", qPrintable(name)) << path << kDemo << "999999"
                                                                << "案件不存在";
            // Integer parsers commonly accept a leading plus, so this row checks that the id is
            // held to its own format before it is looked up.
            QTest::addRow("%s: signed id", qPrintable(name)) << path << kDemo << "+510001"
                                                             << "参数错误：caseId格式不正确";
        }
        QTest::newRow("getReachAnAgreement: no case id") << kAgreement << kDemo << ""
                                                         << "参数错误：缺少caseId";
        QTest::newRow("findContractById: no case id") << kPayees << kDemo << ""
                                                      << "参数错误：缺少caseId";
        QTest::newRow("note: no agreement") << kNote << kDemo << "quiet"
                                            << "该案件尚未达成还款协议";
    }

    void caseReadsRefused() {
        QFETCH(QString, path);
        QFETCH(QString, phone);
        QFETCH(QString, kind);
        QFETCH(QString, msg);
        // The names of kinds start with a letter, so an empty value, a digit or a plus marks a
        // literal id. The empty check has to come first, since at(0) needs a character.
        const bool literal = kind.isEmpty() || kind.at(0).isDigit() || kind.at(0) == u'+';
        const QString caseId = literal ? kind : field(pick(kind), "caseId");
        // If pick() finds no case, the id is empty and the request would become the "no case id"
        // test by mistake; this stops it here.
        QVERIFY(!caseId.isEmpty() || kind.isEmpty());
        // Encoding matters for the signed id: a bare plus in a query may be read as a space, and
        // the server would then judge another text than the row means.
        const auto r = as(phone).get(path + QUrl::toPercentEncoding(caseId));
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
    }

    // Rows the server must accept, with the change each makes to a valid body. The %created values
    // are filled in by the test, because the day the case was registered is not known here.
    void submitBothTypes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("change");  // over the valid repaymentInfoDto
        QTest::addColumn<int>("files");
        QTest::newRow("agreement, notarised") << "quiet" << 1 << QJsonObject() << 1;
        QTest::newRow("agreement without files") << "quiet" << 1 << QJsonObject() << 0;
        // A payment in one sum needs mode "1" together with a count of 1, and the day has to be
        // that of the deadline. January has 31 days in each year, so the 31st of next January is a
        // valid date whenever the test runs.
        QTest::newRow("agreement in one sum, due on the 31st")
            << "quiet" << 1
            << QJsonObject{{"repaymentMode", "1"},
                           {"instalmentCount", 1},
                           {"instalmentDate", 31},
                           {"agreedRepaymentDate",
                            isoDate(QDate(QDate::currentDate().year() + 1, 1, 31))}}
            << 0;
        const QDate today = QDate::currentDate();
        const QDate last = today.addYears(10);
        // The lower end of the allowed deadlines is today itself, and the next row has the upper
        // end, ten years from today. submitRefused_data() holds the days just outside both.
        // instalmentDate is taken from the same date, or the check of the day would refuse the row
        // first.
        QTest::newRow("agreement due today")
            << "quiet" << 1
            << QJsonObject{{"agreedRepaymentDate", isoDate(today)}, {"instalmentDate", today.day()}}
            << 0;
        // The day comes from the shifted date and not from today: on 29 February addYears(10)
        // gives 28 February, and a day of 29 would not match.
        QTest::newRow("agreement due in ten years")
            << "quiet" << 1
            << QJsonObject{{"agreedRepaymentDate", isoDate(last)}, {"instalmentDate", last.day()}}
            << 0;
        // The form also sends the repayment's own date as the agreed date, with its day.
        QTest::newRow("repayment before any agreement, dated its first day")
            << "quiet" << 2
            << QJsonObject{{"agreedRepaymentDate", "%created"},
                           {"repaymentDate", "%created"},
                           {"instalmentDate", "%createdDay"}}
            << 1;
        QTest::newRow("repayment under an agreement") << "plan" << 2 << QJsonObject() << 2;
        QTest::newRow("repayment before any agreement") << "quiet" << 2 << QJsonObject() << 1;
        // What the account field kept from a bank transfer is not sent on for cash.
        QTest::newRow("repayment in cash, account text left over")
            << "plan" << 2
            << QJsonObject{{"paymentMode", "4"},
                           {"paymentBankCardNo", "abc"},
                           {"repaymentAmount", 800}}
            << 1;
    }

    // Success answers the review's id; the review is under review, by the token's user, with
    // the platform's names, in the case's history and the organisation's list; the case waits.
    void submitBothTypes() {
        QFETCH(QString, kind);
        QFETCH(int, type);
        QFETCH(QJsonObject, change);
        QFETCH(int, files);
        const QJsonObject row = pick(kind);
        QVERIFY(!row.isEmpty());
        const QString caseId = field(row, "caseId");
        // Taken before the body is built and sent, so that the later comparison shows exactly what
        // the submission added.
        const Json countsBefore = reviewCounts(kDemo, "10001");
        const QJsonObject before = detail(caseId);
        const QJsonObject noteBefore = note(caseId);
        QJsonObject body = validSubmission(kDemo, row, type);
        // The row's change goes over the valid content before the placeholders are resolved,
        // because the placeholders come in with that change.
        QJsonObject dtoSent = merged(body.value(u"repaymentInfoDto").toObject(), change);
        const QDate created = createdOn(caseId);
        // Assigning through the iterator changes the value in place. The date and its day number
        // come from the same registration date, so the two agree as the server requires.
        for (auto it = dtoSent.begin(); it != dtoSent.end(); ++it) {
            if (it.value() == QJsonValue("%created")) it.value() = isoDate(created);
            if (it.value() == QJsonValue("%createdDay")) it.value() = created.day();
        }
        body.insert(u"repaymentInfoDto", dtoSent);
        QJsonArray annexes;
        QStringList fileIds;
        // validSubmission() has already attached one file. The list is replaced as a whole, so
        // that the row decides on none, one or two files and the ids are known for the comparison
        // below.
        for (int i = 0; i < files; ++i) {
            fileIds << upload(kDemo);
            annexes.append(annex(fileIds.last(), type == 1 ? "301" : "302"));
        }
        body.insert(u"proveAnnexList", annexes);

        const auto answer = as(kDemo).postJson(kSubmit, body);
        // Comparing the message and not the code makes a failure print the server's reason.
        QCOMPARE(answer.msg(), QStringLiteral("操作成功"));
        QVERIFY(answer.data().isString());
        const QString id = answer.data().toString();

        const Json review = rawData(as(kDemo).get(kReview + id));
        QCOMPARE(s(review["id"]), id);
        QCOMPARE(s(review["caseId"]), caseId);
        QCOMPARE(s(review["caseNo"]), field(row, "caseNo"));
        // The stage names the kind of update, 381 for an agreement and 383 for a repayment. It is
        // the stage the case takes on once the review passes, unless the repayment settles it.
        QCOMPARE(s(review["caseStage"]), type == 1 ? "381" : "383");
        QCOMPARE(s(review["reviewStatus"]), "0");
        // The body claimed another name and id, so this shows that the submitter is taken from the
        // session.
        QCOMPARE(s(review["lawyerName"]), QStringLiteral("周明远"));
        QStringList attached;
        for (const Json& file : review["annexEntityList"]) attached << s(file["fileId"]);
        // Compares the ids in the order they were attached. For the rows without files the loop
        // adds nothing, and both lists are empty.
        QCOMPARE(attached, fileIds);
        const QJsonArray payees = as(kDemo).get(kPayees + caseId).data().toArray();
        // Makes sure the body named the case's first payee; the two checks of the stored payee
        // further down rest on that.
        QCOMPARE(field(payees.first(), "id"), dtoSent.value(u"repaymentCompanyId").toString());
        // A review carries its content under one of two keys, depending on the type. The other has
        // to be null and not an empty object.
        const Json& content = type == 1 ? review["repaymentInfo"] : review["repaymentRecord"];
        QVERIFY(review[type == 1 ? "repaymentRecord" : "repaymentInfo"].is_null());
        QCOMPARE(s(content["repaymentCompanyId"]), field(payees.first(), "id"));
        // The name comes from the platform's list of payees, while the body held a made-up one.
        QCOMPARE(s(content["repaymentCompanyName"]), field(payees.first(), "companyName"));
        if (type == 1) {
            QCOMPARE(qRound64(content["agreedRepaymentAmount"].get<double>() * 100),
                     cents(dtoSent.value(u"agreedRepaymentAmount")));
            QCOMPARE(content["instalmentCount"].get<int>(),
                     dtoSent.value(u"instalmentCount").toInt());
            QCOMPARE(content["instalmentDate"].get<int>(),
                     dtoSent.value(u"instalmentDate").toInt());
            QCOMPARE(s(content["repaymentMode"]), dtoSent.value(u"repaymentMode").toString());
            QCOMPARE(s(content["agreedRepaymentDate"]),
                     dtoSent.value(u"agreedRepaymentDate").toString());
        } else {
            QCOMPARE(qRound64(content["repaymentAmount"].get<double>() * 100),
                     cents(dtoSent.value(u"repaymentAmount")));
            QCOMPARE(s(content["repaymentDate"]), dtoSent.value(u"repaymentDate").toString());
            QCOMPARE(s(content["paymentMode"]), dtoSent.value(u"paymentMode").toString());
            // The account is kept for mode "1" alone. The cash row sends "abc", which would be
            // refused with a bank transfer; its acceptance and the missing account here show that
            // the text was neither judged nor stored.
            QCOMPARE(content["paymentBankCardNo"].is_string(),
                     dtoSent.value(u"paymentMode") == "1");
            if (content["paymentBankCardNo"].is_string())
                QCOMPARE(s(content["paymentBankCardNo"]),
                         dtoSent.value(u"paymentBankCardNo").toString());
        }

        // The newest of the case's history, under review in the organisation's list.
        QCOMPARE(field(history(caseId).first(), "id"), id);
        // Looks for the review in the organisation's list, narrowed to the debtor's name and the
        // waiting status so that the new entry is likely to stand on the single page of 20 that is
        // read.
        bool listed = false;
        for (const auto& item :
             as(kDemo)
                 .postJson(kReviews, {{"pageNumber", 1},
                                      {"pageSize", 20},
                                      {"searchExample",
                                       QJsonObject{{"lawyerCoId", "10001"},
                                                   {"reviewStatus", "0"},
                                                   {"debtorName", field(row, "debtorName")}}}})
                 .data()[u"content"]
                 .toArray())
            listed = listed || field(item, "id") == id;
        QVERIFY(listed);
        // The expected result is the earlier snapshot with one more waiting review. Comparing the
        // full text also proves that the counts of the other statuses stayed the same.
        Json countsAfter = countsBefore;
        countsAfter["0"] = countsBefore["0"].get<qint64>() + 1;
        QCOMPARE(dumped(reviewCounts(kDemo, "10001")), dumped(countsAfter));

        // The case waits on the review; no money has moved yet.
        const QJsonObject after = detail(caseId);
        QVERIFY(after.value(u"isReviewing").toBool());
        // The sum and the stage stay as they were until the review is decided;
        // moneyMovedByDecision() checks the step that follows.
        QCOMPARE(after.value(u"remainingMediationAmount"),
                 before.value(u"remainingMediationAmount"));
        QCOMPARE(after.value(u"mediationStatus"), before.value(u"mediationStatus"));
        // A repayment proposing an agreement does not make one while it waits.
        QCOMPARE(as(kDemo).get(kAgreement + caseId).data()[u"reachAnAgreement"].toBool(),
                 kind == QLatin1String("plan"));
        if (kind == QLatin1String("plan")) {
            // The note lists the repayment under review beside the others.
            const QJsonObject noteAfter = note(caseId);
            QCOMPARE(noteAfter.value(u"remainingAmount"), noteBefore.value(u"remainingAmount"));
            const QJsonArray records = noteAfter.value(u"repaymentRecordList").toArray();
            QCOMPARE(records.size(), noteBefore.value(u"repaymentRecordList").toArray().size() + 1);
            // The picked plan had nothing under review, so exactly one record may be waiting with
            // this amount. Two would mean that the submission was entered twice.
            int waiting = 0;
            for (const auto& x : records)
                if (field(x, "reviewStatus") == QLatin1String("0") &&
                    cents(x[u"repaymentAmount"]) == cents(dtoSent.value(u"repaymentAmount")))
                    ++waiting;
            QCOMPARE(waiting, 1);
        }
    }

    // Each row breaks a valid body in one place and names the message expected for it. Values such
    // as "%2+" and the markers in the messages depend on the picked case and are filled in by
    // submitRefused().
    void submitRefused_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("top");  // over the valid body
        QTest::addColumn<QJsonObject>("dto");  // over its repaymentInfoDto
        QTest::addColumn<QString>("files");    // how proveAnnexList is made, "" as valid
        QTest::addColumn<QString>("msg");      // %1 case number, %2 owed, %3 case remaining
        const QJsonObject none;
        // Typed parameters let the rows pass braced lists: those convert to QJsonObject here,
        // while the stream operator of a data row cannot deduce a type from them.
        const auto row = [&](const char* name, const QString& phone, const QString& kind, int type,
                             const QJsonObject& top, const QJsonObject& dto, const QString& files,
                             const QString& msg) {
            QTest::newRow(name) << phone << kind << type << top << dto << files << msg;
        };
        // The case and who asks.
        row("not in mediation: completed", kDemo, "completed", 2, none, none, "",
            "案件不在调解中，无法提交更新（%1）");
        row("not in mediation: offered", kDemo, "offered", 1, none, none, "",
            "案件不在调解中，无法提交更新（%1）");
        row("closed", kDemo, "closed", 2, none, none, "", "案件已结案，无法提交更新（%1）");
        row("an update under review", kDemo, "reviewing", 2, none, none, "",
            "该案件有待审核的更新，请等待审核结果");
        row("agreement already reached", kDemo, "plan", 1, none, none, "",
            "已达成还款协议，无法再次更新");
        row("organisation not joined", kDemo, "quiet", 1, {{"lawyerCoId", "10003"}}, none, "",
            "无权访问该机构");
        // The submitter belongs to 10002, so the organisation itself is accepted, but the case is
        // not one of its own. Access to the organisation and ownership of the case are two
        // separate checks.
        row("case of another organisation", kDemo, "quiet", 1, {{"lawyerCoId", "10002"}}, none, "",
            "案件不存在");
        row("member, someone else's case", kMember, "quiet", 1, none, none, "", "无权查看该案件");
        row("stranger", kStranger, "quiet", 1, none, none, "", "无权访问该机构");
        // Naming an organisation they do belong to gets the stranger past the first check, and the
        // case is then reported as not existing.
        row("stranger, in their own organisation", kStranger, "quiet", 1, {{"lawyerCoId", "10003"}},
            none, "", "案件不存在");
        row("no case", kDemo, "quiet", 1, {{"caseId", QJsonValue()}}, none, "",
            "参数错误：缺少caseId");
        // The kind of update.
        row("submit type 3", kDemo, "quiet", 1, {{"submitType", 3}}, none, "",
            "参数错误：submitType只能为1或2");
        // A text "1" is not converted to a number, although its value would be a valid type.
        row("submit type as text", kDemo, "quiet", 1, {{"submitType", "1"}}, none, "",
            "参数错误：submitType必须为整数");
        row("no submit type", kDemo, "quiet", 1, {{"submitType", QJsonValue()}}, none, "",
            "参数错误：缺少submitType");
        row("no content", kDemo, "quiet", 1, {{"repaymentInfoDto", QJsonValue()}}, none, "",
            "参数错误：缺少repaymentInfoDto");
        // Amounts.
        row("repayment of 0", kDemo, "plan", 2, none, {{"repaymentAmount", 0}}, "",
            "还款金额必须大于0");
        row("negative repayment", kDemo, "plan", 2, none, {{"repaymentAmount", -5}}, "",
            "还款金额必须大于0");
        row("repayment with 3 decimals", kDemo, "plan", 2, none, {{"repaymentAmount", 10.005}}, "",
            "还款金额最多保留两位小数");
        row("repayment as text", kDemo, "plan", 2, none, {{"repaymentAmount", "100"}}, "",
            "参数错误：repaymentAmount必须为数字");
        row("no repayment amount", kDemo, "plan", 2, none, {{"repaymentAmount", QJsonValue()}}, "",
            "请输入还款金额");
        // "%2+" becomes one cent more than is owed. With 2000.00 owed the body carries 2000.01,
        // and the message has to name 2000.00 as the limit.
        row("repayment above what is owed", kDemo, "plan", 2, none, {{"repaymentAmount", "%2+"}},
            "", "还款金额不能超过剩余未还金额%2元");
        // Without an agreement the limit is the sum the same body proposes, 3000 in dto(), so one
        // cent above it is refused.
        row("repayment above the agreement it proposes", kDemo, "quiet", 2, none,
            {{"repaymentAmount", 3000.01}}, "", "还款金额不能超过剩余未还金额3000.00元");
        // "%3+" is one cent above what remains on the case, the highest sum an agreement may
        // settle on.
        row("agreement above the case's remaining amount", kDemo, "quiet", 1, none,
            {{"agreedRepaymentAmount", "%3+"}}, "", "协议结清额不能超过剩余调解金额%3元");
        row("agreement of 0", kDemo, "quiet", 1, none, {{"agreedRepaymentAmount", 0}}, "",
            "协议结清额必须大于0");
        row("agreement with 3 decimals", kDemo, "quiet", 1, none,
            {{"agreedRepaymentAmount", 2999.999}}, "", "协议结清额最多保留两位小数");
        row("no agreed amount", kDemo, "quiet", 2, none, {{"agreedRepaymentAmount", QJsonValue()}},
            "", "请输入协议结清额");
        // Dates.
        row("repayment date with slashes", kDemo, "plan", 2, none,
            {{"repaymentDate", "2024/06/15"}}, "", "还款日期格式不正确，应为yyyy-MM-dd");
        // The form of the date is right but February has no 30th, so matching the pattern
        // yyyy-MM-dd is not enough to accept it.
        row("no such day", kDemo, "plan", 2, none, {{"repaymentDate", "2024-02-30"}}, "",
            "还款日期格式不正确，应为yyyy-MM-dd");
        row("repayment date to come", kDemo, "plan", 2, none, {{"repaymentDate", "%tomorrow"}}, "",
            "还款日期不能晚于今天");
        row("no repayment date", kDemo, "plan", 2, none, {{"repaymentDate", QJsonValue()}}, "",
            "请选择还款日期");
        row("deadline with time", kDemo, "quiet", 1, none,
            {{"agreedRepaymentDate", "2024-06-15 00:00:00"}}, "",
            "协议结清期限格式不正确，应为yyyy-MM-dd");
        row("no deadline", kDemo, "quiet", 1, none, {{"agreedRepaymentDate", QJsonValue()}}, "",
            "请选择协议结清期限");
        row("deadline 1900-01-01", kDemo, "quiet", 1, none, {{"agreedRepaymentDate", "1900-01-01"}},
            "", "协议结清期限不能早于今天");
        row("deadline yesterday", kDemo, "quiet", 1, none, {{"agreedRepaymentDate", "%yesterday"}},
            "", "协议结清期限不能早于今天");
        row("deadline 9999-12-31", kDemo, "quiet", 1, none, {{"agreedRepaymentDate", "9999-12-31"}},
            "", "协议结清期限不能晚于%4");
        // One day past the last deadline that submitBothTypes_data() has accepted; together the
        // two rows fix the limit to the day.
        row("deadline a day past ten years", kDemo, "quiet", 1, none,
            {{"agreedRepaymentDate", "%beyond"}}, "", "协议结清期限不能晚于%4");
        // The deadline falls on the 15th, so 14 is in range and still wrong. The repayment row
        // that follows does the same with 16 against 2024-06-15.
        row("day not the deadline's", kDemo, "quiet", 1, none, {{"instalmentDate", 14}}, "",
            "还款日与所选日期不符");
        row("repayment's day not its date's", kDemo, "quiet", 2, none, {{"instalmentDate", 16}}, "",
            "还款日与所选日期不符");
        row("repayment date 1900-01-01", kDemo, "plan", 2, none, {{"repaymentDate", "1900-01-01"}},
            "", "还款日期不能早于案件创建日期");
        // A repayment may be dated no earlier than the day the case was registered. That day
        // itself is accepted in submitBothTypes_data().
        row("repayment the day before the case", kDemo, "plan", 2, none,
            {{"repaymentDate", "%beforeCase"}}, "", "还款日期不能早于案件创建日期");
        // The day is set to 1 to match the date, so that the refusal comes from the date's lower
        // limit and not from the comparison of the day. The row for 9999-12-31 sets 31 for the
        // same reason.
        row("proposal dated 1900-01-01", kDemo, "quiet", 2, none,
            {{"agreedRepaymentDate", "1900-01-01"}, {"instalmentDate", 1}}, "",
            "协议结清期限不能早于案件创建日期");
        row("proposal dated 9999-12-31", kDemo, "quiet", 2, none,
            {{"agreedRepaymentDate", "9999-12-31"}, {"instalmentDate", 31}}, "",
            "协议结清期限不能晚于%4");
        // Settlement terms.
        row("101 instalments", kDemo, "quiet", 1, none, {{"instalmentCount", 101}}, "",
            "还款期数应在1到100之间");
        row("no instalments", kDemo, "quiet", 2, none, {{"instalmentCount", 0}}, "",
            "还款期数应在1到100之间");
        // dto() sends 3 instalments, which contradicts payment in one sum. The next row has the
        // opposite case, instalments with a count of 1.
        row("one sum in 3 instalments", kDemo, "quiet", 1, none, {{"repaymentMode", "1"}}, "",
            "结清方式与还款期数不符");
        row("instalments in one", kDemo, "quiet", 1, none,
            {{"repaymentMode", "2"}, {"instalmentCount", 1}}, "", "结清方式与还款期数不符");
        // 32 differs from the deadline's day as well, so the expected message also fixes that the
        // range is judged before the match with the date.
        row("day 32", kDemo, "quiet", 1, none, {{"instalmentDate", 32}}, "", "还款日应在1到31之间");
        row("day 0", kDemo, "quiet", 1, none, {{"instalmentDate", 0}}, "", "还款日应在1到31之间");
        row("no settlement method", kDemo, "quiet", 1, none, {{"repaymentMode", QJsonValue()}}, "",
            "请选择结清方式");
        row("settlement method 3", kDemo, "quiet", 1, none, {{"repaymentMode", "3"}}, "",
            "参数错误：repaymentMode取值无效");
        // Payee, mode and account.
        row("no payee", kDemo, "plan", 2, none, {{"repaymentCompanyId", QJsonValue()}}, "",
            "请选择收款方");
        row("another creditor's payee", kDemo, "quiet", 1, none,
            {{"repaymentCompanyId", "%foreign"}}, "", "收款方不属于该案件");
        row("no payment mode", kDemo, "plan", 2, none, {{"paymentMode", QJsonValue()}}, "",
            "请选择还款方式");
        row("payment mode 6", kDemo, "plan", 2, none, {{"paymentMode", "6"}}, "",
            "参数错误：paymentMode取值无效");
        // The account holds two capital letters O among the digits. The spaces are not the
        // problem, as dto() sends an account with spaces that is accepted.
        row("account with letters", kDemo, "plan", 2, none,
            {{"paymentBankCardNo", "6222 02OO 1234"}}, "", "还款账户只能包含数字");
        row("account with a dash", kDemo, "plan", 2, none, {{"paymentBankCardNo", "6222-0200"}}, "",
            "还款账户只能包含数字");
        // One digit above the limit of 32 that the message names.
        row("account of 33 digits", kDemo, "plan", 2, none,
            {{"paymentBankCardNo", QString(33, u'6')}}, "", "还款账户不能超过32位数字");
        // Files.
        row("repayment without proof", kDemo, "plan", 2, none, none, "none", "请上传还款凭证");
        row("someone else's file", kDemo, "plan", 2, none, none, "foreign",
            "附件不存在或不是本人上传的文件");
        row("deleted file", kDemo, "plan", 2, none, none, "deleted",
            "附件不存在或不是本人上传的文件");
        row("no such file", kDemo, "quiet", 1, none, none, "missing",
            "附件不存在或不是本人上传的文件");
        row("one file twice", kDemo, "plan", 2, none, none, "twice", "请勿重复添加同一附件");
        // The test uploads ten different files for this row, so the limit is reached without a
        // repeated file triggering the refusal of duplicates.
        row("ten files", kDemo, "quiet", 1, none, none, "ten", "附件最多9个");
        row("notarisation as a proof", kDemo, "plan", 2, none, none, "notarisation",
            "附件类型与提交类型不符");
    }

    // Each refusal says why and leaves the case, its reviews and its money as they were.
    void submitRefused() {
        QFETCH(QString, phone);
        QFETCH(QString, kind);
        QFETCH(int, type);
        QFETCH(QJsonObject, top);
        QFETCH(QJsonObject, dto);
        QFETCH(QString, files);
        QFETCH(QString, msg);
        const QJsonObject row = pick(kind);
        QVERIFY(!row.isEmpty());
        const QString caseId = field(row, "caseId");
        const QJsonObject before = detail(caseId);
        // For a case without an agreement this is 0, which does no harm because the rows that use
        // "%2" pick a case with a plan.
        const qint64 owed = cents(note(caseId).value(u"remainingAmount"));
        const qint64 remaining = cents(before.value(u"remainingMediationAmount"));
        const QJsonArray historyBefore = history(caseId);
        const Json countsBefore = reviewCounts(kDemo, "10001");

        // For the other member the body is built as the administrator, so it is a valid one. The
        // refusal then shows that the right to the case is checked although everything in the body
        // is in order.
        QJsonObject body = validSubmission(phone == kMember ? kDemo : phone, row, type);
        QJsonObject d = merged(body.value(u"repaymentInfoDto").toObject(), dto);
        // Values that depend on the case.
        for (auto it = d.begin(); it != d.end(); ++it) {
            if (it.value() == QJsonValue("%2+")) it.value() = double(owed + 1) / 100.0;
            if (it.value() == QJsonValue("%3+")) it.value() = double(remaining + 1) / 100.0;
            // Two days ahead, so the date still lies in the future if midnight passes between
            // building the body and the server's check.
            if (it.value() == QJsonValue("%tomorrow"))
                it.value() = isoDate(QDate::currentDate().addDays(2));
            if (it.value() == QJsonValue("%yesterday"))
                it.value() = isoDate(QDate::currentDate().addDays(-1));
            if (it.value() == QJsonValue("%beyond"))
                it.value() = isoDate(QDate::currentDate().addYears(10).addDays(1));
            if (it.value() == QJsonValue("%beforeCase"))
                it.value() = isoDate(createdOn(caseId).addDays(-1));
            // Looks for a payee id that the case does not have among four of the demo data. At
            // least one of them must be foreign to the case, or the placeholder itself would be
            // sent.
            if (it.value() == QJsonValue("%foreign")) {
                QSet<QString> own;
                for (const auto& payee : as(kDemo).get(kPayees + caseId).data().toArray())
                    own.insert(field(payee, "id"));
                for (const char* creditor : {"810001", "810002", "810003", "810004"})
                    if (!own.contains(QLatin1String(creditor))) it.value() = creditor;
            }
        }
        body.insert(u"repaymentInfoDto", d);
        const QString sub = type == 1 ? QStringLiteral("301") : QStringLiteral("302");
        QJsonArray annexes;
        if (files == QLatin1String("foreign")) {
            annexes.append(annex(upload(kMember), sub));
        } else if (files == QLatin1String("deleted")) {
            // A fresh upload may still be deleted by its owner, which the check of the code
            // confirms. What is then submitted is the id of a file that was the submitter's own.
            const QString id = upload(kDemo);
            QCOMPARE(as(kDemo).get(QStringLiteral("/api/file-service/file/delete/") + id).code(),
                     200);
            annexes.append(annex(id, sub));
        } else if (files == QLatin1String("missing")) {
            annexes.append(annex(QStringLiteral("999999999"), sub));
        } else if (files == QLatin1String("twice")) {
            const QString id = upload(kDemo);
            annexes = {annex(id, sub), annex(id, sub)};
        } else if (files == QLatin1String("ten")) {
            for (int i = 0; i < 10; ++i) annexes.append(annex(upload(kDemo), sub));
        } else if (files == QLatin1String("notarisation")) {
            annexes.append(annex(upload(kDemo), QStringLiteral("301")));
        } else if (files.isEmpty()) {
            // An empty column keeps the file that validSubmission() attached. "none" matches no
            // branch and leaves the list empty, which is what its row needs.
            annexes = body.value(u"proveAnnexList").toArray();
        }
        body.insert(u"proveAnnexList", annexes);
        // Applied last, because a row may replace a whole part of the body, such as a null
        // repaymentInfoDto. Done earlier, the insert of the edited content above would put it
        // back.
        for (auto it = top.begin(); it != top.end(); ++it) body.insert(it.key(), it.value());

        const auto r = as(phone).postJson(kSubmit, body);
        QCOMPARE(r.code(), 500);
        // replace() fills each marker by its name. QString::arg() would put its value in the
        // lowest marker present, so a message that holds just %2 would get the case number.
        QCOMPARE(r.msg(),
                 QString(msg)
                     .replace(QStringLiteral("%1"), field(row, "caseNo"))
                     .replace(QStringLiteral("%2"), yuanText(owed))
                     .replace(QStringLiteral("%3"), yuanText(remaining))
                     .replace(QStringLiteral("%4"), isoDate(QDate::currentDate().addYears(10))));
        // The history, the counts and the detail together show that nothing was stored: no review,
        // no change in the totals, no moved money and no waiting flag on the case.
        QCOMPARE(history(caseId), historyBefore);
        QCOMPARE(dumped(reviewCounts(kDemo, "10001")), dumped(countsBefore));
        QCOMPARE(detail(caseId), before);
    }

    // One update at a time: a second waits until the first is decided or withdrawn.
    void secondSubmissionWaits() {
        const QJsonObject row = pick("plan");
        const QString caseId = field(row, "caseId");
        const auto first = as(kDemo).postJson(kSubmit, validSubmission(kDemo, row, 2));
        QCOMPARE(first.code(), 200);
        // The second body is valid and has its own new file, so the waiting review is the one
        // thing it can be refused for.
        const auto second = as(kDemo).postJson(kSubmit, validSubmission(kDemo, row, 2));
        QCOMPARE(second.msg(), QStringLiteral("该案件有待审核的更新，请等待审核结果"));
        // The history still starts with the first submission, so the refused one left no entry.
        QCOMPARE(field(history(caseId).first(), "id"), first.data().toString());
        QCOMPARE(decide(first.data().toString(), "3", caseId).code(), 200);
        QVERIFY(!detail(caseId).value(u"isReviewing").toBool());
        // After the withdrawal the same kind of body is accepted and the case is under review
        // again, so a withdrawn update does not block the case for good.
        const auto third = as(kDemo).postJson(kSubmit, validSubmission(kDemo, row, 2));
        QCOMPARE(third.code(), 200);
        QVERIFY(detail(caseId).value(u"isReviewing").toBool());
    }

    void caseStaysWhileReviewed_data() {
        QTest::addColumn<QString>("action");  // "back" gives the case back, "transfer" to 王海涛
        QTest::addColumn<QString>("decision");  // how the review ends before the second try
        QTest::newRow("give back, review passed") << "back"
                                                  << "1";
        QTest::newRow("give back, review withdrawn") << "back"
                                                     << "3";
        QTest::newRow("transfer, review rejected") << "transfer"
                                                   << "2";
    }

    // While an update waits for its review the case stays with its mediator; once the review
    // ends it may be given back or transferred again.
    void caseStaysWhileReviewed() {
        QFETCH(QString, action);
        QFETCH(QString, decision);
        const QJsonObject row = pick("plan");
        QVERIFY(!row.isEmpty());
        const QString caseId = field(row, "caseId");
        // The request is sent twice, before and after the review has ended, and has to be the same
        // both times for the difference in the answer to come from the review. Giving back takes a
        // bare list of case ids, the transfer an object with the ids and the new mediator.
        const auto move = [&] {
            if (action == QLatin1String("back"))
                return as(kDemo).post(kDesk + QStringLiteral("/chargeback"),
                                      QJsonDocument(QJsonArray{caseId}).toJson());
            return as(kDemo).postJson(kDesk + QStringLiteral("/reassignment"),
                                      {{"caseIds", QJsonArray{caseId}},
                                       {"mediatorId", "20003"},
                                       {"mediatorName", "王海涛"}});
        };
        const auto submitted = as(kDemo).postJson(kSubmit, validSubmission(kDemo, row, 2));
        QCOMPARE(submitted.code(), 200);
        const QJsonObject before = detail(caseId);

        const auto refused = move();
        QCOMPARE(refused.code(), 500);
        // The message names the refused action and the case number, so the two actions share one
        // text with two markers.
        QCOMPARE(refused.msg(), QStringLiteral("案件有待审核的更新，暂不能%1（%2）")
                                    .arg(action == QLatin1String("back") ? QStringLiteral("退回")
                                                                         : QStringLiteral("转派"),
                                         field(row, "caseNo")));
        // The detail and the review's own status are both unchanged: a refused move must neither
        // take the case away nor end the review.
        QCOMPARE(detail(caseId), before);
        QCOMPARE(s(rawData(as(kDemo).get(kReview + submitted.data().toString()))["reviewStatus"]),
                 "0");

        QCOMPARE(decide(submitted.data().toString(), decision, caseId).code(), 200);
        QCOMPARE(move().msg(), QStringLiteral("操作成功"));
        // Stays empty if the case is not found in the list, which fails the comparison below. A
        // returned case has to show up among the offered ones, a transferred one among those in
        // mediation with its new mediator.
        QString now;
        for (const auto& c : cases("10001", action == QLatin1String("back") ? "0" : "1"))
            if (field(c, "caseId") == caseId)
                now = action == QLatin1String("back") ? QStringLiteral("offered")
                                                      : field(c, "disposalLawyerName");
        QCOMPARE(now, action == QLatin1String("back") ? QStringLiteral("offered")
                                                      : QStringLiteral("王海涛"));
    }

    void submittedFilesStay_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("msg");
        QTest::newRow("proof under review") << "proof"
                                            << "已提交的附件不能删除";
        QTest::newRow("proof of a withdrawn update") << "withdrawn"
                                                     << "已提交的附件不能删除";
        QTest::newRow("notarisation of the case") << "notarisation"
                                                  << "已提交的附件不能删除";
        QTest::newRow("settlement certificate") << "certificate"
                                                << "平台出具的文件不能删除";
    }

    // Once handed in or issued, a file is part of the record, even for the one who uploaded
    // it or holds it; only a fresh upload may go.
    void submittedFilesStay() {
        // Brings a file into the state the row names, then tries to delete it as the account that
        // uploaded it or whose case it belongs to.
        QFETCH(QString, file);
        QFETCH(QString, msg);
        QString id;
        if (file == QLatin1String("certificate")) {
            // The file id is the last part of the certificate's address. Not every settled plan
            // has a certificate, so the search goes on until one is found; the check on id then
            // stops further assignments.
            for (const auto& c : cases("10001", "2"))
                if (field(c, "disposalLawyerName") == QStringLiteral("周明远") && id.isEmpty())
                    id = field(note(field(c, "caseId")), "settleCertificateUrl").section(u'/', -1);
        } else {
            const int type = file == QLatin1String("notarisation") ? 1 : 2;
            const QJsonObject row = pick(type == 1 ? "quiet" : "plan");
            const QJsonObject body = validSubmission(kDemo, row, type);
            id = field(body.value(u"proveAnnexList").toArray().first(), "fileId");
            const auto submitted = as(kDemo).postJson(kSubmit, body);
            QCOMPARE(submitted.code(), 200);
            // A proof is left under review, a withdrawn one is taken back with "3", and a
            // notarisation is passed with "1" so that it belongs to the case. In each of these
            // states the file has to stay.
            if (file != QLatin1String("proof"))
                QCOMPARE(
                    decide(submitted.data().toString(), type == 1 ? "1" : "3", field(row, "caseId"))
                        .code(),
                    200);
        }
        QVERIFY(!id.isEmpty());
        const auto r = as(kDemo).get(QStringLiteral("/api/file-service/file/delete/") + id);
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
        // The file still opens after the refused deletion, so the refusal is more than a message.
        QCOMPARE(as(kDemo).get(QStringLiteral("/api/file-service/file/preview/") + id).status, 200);
    }

    // Each kind of file is tried with readers who differ in one respect: administrator of the
    // case's organisation, administrator of another one, and a member who is not the mediator. The
    // two rows for a fresh upload show that an administrator gains access through the case and not
    // through the office.
    void evidenceFollowsItsCase_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<int>("status");
        const QString superAdmin = QStringLiteral("13800000002");  // 李静, of 10001
        // 孙立 administers 10002, where 周明远 is a member: sharing an organisation with the
        // uploader opens nothing of a case in another.
        for (const char* file : {"proof", "notarisation", "certificate"}) {
            QTest::addRow("%s: administrator of the case's organisation", file)
                << file << superAdmin << 200;
            QTest::addRow("%s: administrator elsewhere", file) << file << kOtherAdmin << 403;
            QTest::addRow("%s: member, not the case's mediator", file) << file << kMember << 403;
        }
        QTest::newRow("proof: stranger") << "proof" << kStranger << 403;
        QTest::newRow("fresh upload: administrator") << "fresh" << superAdmin << 403;
        QTest::newRow("fresh upload: member") << "fresh" << kMember << 403;
    }

    // A proof, a notarisation or a certificate opens for those who see its case and for the one
    // who uploaded it (the platform's certificate only through its case); an upload not yet
    // handed in for its uploader only.
    void evidenceFollowsItsCase() {
        QFETCH(QString, file);
        QFETCH(QString, reader);
        QFETCH(int, status);
        QString id;
        if (file == QLatin1String("certificate")) {
            for (const auto& c : cases("10001", "2"))
                if (field(c, "disposalLawyerName") == QStringLiteral("周明远") && id.isEmpty())
                    id = field(note(field(c, "caseId")), "settleCertificateUrl").section(u'/', -1);
        } else if (file == QLatin1String("fresh")) {
            id = upload(kDemo);
        } else {
            const int type = file == QLatin1String("notarisation") ? 1 : 2;
            const QJsonObject row = pick(type == 1 ? "quiet" : "plan");
            const QJsonObject body = validSubmission(kDemo, row, type);
            id = field(body.value(u"proveAnnexList").toArray().first(), "fileId");
            const auto submitted = as(kDemo).postJson(kSubmit, body);
            QCOMPARE(submitted.code(), 200);
            // The notarisation is passed so that it becomes part of the case. The proof is read
            // while its review still waits, so access has to hold in both states.
            if (type == 1)
                QCOMPARE(decide(submitted.data().toString(), "1", field(row, "caseId")).code(),
                         200);
        }
        QVERIFY(!id.isEmpty());
        const QString preview = QStringLiteral("/api/file-service/file/preview/") + id;
        // The uploader can open the file, or its own mediator the certificate. A 403 for the
        // reader is then about that reader and not about a file that is missing.
        QCOMPARE(as(kDemo).get(preview).status, 200);
        const auto r = as(reader).get(preview);
        QCOMPARE(r.status, status);
        if (status == 403) QCOMPARE(r.msg(), QStringLiteral("无权访问该文件"));
        // The converter is a second way to the same content and has to refuse the same readers.
        // The file is a PNG and no Word document, so for an allowed reader the test checks just
        // that the answer is not 403.
        QCOMPARE(
            as(reader)
                    .get(QStringLiteral("/api/file-service/fileConverter/word2PdfPreview/") + id)
                    .status == 403,
            status == 403);
    }

    void amountsReadAsSent_data() {
        QTest::addColumn<int>("type");           // 1 agreement (agreedRepaymentAmount), 2 repayment
        QTest::addColumn<QByteArray>("amount");  // as written in the body
        QTest::addColumn<QString>("msg");        // empty: accepted with these cents
        QTest::addColumn<qint64>("cents");
        // Takes the message as plain bytes and decodes it as UTF-8. An empty one marks an accepted
        // amount, and the last column is read for those rows alone.
        const auto row = [](const char* name, int type, const QByteArray& amount, const char* msg,
                            qint64 cents) {
            QTest::newRow(name) << type << amount << QString::fromUtf8(msg) << cents;
        };
        // Digits a double would round away.
        row("repayment of 99.999999999999999", 2, "99.999999999999999", "还款金额最多保留两位小数",
            0);
        // As a double this number is the same as 0.3 and would pass a check of two decimals. The
        // row is refused, so the digits have to be judged as text. The rows beside it do the same
        // with 100 and 2000.
        row("agreement of 0.29999999999999999", 1, "0.29999999999999999",
            "协议结清额最多保留两位小数", 0);
        row("agreement of 2000.000000000000000000001", 1, "2000.000000000000000000001",
            "协议结清额最多保留两位小数", 0);
        row("repayment of 1e-3", 2, "1e-3", "还款金额最多保留两位小数", 0);
        // The exponent does not fit in 64 bits, and as a double the number would be 0. The
        // expected message is about decimals and not about zero, so the exponent has to be handled
        // without either conversion.
        row("repayment of 1E-99999999999999999999", 2, "1E-99999999999999999999",
            "还款金额最多保留两位小数", 0);
        // A zero keeps its meaning with a sign or an exponent: both this and 0e5 count as not
        // above 0.
        row("repayment of -0.0", 2, "-0.0", "还款金额必须大于0", 0);
        row("repayment of 0e5", 2, "0e5", "还款金额必须大于0", 0);
        row("agreement of ten integer digits", 1, "1000000000", "协议结清额超出范围", 0);
        // 1.5e9 is 1500000000, which has ten integer digits like the row above, so the range
        // applies to the value and not to the length of the text.
        row("agreement of 1.5e9", 1, "1.5e9", "协议结清额超出范围", 0);
        // Exact as written.
        row("repayment of 100.10", 2, "100.10", "", 10010);
        // 1.2345e2 is 123.45: four decimals as written and two once the exponent is applied, which
        // makes it valid and gives 12345 cents. In the same way 12E-1 is 1.2 and gives 120.
        row("repayment of 1.2345e2", 2, "1.2345e2", "", 12345);
        row("repayment of 12E-1", 2, "12E-1", "", 120);
        row("agreement of 0.3", 1, "0.3", "", 30);
    }

    // Amounts are judged by the digits sent, so a number that a double would round to two
    // decimals is still refused, and an exact one is kept to the cent.
    void amountsReadAsSent() {
        QFETCH(int, type);
        QFETCH(QByteArray, amount);
        QFETCH(QString, msg);
        QFETCH(qint64, cents);
        const QJsonObject row = pick(type == 1 ? "quiet" : "plan");
        QVERIFY(!row.isEmpty());
        const char* key = type == 1 ? "agreedRepaymentAmount" : "repaymentAmount";
        QJsonObject body = validSubmission(kDemo, row, type);
        QJsonObject d = body.value(u"repaymentInfoDto").toObject();
        // A QJsonValue would hold the amount as a number and write it out in its own form, losing
        // the digits under test. A text marker keeps the place and is replaced, quotes included,
        // in the finished bytes.
        d.insert(QLatin1String(key), "@amount@");
        body.insert(u"repaymentInfoDto", d);
        const QByteArray raw = QJsonDocument(body)
                                   .toJson(QJsonDocument::Compact)
                                   .replace(QByteArray("\"@amount@\""), amount);
        // Confirms that the number stands in the body under its key as written. If the marker were
        // not found, the server would get a text and refuse the row for another reason.
        QVERIFY(raw.contains(QByteArray("\"") + key + "\":" + amount));

        const auto r = as(kDemo).post(kSubmit, raw);
        if (!msg.isEmpty()) {
            QCOMPARE(r.code(), 500);
            QCOMPARE(r.msg(), msg);
            return;
        }
        QCOMPARE(r.msg(), QStringLiteral("操作成功"));
        const Json review = rawData(as(kDemo).get(kReview + r.data().toString()));
        const Json& stored =
            type == 1 ? review["repaymentInfo"][key] : review["repaymentRecord"][key];
        // The rounding is written out because the fetched column cents hides the function of that
        // name in this test.
        QCOMPARE(qRound64(stored.get<double>() * 100), cents);
    }

    // A passed agreement is the case's plan with its notarisation, and there is no second one.
    void agreementOnlyOnce() {
        // Follows one case from no agreement through a passed one, to a refused second agreement
        // and an accepted repayment.
        const QJsonObject row = pick("quiet");
        const QString caseId = field(row, "caseId");
        const QJsonObject body = validSubmission(kDemo, row, 1);
        const auto submitted = as(kDemo).postJson(kSubmit, body);
        QCOMPARE(submitted.code(), 200);
        // Under review it is not reached yet.
        QCOMPARE(as(kDemo).get(kAgreement + caseId).data()[u"reachAnAgreement"].toBool(), false);
        QCOMPARE(decide(submitted.data().toString(), "1", caseId).code(), 200);

        const Json state = rawData(as(kDemo).get(kAgreement + caseId));
        // Compared as text to fix the number forms too: the sum is a decimal, the count an integer
        // and the mode a text. The values are those dto() proposes, 3000 in 3 instalments.
        QCOMPARE(dumped(state), QStringLiteral(R"({"totalPay":3000.0,"reachAnAgreement":true,)"
                                               R"("instalmentCount":3,"repaymentMode":"2"})"));
        const QJsonObject kase = detail(caseId);
        QCOMPARE(field(kase, "mediationStatus"), "381");
        QVERIFY(!kase.value(u"isReviewing").toBool());
        // An agreement moves no money by itself. What remains on the case falls when repayments
        // pass, even though the plan has an amount of its own.
        QCOMPARE(kase.value(u"remainingMediationAmount"), row.value(u"remainingMediationAmount"));
        const QJsonObject plan = kase.value(u"repaymentInfo").toObject();
        // 3000 yuan agreed, all of it still owed and nothing paid yet, which is what status "0"
        // goes with.
        QCOMPARE(cents(plan.value(u"agreedRepaymentAmount")), 300000);
        QCOMPARE(cents(plan.value(u"remainingAmount")), 300000);
        QCOMPARE(cents(plan.value(u"repaymentAmount")), 0);
        QCOMPARE(field(plan, "repaymentStatus"), "0");
        QCOMPARE(field(plan, "agreedRepaymentDate"), deadline());
        QCOMPARE(plan.value(u"instalmentDate").toInt(), 15);
        QCOMPARE(field(plan, "repaymentCompanyName"),
                 field(as(kDemo).get(kPayees + caseId).data().toArray().first(), "companyName"));
        const QString notarisation =
            field(body.value(u"proveAnnexList").toArray().first(), "fileId");
        // The notarisation is expected as the last of the case's files, so passing the review has
        // to append it behind those already there.
        QCOMPARE(field(kase.value(u"annexes").toArray().last(), "fileId"), notarisation);
        QCOMPARE(note(caseId).value(u"caseId").toString(), caseId);

        // validSubmission() now sees the agreement as reached and sends empty terms with sums of
        // 0. The expected message shows that the existing agreement is checked before those values
        // are judged.
        const auto again = as(kDemo).postJson(kSubmit, validSubmission(kDemo, row, 1));
        QCOMPARE(again.msg(), QStringLiteral("已达成还款协议，无法再次更新"));
        // A repayment under it is welcome, and its settlement fields are not read.
        QJsonObject repayment = validSubmission(kDemo, row, 2);
        QJsonObject d = repayment.value(u"repaymentInfoDto").toObject();
        // These three values would each be refused in a proposal. Under an existing agreement the
        // submission still passes, since the plan's own terms hold.
        d.insert(u"repaymentMode", "9");
        d.insert(u"instalmentCount", 0);
        d.insert(u"agreedRepaymentAmount", 0);
        repayment.insert(u"repaymentInfoDto", d);
        QCOMPARE(as(kDemo).postJson(kSubmit, repayment).msg(), QStringLiteral("操作成功"));
    }

    // Combines the case's starting point, the sum and the decision. The amount is a word because
    // the sum owed is known only once the test has picked its case.
    void moneyMovedByDecision_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");  // "part" or "all" of what is owed
        QTest::addColumn<QString>("decision");
        QTest::newRow("repayment passes") << "plan"
                                          << "part"
                                          << "1";
        QTest::newRow("repayment settles") << "plan"
                                           << "all"
                                           << "1";
        QTest::newRow("repayment rejected") << "plan"
                                            << "part"
                                            << "2";
        QTest::newRow("repayment cancelled") << "plan"
                                             << "part"
                                             << "3";
        QTest::newRow("repayment before an agreement passes") << "quiet"
                                                              << "part"
                                                              << "1";
        QTest::newRow("repayment before an agreement settles") << "quiet"
                                                               << "all"
                                                               << "1";
        QTest::newRow("repayment before an agreement rejected") << "quiet"
                                                                << "part"
                                                                << "2";
    }

    // A passed repayment is paid up: the plan and the case owe less, the record is reviewed,
    // and nothing owed completes the case with a certificate. Otherwise no money moves.
    void moneyMovedByDecision() {
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, decision);
        const QJsonObject row = pick(kind);
        QVERIFY(!row.isEmpty());
        const QString caseId = field(row, "caseId");
        const QJsonObject before = detail(caseId);
        const bool planned = kind == QLatin1String("plan");
        const QJsonObject noteBefore = note(caseId);
        // Without a plan the repayment proposes its own agreement over 3000 yuan, which dto()
        // fills in, so that is the sum owed once it passes.
        const qint64 owed = planned ? cents(noteBefore.value(u"remainingAmount")) : 300000;
        // 1234.56 yuan is less than either starting sum, at least 2,000 for a picked plan and 3000
        // for a proposal, and its cents would show a loss in rounding.
        const qint64 paid = amount == QLatin1String("all") ? owed : 123456;
        QVERIFY(paid <= owed);

        QJsonObject body = validSubmission(kDemo, row, 2);
        QJsonObject d = body.value(u"repaymentInfoDto").toObject();
        d.insert(u"repaymentAmount", double(paid) / 100.0);
        body.insert(u"repaymentInfoDto", d);
        const auto submitted = as(kDemo).postJson(kSubmit, body);
        QCOMPARE(submitted.code(), 200);
        const auto decided = decide(submitted.data().toString(), decision, caseId);
        QCOMPARE(decided.msg(), QStringLiteral("操作成功"));

        const QJsonObject after = detail(caseId);
        // The two flags drive the checks below: money moves when the review passes, and the case
        // settles when the passed sum is all that was owed. Rejecting and withdrawing have to look
        // the same in the amounts.
        const bool moves = decision == QLatin1String("1");
        const bool settles = moves && paid == owed;
        QVERIFY(!after.value(u"isReviewing").toBool());
        QCOMPARE(cents(after.value(u"totalPay")),
                 cents(before.value(u"totalPay")) + (moves ? paid : 0));
        // Settling the agreement clears the whole case, even if the case had more outstanding than
        // was agreed. With 10000 remaining and an agreement of 3000 fully paid, the result is 0
        // and not 7000.
        QCOMPARE(
            cents(after.value(u"remainingMediationAmount")),
            settles ? 0 : cents(before.value(u"remainingMediationAmount")) - (moves ? paid : 0));
        // Stage 391 stands for a settled case and 383 for one with a passed repayment; without a
        // passed review the earlier stage stays.
        QCOMPARE(field(after, "mediationStatus"), settles ? QStringLiteral("391")
                                                  : moves ? QStringLiteral("383")
                                                          : field(before, "mediationStatus"));

        const QJsonObject agreement = as(kDemo).get(kAgreement + caseId).data().toObject();
        QCOMPARE(agreement.value(u"reachAnAgreement").toBool(), planned || moves);
        // A proposal that was rejected leaves no plan behind, so the note is refused as before and
        // there is nothing further to compare.
        if (!planned && !moves) {
            // The agreement it proposed never came to hold.
            QCOMPARE(as(kDemo).get(kNote + caseId).msg(), QStringLiteral("该案件尚未达成还款协议"));
            QCOMPARE(after.value(u"repaymentInfo"), QJsonValue());
            return;
        }
        const QJsonObject noteAfter = note(caseId);
        QCOMPARE(cents(noteAfter.value(u"remainingAmount")), owed - (moves ? paid : 0));
        QCOMPARE(cents(noteAfter.value(u"repaymentAmount")),
                 cents(noteBefore.value(u"repaymentAmount")) + (moves ? paid : 0));
        // The plan is shown in two places, the note and the case's detail, and both must give the
        // same sum.
        QCOMPARE(noteAfter.value(u"remainingAmount"),
                 after.value(u"repaymentInfo")[u"remainingAmount"]);
        const QString was = planned ? field(noteBefore, "repaymentStatus") : QStringLiteral("0");
        // A part payment turns status "0" into "1" but leaves "3" as it is, while paying the rest
        // gives "2" from any earlier status. If no money moves, the status stays what it was.
        QCOMPARE(field(noteAfter, "repaymentStatus"), settles ? QStringLiteral("2")
                                                      : moves && was != QLatin1String("3")
                                                          ? QStringLiteral("1")
                                                          : was);
        int records = 0;
        for (const auto& x : noteAfter.value(u"repaymentRecordList").toArray())
            if (field(x, "repaymentDate") == QLatin1String("2024-06-15") &&
                cents(x[u"repaymentAmount"]) == paid) {
                // The record's review status uses the codes of decide(), so a passed, rejected or
                // withdrawn repayment shows the decision itself. The record stays listed in all
                // three cases.
                QCOMPARE(field(x, "reviewStatus"), decision);
                ++records;
            }
        QCOMPARE(records, 1);

        const QString certificate = field(noteAfter, "settleCertificateUrl");
        // A certificate exists exactly when the case is settled, so a part payment must not issue
        // one.
        QCOMPARE(!certificate.isEmpty(), settles);
        if (!settles) return;
        // Completed: in the organisation's completed list, with a certificate that opens.
        const auto bytes = as(kDemo).get(certificate.mid(p->origin().size()));
        QCOMPARE(bytes.status, 200);
        QVERIFY(bytes.body.startsWith(kPng));
        // The certificate follows the rights to its case and is refused to a user of another
        // organisation.
        QCOMPARE(as(kStranger).get(certificate.mid(p->origin().size())).status, 403);
        QSet<QString> completed, inMediation;
        for (const auto& c : cases("10001", "2")) completed.insert(field(c, "caseId"));
        for (const auto& c : cases("10001", "1")) inMediation.insert(field(c, "caseId"));
        QVERIFY(completed.contains(caseId));
        QVERIFY(!inMediation.contains(caseId));
        // Nothing more to report on it.
        QCOMPARE(as(kDemo).postJson(kSubmit, validSubmission(kDemo, row, 2)).msg(),
                 QStringLiteral("案件不在调解中，无法提交更新（%1）").arg(field(row, "caseNo")));
    }

    void repaymentFilters_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("org");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("like");  // "name:" or "no:" takes part of the first plan's
        QTest::newRow("administrator, all") << kDemo << "10001"
                                            << ""
                                            << "";
        for (const QString& code : kCodes)
            QTest::addRow("administrator, status %s", qPrintable(code))
                << kDemo << "10001" << code << "";
        QTest::newRow("by debtor name") << kDemo << "10001"
                                        << ""
                                        << "name:";
        QTest::newRow("by case number") << kDemo << "10001"
                                        << ""
                                        << "no:";
        QTest::newRow("settled, by case number") << kDemo << "10001"
                                                 << "2"
                                                 << "no:";
        QTest::newRow("no match") << kDemo << "10001"
                                  << ""
                                  << "不存在的债务人";
        QTest::newRow("member, own cases") << kMember << "10001"
                                           << ""
                                           << "";
        QTest::newRow("member elsewhere") << kDemo << "10002"
                                          << ""
                                          << "";
        QTest::newRow("administrator elsewhere") << kOtherAdmin << "10002"
                                                 << ""
                                                 << "";
    }

    // Every plan listed matches the filters and is one the caller sees; the counts for the same
    // keyword agree with the list, status by status.
    void repaymentFilters() {
        QFETCH(QString, phone);
        QFETCH(QString, org);
        QFETCH(QString, process);
        QFETCH(QString, like);
        // A keyword ending in a colon stands for part of the first listed plan, which cannot be
        // known when the table is built. For a name that is its first character; for a number such
        // as LC2024050017 it is six characters from the third on, "202405".
        if (like.endsWith(u':')) {
            const QJsonObject first = plans(phone, org, process, {}).first().toObject();
            like = like == QLatin1String("name:") ? field(first, "debtorName").left(1)
                                                  : field(first, "caseNo").mid(2, 6);
        }
        // The cases the caller may see are worked out from the case lists, a source other than the
        // repayment list, so that the two can check each other.
        QSet<QString> visible;
        // Members see the offered cases and their own.
        const QString mediator = phone == kMember ? QStringLiteral("王海涛")
                                 : phone == kDemo && org == QLatin1String("10002")
                                     ? QStringLiteral("周明远")
                                     : QString();
        // An empty mediator means an administrator, who sees every case. For a member a case
        // counts when it is offered or carries the member's name.
        for (const QString& status :
             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")})
            for (const auto& c : cases(org, status))
                if (mediator.isEmpty() || status == QLatin1String("0") ||
                    field(c, "disposalLawyerName") == mediator)
                    visible.insert(field(c, "caseId"));
        // Recycled cases are in none of the three lists above, yet a plan of theirs may still be
        // shown, so they are added to the set. A member again gets just their own.
        for (const auto& c : as(adminOf(org))
                                 .postJson(kDesk + QStringLiteral("/pagedQueryRecycledApp"),
                                           {{"pageNumber", 1},
                                            {"pageSize", 200},
                                            {"searchExample", QJsonObject{{"lawyerCoId", org}}}})
                                 .data()[u"content"]
                                 .toArray())
            if (mediator.isEmpty() || field(c, "disposalLawyerName") == mediator)
                visible.insert(field(c, "caseId"));

        const QJsonArray list = plans(phone, org, process, like);
        QSet<QString> seen;
        for (const auto& value : list) {
            const QJsonObject item = value.toObject();
            if (!process.isEmpty()) QCOMPARE(field(item, "repaymentStatus"), process);
            if (!like.isEmpty())
                QVERIFY(field(item, "debtorName").contains(like) ||
                        field(item, "caseNo").contains(like));
            QVERIFY2(visible.contains(field(item, "caseId")), qPrintable(field(item, "caseNo")));
            QVERIFY(!seen.contains(field(item, "caseId")));  // one plan per case
            seen.insert(field(item, "caseId"));
        }
        // Filters that should match must find something, or the loop above would pass without
        // checking a single plan.
        if (like == QStringLiteral("不存在的债务人"))
            QVERIFY(list.isEmpty());
        else
            QVERIFY(!list.isEmpty());

        // Counts are kept for all four statuses even when one is 0, so the keys are the same for
        // each caller and keyword.
        const Json counts = repayCounts(phone, org, like);
        QCOMPARE(keysOf(counts), kCodes);
        qint64 sum = 0;
        for (const auto& [code, n] : counts.items()) {
            QVERIFY(n.is_number_integer());
            sum += n.get<qint64>();
        }
        // The counts do not take the status filter into account. Without a filter their sum has to
        // be the length of the list, with one it is the count of that status.
        QCOMPARE(process.isEmpty() ? sum : counts[utf8(process)].get<qint64>(),
                 qint64(list.size()));
        const auto page = as(phone).postJson(
            kRepayList,
            {{"pageNumber", 1},
             {"pageSize", 20},
             {"searchExample", QJsonObject{{"process", process.isEmpty() ? QJsonValue() : process},
                                           {"lawyerCoId", org},
                                           {"likeStr", like}}}});
        // Asks for one page with the keyword sent as it is, even when empty, and without a
        // business type. The total must match the number of plans gathered page by page.
        QCOMPARE(page.data()[u"totalElements"].toInteger(), qint64(list.size()));
    }

    // The plans of the demo mediator in every status, in the forms the client keeps: the
    // repayment and disposal amounts as received, the others as decimals.
    void repaymentShapes() {
        const auto r = as(kDemo).postJson(
            kRepayList,
            {{"pageNumber", 1},
             {"pageSize", 200},
             {"searchExample", QJsonObject{{"lawyerCoId", "10001"}, {"process", QJsonValue()}}}});
        const Json list = rawData(r)["content"];
        QVERIFY(!list.empty());
        QSet<QString> statuses, withRecords, forms;
        int certificates = 0;
        for (const Json& plan : list) {
            QCOMPARE(keysOf(plan), kPlanKeys);
            for (const char* key : {"disposalAmount", "repaymentAmount"}) {
                const Json& amount = plan[key];
                QVERIFY2(amount.is_number(), key);
                // Two decimals decide the form: 1000 gives 100000 cents and no remainder, so an
                // integer is expected, while 1000.50 leaves 50 and has to be a decimal.
                const bool whole = qRound64(amount.get<double>() * 100) % 100 == 0;
                // As received: a whole amount is an integer, one with cents a decimal.
                QCOMPARE(amount.is_number_integer(), whole);
                forms.insert(amount.is_number_integer() ? "integer" : "decimal");
            }
            for (const char* key : {"agreedRepaymentAmount", "remainingAmount"})
                QVERIFY2(plan[key].is_number_float(), key);
            // What is paid and what remains make up the agreed sum in each plan, compared in cents
            // because the three come as numbers of different forms.
            QCOMPARE(qRound64(plan["repaymentAmount"].get<double>() * 100) +
                         qRound64(plan["remainingAmount"].get<double>() * 100),
                     qRound64(plan["agreedRepaymentAmount"].get<double>() * 100));
            QVERIFY(plan["instalmentCount"].is_number_integer());
            QVERIFY(plan["instalmentDate"].is_number_integer());
            const QString status = s(plan["repaymentStatus"]);
            QVERIFY(kCodes.contains(status));
            // Settled and nothing owed have to go together in both directions: no plan with status
            // "2" may owe anything, and no other may owe nothing.
            QCOMPARE(status == QLatin1String("2"), plan["remainingAmount"].get<double>() == 0);
            statuses.insert(status);
            for (const Json& x : plan["repaymentRecordList"]) {
                QCOMPARE(keysOf(x), kRecordKeys);
                QVERIFY(x["repaymentAmount"].is_number());
                QVERIFY(kCodes.contains(s(x["reviewStatus"])));
                withRecords.insert(status);
            }
            if (plan["settleCertificateUrl"].is_string()) {
                QCOMPARE(status, QStringLiteral("2"));
                const QString url = s(plan["settleCertificateUrl"]);
                const auto bytes = as(kDemo).get(url.mid(p->origin().size()));
                QCOMPARE(bytes.status, 200);
                QVERIFY(bytes.body.startsWith(kPng));
                ++certificates;
            }
            // The note of the case is the same record, with the same forms.
            QCOMPARE(dumped(rawData(as(kDemo).get(kNote + s(plan["caseId"])))), dumped(plan));
        }
        // These sets check the demo data more than the server: each status must occur, each with
        // at least one repayment record, and both number forms. Otherwise parts of the loop would
        // go untested.
        QCOMPARE(statuses, QSet<QString>({"0", "1", "2", "3"}));
        QCOMPARE(withRecords, QSet<QString>({"0", "1", "2", "3"}));
        QCOMPARE(forms, QSet<QString>({"integer", "decimal"}));
        QVERIFY(certificates > 0);
        // At least one settled plan must have no certificate, so that the client's handling of a
        // missing one can be seen with the demo data too.
        QVERIFY(certificates < int(std::count_if(
                                   list.begin(), list.end(),
                                   [](const Json& p) { return p["repaymentStatus"] == "2"; })));
    }

    // Add, edit, delete: the list follows each change; the debtor's own entry takes only a
    // phone and a reachability.
    void contactLifecycle() {
        // Runs through add, edit and delete of one contact and then the debtor's own entry,
        // comparing with the list taken at the start.
        const QJsonObject row = pick("plan");
        const QString idCard = field(row, "debtorIdCard");
        const QJsonArray before = contacts(idCard);
        ApiProbe demo = as(kDemo);

        const auto added = demo.postJson(kSaveContact, contactBody(idCard));
        QCOMPARE(added.msg(), QStringLiteral("操作成功"));
        const QString id = added.data().toString();
        QVERIFY(!id.isEmpty());
        QJsonArray list = contacts(idCard);
        QCOMPARE(list.size(), before.size() + 1);
        // Read as raw Json because the text comparison below depends on the order of keys, which
        // QJsonDocument does not keep.
        const Json last = rawData(demo.get(kContacts + idCard)).back();
        QCOMPARE(keysOf(last), kContactKeys);
        QCOMPARE(
            dumped(last),
            QStringLiteral(R"({"id":"%1","name":"周晓梅","phone":"13912345678",)"
                           R"("relationship":"配偶","sex":"女","isConnect":"1",)"
                           R"("createCoId":"10001","createCoName":"岚川市江北区人民调解委员会",)"
                           R"("relatedIdCard":"%2","idCard":null,"isSelf":false})")
                .arg(id, idCard));

        // The same path edits when an id is given. The id that comes back and the unchanged number
        // of entries show that no second contact was made.
        const auto edited =
            demo.postJson(kSaveContact, merged(contactBody(idCard), {{"id", id},
                                                                     {"name", "周晓梅梅"},
                                                                     {"relationship", "表姐"},
                                                                     {"isConnect", "2"},
                                                                     {"sex", "女"}}));
        QCOMPARE(edited.msg(), QStringLiteral("操作成功"));
        QCOMPARE(edited.data().toString(), id);
        list = contacts(idCard);
        QCOMPARE(list.size(), before.size() + 1);
        QCOMPARE(field(list.last(), "name"), QStringLiteral("周晓梅梅"));
        QCOMPARE(field(list.last(), "relationship"), QStringLiteral("表姐"));
        QCOMPARE(field(list.last(), "isConnect"), "2");

        QCOMPARE(demo.get(kDeleteContact + id).msg(), QStringLiteral("操作成功"));
        // Comparing the whole list shows that deleting took out the added contact and left the
        // others, and their order, as they were.
        QCOMPARE(contacts(idCard), before);
        QCOMPARE(demo.get(kDeleteContact + id).msg(), QStringLiteral("联系人不存在"));
        // Saving with the id of a deleted contact is refused and does not create it anew.
        QCOMPARE(demo.postJson(kSaveContact, merged(contactBody(idCard), {{"id", id}})).msg(),
                 QStringLiteral("联系人不存在"));

        // The debtor: name, relation and sex stay whatever is sent; the detail follows.
        const QJsonObject self = before.first().toObject();
        const auto updated = demo.postJson(kSelf, {{"phone", "13700001111"},
                                                   {"isConnect", "2"},
                                                   {"idCard", idCard},
                                                   {"name", "改名"},
                                                   {"sex", "女"},
                                                   {"relationship", "配偶"}});
        QCOMPARE(updated.msg(), QStringLiteral("操作成功"));
        // The expected entry is the old one with the two allowed changes. The name, sex and
        // relation sent along have to be ignored, not refused.
        QJsonObject expected = self;
        expected.insert(u"phone", "13700001111");
        expected.insert(u"isConnect", "2");
        QCOMPARE(contacts(idCard).first().toObject(), expected);
        // The phone is also shown in the case's detail, so the change has to reach that view as
        // well.
        QCOMPARE(field(detail(field(row, "caseId")).value(u"debtorDtoList").toArray().first(),
                       "debtorPhone"),
                 QStringLiteral("13700001111"));
        QCOMPARE(contacts(idCard).size(), before.size());
    }

    // A debtor collects at most 50 contacts; deleting one makes room again.
    void contactsPerDebtorLimited() {
        const QString idCard = field(pick("plan"), "debtorIdCard");
        ApiProbe demo = as(kDemo);
        QString last;
        // The debtor's own entry does not count towards the limit, hence the minus 1: a list of 4
        // entries means 3 contacts and 47 more to add. The same body is sent each time, so equal
        // contacts are accepted.
        for (qsizetype held = contacts(idCard).size() - 1; held < 50; ++held) {
            const auto r = demo.postJson(kSaveContact, contactBody(idCard));
            QCOMPARE(r.code(), 200);
            last = r.data().toString();
        }
        const auto refused = demo.postJson(kSaveContact, contactBody(idCard));
        QCOMPARE(refused.msg(), QStringLiteral("该债务人的联系人已达上限（50个）"));
        QCOMPARE(contacts(idCard).size(), 51);  // the debtor and 50 contacts
        QCOMPARE(demo.get(kDeleteContact + last).code(), 200);
        // The refused request is sent again unchanged after one deletion, so the limit counts the
        // contacts present and not those ever added.
        QCOMPARE(demo.postJson(kSaveContact, contactBody(idCard)).code(), 200);
    }

    // The kind names the case whose debtor is meant, and an empty kind stands for the debtor of
    // the seeded contact. How change is used depends on op: over the body of a save, an edit or an
    // update of the debtor, or as the id to delete.
    void contactsRefused_data() {
        QTest::addColumn<QString>("op");  // save, edit (a seeded contact), delete, self
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("kind");  // the debtor's case
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<QString>("msg");
        const QString notYours = QStringLiteral("无权操作该债务人的联系人");
        const auto row = [](const char* name, const QString& op, const QString& phone,
                            const QString& kind, const QJsonObject& change, const QString& msg) {
            QTest::newRow(name) << op << phone << kind << change << msg;
        };
        row("foreign organisation", "save", kDemo, "plan", {{"createCoId", "10003"}},
            "无权访问该机构");
        row("no organisation", "save", kDemo, "plan", {{"createCoId", QJsonValue()}},
            "参数错误：缺少createCoId");
        // The caller belongs to 10002 as well, but the debtor has no case there, so rights in one
        // organisation do not reach debtors of another.
        row("debtor of another of my organisations", "save", kDemo, "plan",
            {{"createCoId", "10002"}}, "债务人不存在");
        row("debtor outside my organisations", "save", kStranger, "plan", {{"createCoId", "10003"}},
            "债务人不存在");
        row("member, someone else's debtor", "save", kMember, "plan", {}, notYours);
        row("malformed identity card", "save", kDemo, "plan", {{"relatedIdCard", "12345"}},
            "参数错误：身份证号格式不正确");
        row("no identity card", "save", kDemo, "plan", {{"relatedIdCard", QJsonValue()}},
            "参数错误：缺少relatedIdCard");
        // A name of spaces counts as no name, so the text is judged without its surrounding
        // blanks.
        row("no name", "save", kDemo, "plan", {{"name", " "}}, "请输入联系人姓名");
        row("name of 11 characters", "save", kDemo, "plan", {{"name", QString(11, u'周')}},
            "联系人姓名不能超过10个字符");
        row("no phone", "save", kDemo, "plan", {{"phone", QJsonValue()}}, "请输入联系人电话");
        row("phone of 12 digits", "save", kDemo, "plan", {{"phone", "139123456789"}},
            "联系人电话只能为数字，且不超过11位");
        row("phone with a plus", "save", kDemo, "plan", {{"phone", "+8613912345"}},
            "联系人电话只能为数字，且不超过11位");
        row("no relation", "save", kDemo, "plan", {{"relationship", ""}}, "请选择与债务人关系");
        row("relation of 6 characters", "save", kDemo, "plan", {{"relationship", "远房表姐妹们"}},
            "与债务人关系不能超过5个字符");
        row("relation 本人", "save", kDemo, "plan", {{"relationship", "本人"}},
            "自定义关系不能为本人");
        // U+2F08 is a separate character that looks like the usual one and becomes it under
        // compatibility normalisation. Comparing the text as sent would let it through, so the
        // check has to work on the normalised form.
        row("relation 本人 with the radical for 人", "save", kDemo, "plan",
            {{"relationship", QStringLiteral("本\u2F08")}}, "自定义关系不能为本人");
        // The invisible character makes the text differ from the reserved word, and it is refused
        // as a character that is not allowed, not as that word.
        row("relation 本人 with a zero-width space", "save", kDemo, "plan",
            {{"relationship", QStringLiteral("本人\u200B")}}, "与债务人关系包含不允许的字符");
        // QStringLiteral keeps the length of the text, so the NUL in the middle is really sent and
        // does not end the name early.
        row("name with NUL", "save", kDemo, "plan", {{"name", QStringLiteral("周\u0000明")}},
            "联系人姓名包含不允许的字符");
        row("name with a terminal escape", "save", kDemo, "plan",
            {{"name", QStringLiteral("\u001B[31m周明")}}, "联系人姓名包含不允许的字符");
        row("name with a right-to-left override", "save", kDemo, "plan",
            {{"name", QStringLiteral("周\u202E明远")}}, "联系人姓名包含不允许的字符");
        row("no sex", "save", kDemo, "plan", {{"sex", QJsonValue()}}, "请选择性别");
        row("sex unknown", "save", kDemo, "plan", {{"sex", "未知"}}, "性别只能为男或女");
        row("reachability 3", "save", kDemo, "plan", {{"isConnect", "3"}},
            "参数错误：isConnect取值无效");
        row("source 1", "save", kDemo, "plan", {{"sourceType", "1"}},
            "参数错误：sourceType取值无效");
        row("no such contact", "save", kDemo, "plan", {{"id", "999999"}}, "联系人不存在");
        row("contact id signed", "save", kDemo, "plan", {{"id", "+890001"}},
            "参数错误：id格式不正确");
        // The seeded contact is saved under the debtor of another case. Both belong to the caller,
        // so the mismatch between contact and debtor is the one reason left.
        row("another debtor's contact", "edit", kDemo, "quiet", {}, "联系人与债务人不符");
        row("edit, member, someone else's debtor", "edit", kMember, "member", {}, notYours);
        row("edit, stranger", "edit", kStranger, "member", {}, "无权访问该机构");
        row("edit, stranger, in their own organisation", "edit", kStranger, "member",
            {{"createCoId", "10003"}}, "债务人不存在");
        row("delete, no such contact", "delete", kDemo, "", {{"id", "999999"}}, "联系人不存在");
        row("delete, signed id", "delete", kDemo, "", {{"id", "+890001"}},
            "参数错误：id格式不正确");
        row("delete, member, someone else's debtor", "delete", kMember, "", {}, notYours);
        // Someone outside the organisation gets the answer for a contact that does not exist,
        // while a member is told that the debtor is not theirs.
        row("delete, stranger", "delete", kStranger, "", {}, "联系人不存在");
        row("self, stranger", "self", kStranger, "plan", {}, "债务人不存在");
        row("self, member, someone else's debtor", "self", kMember, "plan", {}, notYours);
        row("self, phone with letters", "self", kDemo, "plan", {{"phone", "1390000abcd"}},
            "联系人电话只能为数字，且不超过11位");
        row("self, no phone", "self", kDemo, "plan", {{"phone", ""}}, "请输入联系人电话");
        row("self, reachability 9", "self", kDemo, "plan", {{"isConnect", "9"}},
            "参数错误：isConnect取值无效");
        row("self, no identity card", "self", kDemo, "plan", {{"idCard", QJsonValue()}},
            "参数错误：缺少idCard");
    }

    // Refused changes leave every contact, and the debtor, as they were.
    void contactsRefused() {
        QFETCH(QString, op);
        QFETCH(QString, phone);
        QFETCH(QString, kind);
        QFETCH(QJsonObject, change);
        QFETCH(QString, msg);
        // A seeded contact of 10001: of a debtor of 周明远's notice case.
        QString noticeCase;
        // Found by its fixed case number, so the demo data has to keep this case and at least one
        // contact of its debtor.
        for (const auto& c : cases("10001", "1"))
            if (field(c, "caseNo") == QLatin1String("LC2024050017"))
                noticeCase = field(c, "debtorIdCard");
        const QJsonArray seeded = contacts(noticeCase);
        // Entry 0 is the debtor, so at least two entries are needed for the contact taken from
        // index 1.
        QVERIFY(seeded.size() > 1);
        const QString contactId = field(seeded.at(1), "id");
        const QString idCard = kind.isEmpty() ? noticeCase : field(pick(kind), "debtorIdCard");
        QVERIFY(!idCard.isEmpty());
        const QJsonArray before = contacts(idCard);

        HttpResult r;
        if (op == QLatin1String("delete")) {
            // toString() falls back to the seeded contact when the row gives no id, so rows about
            // missing rights can leave the change empty.
            r = as(phone).get(kDeleteContact + change.value(u"id").toString(contactId));
        } else if (op == QLatin1String("self")) {
            r = as(phone).postJson(
                kSelf,
                merged({{"phone", "13700001111"}, {"isConnect", "1"}, {"idCard", idCard}}, change));
        } else {
            QJsonObject body = contactBody(idCard);
            if (op == QLatin1String("edit")) {
                body.insert(u"id", contactId);
                // An edit normally goes to the debtor the contact belongs to. For "quiet" the body
                // keeps the debtor of the picked case, and that is the mismatch its row tests.
                if (kind != QLatin1String("quiet")) body.insert(u"relatedIdCard", noticeCase);
            }
            r = as(phone).postJson(kSaveContact, merged(body, change));
        }
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
        QCOMPARE(contacts(idCard), before);
        // Both lists are compared, because an edit names a contact of one debtor while the row may
        // have picked the case of another.
        QCOMPARE(contacts(noticeCase), seeded);
    }

    void hostileBodiesAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");  // %CASE% is a quiet case of 周明远
        QTest::addColumn<QString>("msg");
        const QString notObject = "参数错误：请求体必须是JSON对象";
        QByteArray deep;
        // 100 nested objects, above the limit of 64 levels that the message names, and closed
        // properly so that the depth is the one thing wrong with the body.
        for (int i = 0; i < 100; ++i) deep += R"({"a":)";
        deep += "1" + QByteArray(100, '}');
        // Left open after the last key: each row adds the content and the closing braces, and with
        // them can put a wrong type in the content's place.
        const QByteArray head =
            R"({"caseId":"%CASE%","lawyerCoId":"10001","submitType":2,"repaymentInfoDto":)";
        // Valid terms in one sum, with the day 5 matching both dates. The text ends in a comma, so
        // a row adds its amount and closes the object; a refusal is then about what the row added.
        const QByteArray terms =
            R"("repaymentMode":"1","instalmentCount":1,"instalmentDate":5,)"
            R"("agreedRepaymentAmount":3000,"agreedRepaymentDate":"2024-06-05",)"
            R"("repaymentCompanyId":"%PAYEE%","paymentMode":"4","repaymentDate":"2024-06-05",)";
        QTest::newRow("submit: an array") << kSubmit << QByteArray("[]") << notObject;
        QTest::newRow("submit: not JSON") << kSubmit << QByteArray(R"({"caseId")") << notObject;
        QTest::newRow("submit: deep") << kSubmit << deep << "参数错误：请求体嵌套超过64层";
        QTest::newRow("submit: case id as a number")
            << kSubmit << QByteArray(R"({"caseId":510001})") << "参数错误：caseId必须为文本";
        QTest::newRow("submit: case id past 64 bits")
            << kSubmit << QByteArray(R"({"caseId":"99999999999999999999999"})")
            << "参数错误：caseId格式不正确";
        // 4294967297 is 2^32 + 1. Cut to 32 bits it would be 1, a valid type, so the range has to
        // be checked before the number is narrowed.
        QTest::newRow("submit: type past 32 bits")
            << kSubmit
            << QByteArray(R"({"caseId":"%CASE%","lawyerCoId":"10001","submitType":4294967297})")
            << "参数错误：submitType超出范围";
        QTest::newRow("submit: content an array") << kSubmit << head + "[]}"
                                                  << "参数错误：repaymentInfoDto必须为对象";
        QTest::newRow("submit: files an object") << kSubmit << head + "{},\"proveAnnexList\":{}}"
                                                 << "参数错误：proveAnnexList必须为数组";
        QTest::newRow("submit: a file a number")
            << kSubmit << head + "{" + terms + R"("repaymentAmount":5},"proveAnnexList":[7]})"
            << "参数错误：附件必须为对象";
        QTest::newRow("submit: amount 1e300")
            << kSubmit << head + "{" + terms + R"("repaymentAmount":1e300}})"
            << "还款金额超出范围";
        QTest::newRow("submit: amount past 64 bits")
            << kSubmit << head + "{" + terms + R"("repaymentAmount":99999999999999999999999}})"
            << "还款金额超出范围";
        QTest::newRow("submit: amount 1e-7")
            << kSubmit << head + "{" + terms + R"("repaymentAmount":1e-7}})"
            << "还款金额最多保留两位小数";
        // The sum of 0.1 and 0.2 as a double prints these digits. It is refused and not rounded to
        // 0.30.
        QTest::newRow("submit: 0.1 + 0.2")
            << kSubmit << head + "{" + terms + R"("repaymentAmount":0.30000000000000004}})"
            << "还款金额最多保留两位小数";
        // 4294967298 is 2^32 + 2 and would become 2 when cut to 32 bits, a count that fits mode
        // "2". The refusal shows that this does not happen.
        QTest::newRow("submit: instalments past 32 bits")
            << kSubmit
            << head + R"({"repaymentCompanyId":"%PAYEE%","repaymentMode":"2",)" +
                   R"("instalmentCount":4294967298}})"
            << "参数错误：instalmentCount超出范围";
        // The amount and terms are valid here, so the body gets as far as its files; the signed id
        // is answered like that of a file that does not exist.
        QTest::newRow("submit: file id signed")
            << kSubmit
            << head + "{" + terms +
                   R"("repaymentAmount":5},"proveAnnexList":[{"fileId":"+880001"}]})"
            << "附件不存在或不是本人上传的文件";
        QTest::newRow("submit: file id as a number")
            << kSubmit
            << head + "{" + terms + R"("repaymentAmount":5},"proveAnnexList":[{"fileId":880001}]})"
            << "参数错误：fileId必须为文本";
        QTest::newRow("contact: an array") << kSaveContact << QByteArray("[{}]") << notObject;
        QTest::newRow("contact: name of 5,000 characters")
            << kSaveContact
            << QByteArray(R"({"createCoId":"10001","relatedIdCard":"%IDCARD%","name":")") +
                   QByteArray(5000, 'a') + "\"}"
            << "联系人姓名不能超过10个字符";
        QTest::newRow("contact: phone as a number")
            << kSaveContact
            << QByteArray(
                   R"({"createCoId":"10001","relatedIdCard":"%IDCARD%","name":"a","phone":139})")
            << "参数错误：phone必须为文本";
        QTest::newRow("self: an array") << kSelf << QByteArray("[]") << notObject;
        QTest::newRow("self: identity card as a number")
            << kSelf << QByteArray(R"({"idCard":330105198001011234})")
            << "参数错误：idCard必须为文本";
        QTest::newRow("list: an array") << kRepayList << QByteArray("[]") << notObject;
        QTest::newRow("list: status as a number")
            << kRepayList << QByteArray(R"({"searchExample":{"lawyerCoId":"10001","process":1}})")
            << "参数错误：process必须为文本";
        QTest::newRow("list: unknown status")
            << kRepayList << QByteArray(R"({"searchExample":{"lawyerCoId":"10001","process":"9"}})")
            << "参数错误：process取值无效";
        // The keyword has its own limit of 100 characters, checked for the list. The counts are
        // tested below with a keyword of the wrong type.
        QTest::newRow("list: keyword of 5,000 characters")
            << kRepayList
            << QByteArray(R"({"searchExample":{"lawyerCoId":"10001","likeStr":")") +
                   QByteArray(5000, 'a') + "\"}}"
            << "参数错误：likeStr不能超过100个字符";
        QTest::newRow("list: organisation not joined")
            << kRepayList << QByteArray(R"({"searchExample":{"lawyerCoId":"10003"}})")
            << "无权访问该机构";
        QTest::newRow("list: no organisation")
            << kRepayList << QByteArray("{}") << "参数错误：缺少lawyerCoId";
        QTest::newRow("counts: an array") << kRepayCounts << QByteArray("[1]") << notObject;
        QTest::newRow("counts: organisation as a number")
            << kRepayCounts << QByteArray(R"({"lawyerCoId":10001})")
            << "参数错误：lawyerCoId必须为文本";
        QTest::newRow("counts: keyword as a number")
            << kRepayCounts << QByteArray(R"({"lawyerCoId":"10001","likeStr":5})")
            << "参数错误：likeStr必须为文本";
    }

    void hostileBodiesAreRefused() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, msg);
        const QJsonObject row = pick("quiet");
        const QString caseId = field(row, "caseId");
        // The placeholders are replaced in the raw bytes, since some bodies are not valid JSON and
        // could not be edited as objects. Bodies without placeholders stay as they are.
        body.replace("%CASE%", caseId.toUtf8());
        body.replace("%IDCARD%", field(row, "debtorIdCard").toUtf8());
        body.replace("%PAYEE%", firstPayee(caseId).toUtf8());
        const Json before = reviewCounts(kDemo, "10001");
        const QJsonArray contactsBefore = contacts(field(row, "debtorIdCard"));
        // Sent with post() and not postJson(), so the bytes reach the server exactly as the table
        // has them.
        const auto r = as(kDemo).post(path, body);
        QVERIFY(r.code() != 200);
        QCOMPARE(r.msg(), msg);
        QCOMPARE(dumped(reviewCounts(kDemo, "10001")), dumped(before));
        QCOMPARE(contacts(field(row, "debtorIdCard")), contactsBefore);
        // The rows do not all concern this case, but none of them may leave a review, a changed
        // contact or a waiting flag behind.
        QVERIFY(!detail(caseId).value(u"isReviewing").toBool());
    }

    // Reset empties the new tables and seeds them again.
    void resetBringsTheDemoBack() {
        const QJsonObject row = pick("plan");
        const QString caseId = field(row, "caseId");
        const QString idCard = field(row, "debtorIdCard");
        // Kept as raw Json so that the comparison after the reset covers order and number forms,
        // not just values.
        const Json plansBefore = rawData(as(kDemo).postJson(
            kRepayList, {{"pageNumber", 1},
                         {"pageSize", 200},
                         {"searchExample", QJsonObject{{"lawyerCoId", "10001"}}}}));
        const QJsonArray contactsBefore = contacts(idCard);
        const QJsonArray payees = as(kDemo).get(kPayees + caseId).data().toArray();
        QJsonObject body = validSubmission(kDemo, row, 2);
        QJsonObject d = body.value(u"repaymentInfoDto").toObject();
        // Pays all that is owed, so passing the review completes the case and issues a
        // certificate. With the added contact, the reset then has several kinds of changes to
        // undo.
        d.insert(u"repaymentAmount", double(cents(note(caseId).value(u"remainingAmount"))) / 100);
        body.insert(u"repaymentInfoDto", d);
        const auto submitted = as(kDemo).postJson(kSubmit, body);
        QCOMPARE(decide(submitted.data().toString(), "1", caseId).code(), 200);
        QCOMPARE(as(kDemo).postJson(kSaveContact, contactBody(idCard)).code(), 200);
        // Makes sure the contacts did change; otherwise the equality after the reset would prove
        // nothing.
        QVERIFY(contacts(idCard) != contactsBefore);

        QCOMPARE(p->api().post(QStringLiteral("/test-control/reset")).code(), 200);
        p->forgetSessions();  // sessions went with the reset
        QCOMPARE(contacts(idCard), contactsBefore);
        QCOMPARE(as(kDemo).get(kPayees + caseId).data().toArray(), payees);
        // Every file gets a fresh random id, so the certificates come back under new ones.
        static const QRegularExpression fileId(QStringLiteral("[0-9a-f]{32}"));
        // The id is replaced by the same mark in both texts, so the certificates' addresses
        // compare equal while their presence and everything else in the plans is still checked.
        QCOMPARE(dumped(rawData(as(kDemo).postJson(
                            kRepayList, {{"pageNumber", 1},
                                         {"pageSize", 200},
                                         {"searchExample", QJsonObject{{"lawyerCoId", "10001"}}}})))
                     .replace(fileId, QStringLiteral("<file>")),
                 dumped(plansBefore).replace(fileId, QStringLiteral("<file>")));
    }
};

// Starts the tests with a core application, without a window system. The class with Q_OBJECT
// stands in this source file, so its generated moc code has to be included below the class.
QTEST_GUILESS_MAIN(TstCaseReporting)
#include "tst_case_reporting.moc"
