/*
 * Drives the platform over HTTP and checks what it answers about one case: its detail, its reviews
 * and their list, counts, cancelling and deciding, and the debtor's contacts. The tests hard-code
 * few ids; they look cases and reviews up through the list endpoints as the organisation's
 * administrator, then call the endpoint under test as the user in question. Results are checked
 * against a second endpoint or a state read beforehand, so a refusal must also leave that state
 * unchanged. Qt Test runs init and cleanup around each data row, so rows that write start from a
 * fresh platform and don't depend on order.
 */
#include "api_probe.h"
#include "http/json.h"
#include "test_platform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// One case, its reviews and its debtor's contacts on the local platform's demo data: 周明远
// (13800000001) administers 10001 and is a member of 10002, where 孙立 (13800000008)
// administers; 王海涛 (13800000003) is a member of 10001; 陈雨 (13800000006) is in 10003 only.
namespace {
const QString kDemo = QStringLiteral("13800000001");
const QString kMember = QStringLiteral("13800000003");
const QString kOtherAdmin = QStringLiteral("13800000008");
const QString kStranger = QStringLiteral("13800000006");
// The paths below are built from this one while statics are initialised, which runs top to bottom
// within a file, so it has to stay above them. Those ending in a slash get an id appended by the
// caller.
const QString kDesk = QStringLiteral("/api/order-service/personMediate");
const QString kDetail = kDesk + QStringLiteral("/findByCaseId/");
const QString kHistory = kDesk + QStringLiteral("/findRecordByCaseId/");
const QString kRecord = kDesk + QStringLiteral("/mediateContent");
const QString kReviews = kDesk + QStringLiteral("/review/findPage");
const QString kCounts = kDesk + QStringLiteral("/findReviewCondition");
const QString kCancel = kDesk + QStringLiteral("/cancelSubmit/");
const QString kReview = QStringLiteral("/api/order-service/caseReviewRecord/findById/");
const QString kContacts =
    QStringLiteral("/api/case-service/emergencyContact/findAllInfoByRelatedIdCard/");
// Records a decision on a review. The decision test posts it through the platform's own probe and
// not as one of the demo users.
const QString kDecide = QStringLiteral("/test-control/review");
// Review status codes in the order the counts answer must list them: "0" under review, "1" passed,
// "2" rejected, "3" cancelled. The first three double as the permitted isConnect values in the
// contacts test, so changing this list affects both.
const QStringList kCodes = {"0", "1", "2", "3"};

// Gives an empty string when the key is missing, null or not text, so comparing with "" can't tell
// these apart. Tests that care about null look at the QJsonValue itself.
QString field(const QJsonValue& v, const char* key) {
    return v.toObject().value(QLatin1String(key)).toString();
}

// The answer's data with the platform's key order and number forms, which QJsonDocument loses.
Json rawData(const HttpResult& r) {
    // The last argument turns exceptions off: a body that isn't JSON parses to a discarded value,
    // which is no object, and the caller gets a null Json instead of a throw.
    const Json parsed = Json::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
    // The contains check comes first because operator[] on a const Json needs the key to be there.
    return parsed.is_object() && parsed.contains("data") ? parsed["data"] : Json();
}

// The type check matters, since get<std::string> throws on null or a number. Such values become an
// empty string, and the comparison in the test then fails in the ordinary way.
QString s(const Json& j) {
    return j.is_string() ? qstr(j.get<std::string>()) : QString();
}

// JSON compared as its text: key order and number forms count.
QString dumped(const Json& j) {
    return qstr(j.dump());
}

// Keeps the order in which the object lists its keys, so comparing the result with one of the
// lists below fails on a missing key, an extra key and a changed order alike.
QStringList keysOf(const Json& obj) {
    QStringList keys;
    for (const auto& [key, value] : obj.items()) keys << qstr(key);
    return keys;
}

// A review carries these sixteen keys whatever its stage or status; parts that don't apply are
// still listed, and checkReviewShape tells which of them must be filled.
const QStringList kReviewKeys = {"id",
                                 "caseId",
                                 "caseNo",
                                 "caseStage",
                                 "reviewStatus",
                                 "reviewExplain",
                                 "reviewTime",
                                 "cancelTime",
                                 "createTime",
                                 "lawyerName",
                                 "debtorName",
                                 "oldDelegationEndTime",
                                 "delegationEndTime",
                                 "repaymentInfo",
                                 "repaymentRecord",
                                 "annexEntityList"};
// List rows are shorter than full reviews and leave out lawyerName, which is why finding a review
// by its submitter takes a second request for each candidate.
const QStringList kItemKeys = {"id",     "debtorName", "reviewStatus", "caseStage",
                               "caseId", "reviewTime", "createTime",   "cancelTime"};
// Every file gets a fresh random id, so a reset brings the same files back under new ids.
QString withoutFileIds(const QJsonArray& a) {
    // Works on the JSON text and not on single fields, so an id is replaced wherever it occurs,
    // including inside a file's address. QJsonDocument writes object keys sorted, which keeps the
    // texts of two equal arrays identical.
    static const QRegularExpression id(QStringLiteral("[0-9a-f]{32}"));
    return QString::fromUtf8(QJsonDocument(a).toJson()).replace(id, QStringLiteral("<file>"));
}

const QStringList kFileKeys = {"fileId",  "id",       "fileName",  "fileSuffix",
                               "fileUrl", "fileSize", "createTime"};
const QStringList kContactKeys = {
    "id",         "name",         "phone",         "relationship", "sex",   "isConnect",
    "createCoId", "createCoName", "relatedIdCard", "idCard",       "isSelf"};
}  // namespace

// Holds one platform at a time in p, which init fills before a test and cleanup empties after it.
// Functions above the private slots are helpers that Qt Test doesn't run by itself; a slot ending
// in _data supplies the rows for the slot of the same name.
class TstCaseDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    // Needs a live platform, so it works between init and cleanup, not in the _data functions.
    ApiProbe as(const QString& phone) { return p->as(phone); }

    // Anything but 10002 and 10003 falls through to the administrator of 10001, so a new demo
    // organisation needs its own line here before the lookups below can read it.
    static QString adminOf(const QString& org) {
        if (org == QLatin1String("10002")) return kOtherAdmin;
        return org == QLatin1String("10003") ? kStranger : kDemo;
    }

    // Every case row of one status ("3": taken back) as the organisation's administrator sees it.
    QJsonArray cases(const QString& org, const QString& status) {
        ApiProbe admin = as(adminOf(org));
        // Status "3" is a code of this test and isn't sent. Cases taken back come from a separate
        // endpoint, whose filter names the organisation alone.
        const bool back = status == QLatin1String("3");
        QJsonObject example{{"lawyerCoId", org}};
        if (!back) example.insert(u"status", status);
        // Reads a single page of 200 rows. An organisation with more cases than that in one status
        // would be cut off here, unlike in reviews(), which goes on to further pages.
        const auto r =
            admin.postJson(kDesk + (back ? QStringLiteral("/pagedQueryRecycledApp")
                                         : QStringLiteral("/findPageApp")),
                           {{"pageNumber", 1}, {"pageSize", 200}, {"searchExample", example}});
        // QVERIFY can't be used in a function that returns a value, because it leaves with a bare
        // return. qFail records the failure and lets the function go on to return what it has.
        if (r.code() != 200) QTest::qFail(qPrintable(r.msg()), __FILE__, __LINE__);
        return r.data().toObject().value(u"content").toArray();
    }

    // "org/status/mediator": the first such case, its mediator named or "" for any;
    // "no:<caseNo>": that case of 10001 in mediation.
    QJsonObject pickCase(const QString& selector) {
        // The prefix is three characters long, so mid(3) turns "no:LC2024050017" into
        // "LC2024050017". The search covers status "1" of 10001 and nothing else.
        if (selector.startsWith(u"no:")) {
            for (const auto& row : cases("10001", "1"))
                if (field(row, "caseNo") == selector.mid(3)) return row.toObject();
            return {};
        }
        // The second slash is required even without a mediator: "10001/0/" splits into "10001",
        // "0" and "", while "10001/0" would give two parts and leave parts[2] out of range.
        const QStringList parts = selector.split(u'/');
        for (const auto& row : cases(parts[0], parts[1]))
            if (parts[2].isEmpty() || field(row, "disposalLawyerName") == parts[2])
                return row.toObject();
        // No match gives an empty object, from which field() reads an empty id. Callers check for
        // that before sending a request, so a change in the demo data shows up as a failed lookup.
        return {};
    }

    // All reviews of the organisation that `phone` sees, newest first, optionally filtered.
    QJsonArray reviews(const QString& phone, const QString& org, const QString& status = {},
                       const QString& debtor = {}) {
        ApiProbe api = as(phone);
        // Filters that aren't set go out as null under their key, not as empty text.
        const QJsonObject example{
            {"lawyerCoId", org},
            {"reviewStatus", status.isEmpty() ? QJsonValue() : QJsonValue(status)},
            {"debtorName", debtor.isEmpty() ? QJsonValue() : QJsonValue(debtor)}};
        QJsonArray all;
        // Goes on until a page has fewer than 200 rows. With 450 reviews it reads 200, 200 and 50;
        // with exactly 200 the first page is full, so a second request is needed and comes back
        // empty.
        for (int page = 1;; ++page) {
            const auto r = api.postJson(
                kReviews, {{"pageNumber", page}, {"pageSize", 200}, {"searchExample", example}});
            if (r.code() != 200) {  // fails the test, so an empty list proves nothing
                QTest::qFail(qPrintable(r.msg()), __FILE__, __LINE__);
                return {};
            }
            const QJsonArray content = r.data().toObject().value(u"content").toArray();
            for (const auto& item : content) all.append(item);
            if (content.size() < 200) return all;
        }
    }

    // Data that isn't an object, as in a refusal that carries none, becomes an empty object here.
    // Tests interested in the refusal message call the endpoint themselves.
    QJsonObject review(const QString& phone, const QString& id) {
        return as(phone).get(kReview + id).data().toObject();
    }

    // The first review of the organisation in that status, by that submitter (any when
    // empty), at that stage (any when empty).
    QJsonObject pickReview(const QString& org, const QString& status, const QString& submitter,
                           const QString& stage = {}) {
        // The list narrows by status, then each candidate is fetched in full because the
        // submitter's name isn't in the list rows. As the list is newest first, the newest match
        // wins. The full record is returned, so tests can compare it directly with a later
        // review() of the same id.
        for (const auto& item : reviews(adminOf(org), org, status)) {
            const QJsonObject r = review(adminOf(org), field(item, "id"));
            if ((submitter.isEmpty() || field(r, "lawyerName") == submitter) &&
                (stage.isEmpty() || field(r, "caseStage") == stage))
                return r;
        }
        return {};
    }

    // Returned as Json and not as QJsonObject, since the order of the keys and the integer form of
    // the counts are part of what the tests compare.
    Json counts(const QString& phone, const QString& org) {
        return rawData(as(phone).postJson(kCounts, {{"lawyerCoId", org}, {"role", "-1"}}));
    }

    // A QJsonObject compares by content and ignores key order, which suits the before and after
    // checks. Tests that look at number forms or order take rawData of the answer instead.
    QJsonObject detail(const QString& phone, const QString& caseId) {
        return as(phone).get(kDetail + caseId).data().toObject();
    }

    // A file record of the platform: its address serves exactly its bytes.
    void checkFile(const Json& file) {
        // A failed check in this helper returns from the helper alone. The failure is recorded and
        // the test will fail, but the caller carries on with its next statement.
        QCOMPARE(keysOf(file), kFileKeys);
        static const QRegularExpression unguessable(QStringLiteral("^[0-9a-f]{32}$"));
        QVERIFY(unguessable.match(qstr(file["fileId"].get<std::string>())).hasMatch());
        QVERIFY(file["id"] == file["fileId"]);
        QVERIFY(file["fileSize"].is_number_integer());
        // The address is absolute, while the probe is given a path. Cutting off the origin's
        // length leaves "/api/file-service/file/preview/" and what follows it.
        const QString url = qstr(file["fileUrl"].get<std::string>());
        QVERIFY2(url.startsWith(p->origin() + QStringLiteral("/api/file-service/file/preview/")),
                 qPrintable(url));
        const auto bytes = as(kDemo).get(url.mid(p->origin().size()));
        QCOMPARE(bytes.status, 200);
        QCOMPARE(bytes.body.size(), file["fileSize"].get<qint64>());
        // A suffix other than "pdf" is taken for PNG, so a demo file of a third kind needs its own
        // case here. The hex escape ends after 89 because P isn't a hex digit. The first bytes of
        // the content are compared, so a wrong file under the right name fails.
        const QByteArray magic = file["fileSuffix"] == "pdf" ? "%PDF-" : "\x89PNG\r\n";
        QVERIFY(bytes.body.startsWith(magic));
        // Knowing the address isn't enough: a user outside the organisation is refused the same
        // file that was just served to the administrator.
        QCOMPARE(as(kStranger).get(url.mid(p->origin().size())).status, 403);
    }

    // Checks one full review against two rules: the status decides which times and explanation are
    // set, the stage decides which part is filled. It serves the history test and the single
    // review test, so both endpoints are held to the same shape.
    void checkReviewShape(const Json& r) {
        QCOMPARE(keysOf(r), kReviewKeys);
        const std::string stage = r["caseStage"].get<std::string>();
        const std::string status = r["reviewStatus"].get<std::string>();
        // 381 is a repayment agreement, 383 a repayment and 385 a longer delegation, as the parts
        // checked below and the rows of decision_data show.
        QVERIFY(stage == "381" || stage == "383" || stage == "385");
        QVERIFY(!r["lawyerName"].get<std::string>().empty());
        QVERIFY(r["createTime"].is_string());
        // A time is set exactly when its event took place. A rejected review ("2") has reviewTime
        // and reviewExplain but no cancelTime; a cancelled one ("3") has cancelTime alone; one
        // under review ("0") has none of the three.
        QCOMPARE(r["reviewTime"].is_string(), status == "1" || status == "2");
        QCOMPARE(r["cancelTime"].is_string(), status == "3");
        QCOMPARE(r["reviewExplain"].is_string(), status == "2");
        // The three parts exclude each other: a review at stage 383 must have repaymentRecord as
        // an object, while repaymentInfo and delegationEndTime are not filled.
        QCOMPARE(r["repaymentInfo"].is_object(), stage == "381");
        QCOMPARE(r["repaymentRecord"].is_object(), stage == "383");
        QCOMPARE(r["delegationEndTime"].is_string(), stage == "385");
        if (stage == "381") {
            const Json& a = r["repaymentInfo"];
            QVERIFY(a["instalmentCount"].is_number_integer());
            // The JSON parser keeps 5000.0 as a float and 5000 as an integer, so this demands that
            // amounts are written with a fraction even when they are whole.
            QVERIFY(a["agreedRepaymentAmount"].is_number_float());
            // Mode "2" goes together with more than one instalment, in both directions: 12
            // instalments require "2", and a single payment must have another mode.
            QCOMPARE(a["repaymentMode"] == "2", a["instalmentCount"].get<int>() > 1);
            QCOMPARE(s(a["caseNo"]), s(r["caseNo"]));
        } else if (stage == "383") {
            const Json& x = r["repaymentRecord"];
            QVERIFY(x["repaymentAmount"].is_number_float());
            // The card number is present for payment mode "1" and absent for the others.
            QCOMPARE(x["paymentBankCardNo"].is_string(), x["paymentMode"] == "1");
            QVERIFY(!r["annexEntityList"].empty());  // a repayment comes with its proof
        } else {
            // Compared as text, which agrees with the order in time as long as both are written
            // year first with fixed widths. The new end must be strictly later than the old one.
            QVERIFY(r["delegationEndTime"].get<std::string>() >
                    r["oldDelegationEndTime"].get<std::string>());
        }
        for (const Json& file : r["annexEntityList"]) checkFile(file);
    }

private slots:
    // When this check fails, Qt Test skips the test or row it was called for, so the tests
    // themselves can use p without looking at it again.
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    // Drops the platform here because the assignment in init builds the new one before it releases
    // the old one; without this, two would exist side by side for a moment.
    void cleanup() { p.reset(); }

    void detailParts_data() {
        QTest::addColumn<QString>("selector");
        // -1 leaves the number of debtors unchecked, for rows where the selector may land on
        // different cases.
        QTest::addColumn<int>("debtors");
        QTest::addColumn<bool>("rules");
        QTest::addColumn<bool>("plan");
        QTest::addColumn<int>("notarised");  // -1: either
        QTest::newRow("agreement, notarised") << "no:LC2024050017" << 1 << true << true << 1;
        QTest::newRow("two debtors") << "no:LC2024040009" << 2 << true << true << 1;
        QTest::newRow("no agreement") << "no:LC2024010040" << -1 << true << false << 0;
        QTest::newRow("completed") << "10001/2/周明远" << -1 << true << true << -1;
        // A case taken back still shows its rules, but neither a repayment plan nor annexes.
        QTest::newRow("taken back") << "10001/3/周明远" << -1 << true << false << 0;
    }

    // The list row's keys with the same values, and the case's parts in their forms.
    void detailParts() {
        // Takes the list row as the reference, reads the same case in detail, and then checks the
        // parts that the list doesn't show against the columns of the data row.
        QFETCH(QString, selector);
        QFETCH(int, debtors);
        QFETCH(bool, rules);
        QFETCH(bool, plan);
        QFETCH(int, notarised);
        const QJsonObject row = pickCase(selector);
        QVERIFY(!row.isEmpty());
        const auto r = as(kDemo).get(kDetail + field(row, "caseId") +
                                     QStringLiteral("?lawyerId=20002&role=1"));
        QCOMPARE(r.code(), 200);
        const QJsonObject d = r.data().toObject();
        // The detail may have more keys than the row but must repeat the row's. A key that is
        // missing reads as undefined, which differs from null, so even a null value of the row has
        // to be present here.
        for (auto it = row.begin(); it != row.end(); ++it) QCOMPARE(d.value(it.key()), it.value());
        const Json raw = rawData(r);
        QVERIFY(raw["remainingMediationAmount"].is_number_float());

        const Json& list = raw["debtorDtoList"];
        if (debtors >= 0) QCOMPARE(int(list.size()), debtors);
        // The first debtor in the list is the one whose number the case list shows; the others
        // follow.
        QCOMPARE(s(list[0]["debtorIdCard"]), field(row, "debtorIdCard"));
        for (const Json& debtor : list)
            QCOMPARE(keysOf(debtor),
                     QStringList({"debtorName", "debtorIdCard", "debtorPhone",
                                  "debtorAddressIdCard", "debtorSex", "debtorNation",
                                  "debtorBirthday", "debtorDomicile", "debtorAddress"}));

        QVERIFY(raw["mediateRecord"].is_null() ||
                keysOf(raw["mediateRecord"]) == QStringList({"id", "content"}));
        // Both directions are checked: the part must be an object when the row expects it and must
        // not be one when the row doesn't.
        QCOMPARE(raw["mediateRuleEntity"].is_object(), rules);
        QCOMPARE(raw["repaymentInfo"].is_object(), plan);
        if (notarised >= 0) QCOMPARE(!raw["annexes"].empty(), notarised == 1);
        for (const Json& file : raw["annexes"]) checkFile(file);
        // Without an agreement repaymentInfo isn't an object, so its fields can be read only under
        // this condition.
        if (plan) {
            const Json& info = raw["repaymentInfo"];
            QCOMPARE(s(info["caseNo"]), field(row, "caseNo"));
            for (const char* key :
                 {"disposalAmount", "agreedRepaymentAmount", "repaymentAmount", "remainingAmount"})
                QVERIFY2(info[key].is_number_float(), key);
            QVERIFY(info["instalmentCount"].is_number_integer());
            // The instalment date is a plain number, not a date text.
            QVERIFY(info["instalmentDate"].is_number_integer());
            // A repayment in the plan carries the status code of a review. Its proofs are one text
            // of addresses joined with semicolons, so "a;b" leads to two requests, each of which
            // must answer 200.
            for (const Json& x : info["repaymentRecordList"]) {
                QVERIFY(x["repaymentAmount"].is_number_float());
                QVERIFY(kCodes.contains(s(x["reviewStatus"])));
                // Each proof address is one of the platform's files.
                for (const QString& url : s(x["certificateUrl"]).split(u';'))
                    QCOMPARE(as(kDemo).get(url.mid(p->origin().size())).status, 200);
            }
        }
    }

    // Goes through the cases of 10001 in mediation and checks the form of their rules, while
    // counting two kinds: those that allow all three actions with several tiers each, and those
    // without rules. The demo data has to offer both.
    void rulesAndTheirAbsence() {
        ApiProbe demo = as(kDemo);
        int withAll = 0, without = 0;
        for (const auto& row : cases("10001", "1")) {
            // The value is copied out before the temporary goes away. An answer without this key,
            // or without data, also reads as null here and would raise the count of cases without
            // rules, which the check for exactly one at the end then catches.
            const Json rule =
                rawData(demo.get(kDetail + field(row, "caseId")))["mediateRuleEntity"];
            if (rule.is_null()) {
                ++without;
                continue;
            }
            QCOMPARE(keysOf(rule),
                     QStringList({"id", "allowAgreeRepayment", "allowRepayment", "allowSettle",
                                  "agreementRuleDetailList", "repaymentRuleDetailList",
                                  "settleRuleDetailList"}));
            // Stays true only if the three flags are set and each has two or more tiers. The tiers
            // are checked in any case, also under a flag that is off.
            bool all = true;
            for (const auto& [allow, tiers] :
                 {std::pair{"allowAgreeRepayment", "agreementRuleDetailList"},
                  std::pair{"allowRepayment", "repaymentRuleDetailList"},
                  std::pair{"allowSettle", "settleRuleDetailList"}}) {
                QVERIFY(rule[allow].is_boolean());
                all = all && rule[allow].get<bool>() && rule[tiers].size() > 1;
                for (const Json& tier : rule[tiers]) {
                    QCOMPARE(keysOf(tier), QStringList({"id", "ruleId", "feeType", "minNum",
                                                        "maxNum", "amount"}));
                    // Each tier points back to the rule that contains it.
                    QCOMPARE(s(tier["ruleId"]), s(rule["id"]));
                    for (const char* key : {"minNum", "maxNum", "amount"})
                        QVERIFY2(tier[key].is_number_float(), key);
                    // A tier must span a real range: from 0 to 10000 is accepted, from 10000 to
                    // 10000 is not.
                    QVERIFY(tier["minNum"].get<double>() < tier["maxNum"].get<double>());
                }
            }
            // A bool adds 0 or 1.
            withAll += all;
        }
        QVERIFY(withAll > 0);
        // Exactly one case in mediation has no rules. Another one added to the demo data changes
        // this number.
        QCOMPARE(without, 1);
    }

    // Pairs a user with a case and the refusal expected. Within an organisation the user belongs
    // to, someone else's case is refused for lack of rights; in an organisation not joined, the
    // answer is the same as for an id that doesn't exist, so it doesn't give away that the case is
    // there.
    void detailVisibility_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("selector");  // a literal id when it has no '/'
        QTest::addColumn<QString>("refusal");   // empty: shown
        QTest::newRow("administrator, a member's case") << kDemo << "10001/1/王海涛"
                                                        << "";
        QTest::newRow("administrator, offered") << kDemo << "10001/0/"
                                                << "";
        QTest::newRow("member, own") << kMember << "10001/1/王海涛"
                                     << "";
        QTest::newRow("member, offered") << kMember << "10001/0/"
                                         << "";
        QTest::newRow("member, own completed") << kMember << "10001/2/王海涛"
                                               << "";
        QTest::newRow("member, someone else's") << kMember << "10001/1/周明远"
                                                << "无权查看该案件";
        QTest::newRow("member, someone else's taken back") << kMember << "10001/3/周明远"
                                                           << "无权查看该案件";
        QTest::newRow("member elsewhere, someone else's") << kDemo << "10002/1/李静"
                                                          << "无权查看该案件";
        QTest::newRow("member elsewhere, own") << kDemo << "10002/1/周明远"
                                               << "";
        QTest::newRow("organisation not joined") << kDemo << "10003/1/"
                                                 << "案件不存在";
        QTest::newRow("no such case") << kDemo << "999999"
                                      << "案件不存在";
        // This and the next row write an id with a leading zero or a sign. A lenient number parser
        // would read both as 510001; the platform has to refuse the form.
        QTest::newRow("leading zero") << kDemo << "0510001"
                                      << "参数错误：caseId格式不正确";
        QTest::newRow("signed") << kDemo << "+510001"
                                << "参数错误：caseId格式不正确";
    }

    void detailVisibility() {
        QFETCH(QString, phone);
        QFETCH(QString, selector);
        QFETCH(QString, refusal);
        // The lookup runs as the administrator, so it also finds cases that the user of the row
        // must not see.
        const QString id = selector.contains(u'/') ? field(pickCase(selector), "caseId") : selector;
        // An empty id would ask for the bare path and test something other than the row describes.
        QVERIFY(!id.isEmpty());
        const auto r = as(phone).get(kDetail + id);
        QCOMPARE(r.msg(), refusal.isEmpty() ? QStringLiteral("操作成功") : refusal);
        // A refusal must not carry the case along: besides the message, the data may not contain
        // its id.
        QCOMPARE(field(r.data(), "caseId"), refusal.isEmpty() ? id : QString());
    }

    // Reads the review history of one case after another and checks order, shape and agreement
    // with the single review endpoint. The sets collect stages and states over all the cases read,
    // because one case alone need not have them all.
    void historiesNewestFirst() {
        ApiProbe demo = as(kDemo);
        QSet<QString> stages, states;
        for (const auto& row : cases("10001", "1")) {
            const QString caseId = field(row, "caseId");
            const auto r = demo.get(kHistory + caseId + QStringLiteral("?lawyerCoId=10001"));
            QCOMPARE(r.code(), 200);
            const Json list = rawData(r);
            QVERIFY(list.is_array());
            // "9999" sorts after any time that starts with a present-day year, so the first entry
            // passes. After that each entry may be as old as the one before it or older; equal
            // times are accepted.
            std::string newer = "9999";
            bool waiting = false;
            for (const Json& entry : list) {
                checkReviewShape(entry);
                QCOMPARE(s(entry["caseId"]), caseId);
                QVERIFY(entry["createTime"].get<std::string>() <= newer);
                newer = entry["createTime"].get<std::string>();
                stages.insert(s(entry["caseStage"]));
                states.insert(s(entry["reviewStatus"]));
                waiting = waiting || entry["reviewStatus"] == "0";
                // The history and the single review must give the same text, including key order
                // and number forms, so the two answers can't drift apart.
                QCOMPARE(dumped(rawData(demo.get(kReview + s(entry["id"])))), dumped(entry));
            }
            // The case's flag in the list must agree with its history: true when at least one
            // entry has status "0", otherwise false.
            QCOMPARE(row.toObject().value(u"isReviewing").toBool(), waiting);
            // Stops early once the four states and three stages have been seen, since each further
            // case costs a request per review and per file.
            if (!QTest::currentTestFailed() && states.size() == 4 && stages.size() == 3) break;
        }
        // Without these two checks the loop could pass on demo data that lacks a state or stage,
        // and the shape rules for it would go untested.
        QCOMPARE(states, QSet<QString>({"0", "1", "2", "3"}));
        QCOMPARE(stages, QSet<QString>({"381", "383", "385"}));

        // The cases the notices name: the newest update under review, then the agreement.
        const QJsonArray notice = demo.get(kHistory + field(pickCase("no:LC2024050017"), "caseId") +
                                           QStringLiteral("?lawyerCoId=10001"))
                                      .data()
                                      .toArray();
        QVERIFY(notice.size() >= 3);
        QCOMPARE(field(notice[0], "reviewStatus"), "0");
    }

    // Asks for the same case of 10001 each time and varies the user and the organisation named in
    // the query.
    void historyRefusals_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("msg");
        QTest::newRow("no organisation") << kDemo << ""
                                         << "参数错误：缺少lawyerCoId";
        QTest::newRow("organisation not joined") << kDemo << "?lawyerCoId=10003"
                                                 << "无权访问该机构";
        // The user belongs to 10002, so the check on the organisation passes and the refusal comes
        // from the case not being one of 10002's.
        QTest::newRow("case of another organisation") << kDemo << "?lawyerCoId=10002"
                                                      << "案件不存在";
        QTest::newRow("member, someone else's case") << kMember << "?lawyerCoId=10001"
                                                     << "无权查看该案件";
    }

    void historyRefusals() {
        QFETCH(QString, phone);
        QFETCH(QString, query);
        QFETCH(QString, msg);
        const QString caseId = field(pickCase("no:LC2024050017"), "caseId");
        const auto r = as(phone).get(kHistory + caseId + query);
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
    }

    // Follows one record through its life: created without an id, changed with its id, then sent
    // once more without it. The case is read again after the first and the last step.
    void mediationRecordWritten() {
        ApiProbe demo = as(kDemo);
        QString caseId;
        // Looks for a case of the user's own that has no record yet, so that the first send has to
        // create one. isNull is false for a missing key, so the detail must list mediateRecord
        // explicitly as null.
        for (const auto& row : cases("10001", "1"))
            if (field(row, "disposalLawyerName") == QStringLiteral("周明远") &&
                detail(kDemo, field(row, "caseId")).value(u"mediateRecord").isNull()) {
                caseId = field(row, "caseId");
                break;
            }
        QVERIFY(!caseId.isEmpty());
        // The case number and organisation name sent here don't belong to the case. The call must
        // succeed all the same, and the record read back has room for nothing but its id and
        // content.
        const auto send = [&](const QJsonValue& id, const QString& content) {
            return demo.postJson(kRecord, {{"id", id},
                                           {"content", content},
                                           {"caseId", caseId},
                                           {"caseNo", "客户端写的"},
                                           {"mediatorCoId", "10001"},
                                           {"mediatorCoName", "别的机构"}});
        };
        const auto created =
            send(QJsonValue::Null, QStringLiteral("首次电话联系，债务人同意面谈。"));
        QCOMPARE(created.code(), 200);
        const QString id = created.data().toString();
        // Comparing whole objects also catches an additional key in the record.
        QCOMPARE(detail(kDemo, caseId).value(u"mediateRecord").toObject(),
                 QJsonObject({{"id", id}, {"content", "首次电话联系，债务人同意面谈。"}}));

        // This character takes three bytes in UTF-8, so the content is 100 characters but 300
        // bytes. A limit counted in bytes would refuse it. The row with 101 characters below is
        // the other side of the same boundary.
        const QString hundred(100, QChar(u'调'));  // the editor's limit, in characters
        QCOMPARE(send(id, hundred).code(), 200);
        // Sent again without the id (a stale page): the same record, not a second one.
        QCOMPARE(send(QJsonValue::Null, hundred).data().toString(), id);
        QCOMPARE(detail(kDemo, caseId).value(u"mediateRecord").toObject(),
                 QJsonObject({{"id", id}, {"content", hundred}}));
    }

    // Each row starts from a body that would be accepted and changes as little as possible, so the
    // refusal can be put down to that change, or to the user or case when the change is empty.
    void mediationRecordRefused_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QJsonObject>("change");  // over a valid body for the case
        QTest::addColumn<QString>("msg");
        QTest::newRow("101 characters")
            << kDemo << "10001/1/周明远" << QJsonObject{{"content", QString(101, QChar(u'调'))}}
            << "调解记录不能超过100个字符";
        // QStringLiteral takes its length from the literal, so the NUL and the characters after it
        // stay in the text. A conversion from a char pointer would stop at the NUL.
        QTest::newRow("NUL") << kDemo << "10001/1/周明远"
                             << QJsonObject{{"content", QStringLiteral("已上门\u0000走访")}}
                             << "调解记录包含不允许的字符";
        // U+202E makes the text after it display from right to left, so a record could read
        // differently from what it contains.
        QTest::newRow("right-to-left override")
            << kDemo << "10001/1/周明远"
            << QJsonObject{{"content", QStringLiteral("已上门\u202E走访")}}
            << "调解记录包含不允许的字符";
        QTest::newRow("empty") << kDemo << "10001/1/周明远" << QJsonObject{{"content", ""}}
                               << "请输入调解记录";
        QTest::newRow("blank") << kDemo << "10001/1/周明远" << QJsonObject{{"content", " \n "}}
                               << "请输入调解记录";
        QTest::newRow("none") << kDemo << "10001/1/周明远"
                              << QJsonObject{{"content", QJsonValue::Null}} << "请输入调解记录";
        QTest::newRow("number") << kDemo << "10001/1/周明远" << QJsonObject{{"content", 7}}
                                << "参数错误：content必须为文本";
        QTest::newRow("organisation not joined")
            << kDemo << "10001/1/周明远" << QJsonObject{{"mediatorCoId", "10003"}}
            << "无权访问该机构";
        // The user is a member of 10002, so this passes the check on the organisation and fails
        // because the case belongs to 10001.
        QTest::newRow("case of another organisation")
            << kDemo << "10001/1/周明远" << QJsonObject{{"mediatorCoId", "10002"}} << "案件不存在";
        // "foreign-record" is a marker, not an id: record ids are known only at run time, so the
        // test puts in the id of another case's record.
        QTest::newRow("another case's record")
            << kDemo << "no:LC2024050017" << QJsonObject{{"id", "foreign-record"}}
            << "调解记录与案件不符";
        QTest::newRow("member, someone else's case")
            << kMember << "10001/1/周明远" << QJsonObject{} << "无权查看该案件";
        QTest::newRow("completed case")
            << kDemo << "10001/2/周明远" << QJsonObject{} << "案件不在调解中，无法操作";
        QTest::newRow("no case") << kDemo << "10001/1/周明远"
                                 << QJsonObject{{"caseId", QJsonValue::Null}}
                                 << "参数错误：缺少caseId";
    }

    void mediationRecordRefused() {
        QFETCH(QString, phone);
        QFETCH(QString, selector);
        QFETCH(QJsonObject, change);
        QFETCH(QString, msg);
        const QString caseId = field(pickCase(selector), "caseId");
        QVERIFY(!caseId.isEmpty());
        // May be null when the case has no record yet; the last check then demands that it is
        // still null, so a refused send must not create one either.
        const QJsonValue before = detail(kDemo, caseId).value(u"mediateRecord");
        // Sends the id of the existing record if there is one. Otherwise the base body itself
        // might be refused, and the row would pass for the wrong reason.
        QJsonObject body{{"id", before.isNull() ? QJsonValue() : before[u"id"]},
                         {"content", "电话未接通"},
                         {"caseId", caseId},
                         {"mediatorCoId", "10001"}};
        // insert replaces a value that is already under the key, so the row's change wins over the
        // base body.
        for (auto it = change.begin(); it != change.end(); ++it) body.insert(it.key(), it.value());
        if (body.value(u"id") == QJsonValue(QStringLiteral("foreign-record")))  // LC2024040009's
            body.insert(u"id", detail(kDemo, field(pickCase("no:LC2024040009"), "caseId"))
                                   .value(u"mediateRecord")[u"id"]);
        const auto r = as(phone).postJson(kRecord, body);
        QCOMPARE(r.code(), 500);
        // The column holds the start of the message; the platform may add to it.
        QVERIFY2(r.msg().startsWith(msg), qPrintable(r.msg()));
        QCOMPARE(detail(kDemo, caseId).value(u"mediateRecord"), before);
    }

    // Reads the list twice, in pages of 200 through reviews() and in pages of 20 here, and demands
    // the same rows in the same order.
    void reviewListPages() {
        ApiProbe demo = as(kDemo);
        const QJsonArray all = reviews(kDemo, "10001");
        const auto first =
            demo.postJson(kReviews, {{"pageNumber", 1},
                                     {"pageSize", 20},
                                     {"searchExample", QJsonObject{{"lawyerCoId", "10001"}}}});
        const qint64 total = first.data().toObject().value(u"totalElements").toInteger();
        QCOMPARE(total, all.size());
        // More than 40 reviews mean at least three pages of 20, so there is a page in the middle
        // with neighbours on both sides.
        QVERIFY(total > 40);
        QJsonArray paged;
        // Adding 19 rounds the division up, and one further page is asked for on top. With 45
        // reviews, 64 / 20 gives 3, so pages 1 to 4 are read: 20, 20, 5 and 0 rows.
        for (int page = 1; page <= (total + 19) / 20 + 1; ++page) {
            const auto r =
                demo.postJson(kReviews, {{"pageNumber", page},
                                         {"pageSize", 20},
                                         {"searchExample", QJsonObject{{"lawyerCoId", "10001"}}}});
            QCOMPARE(r.data().toObject().value(u"totalElements").toInteger(), total);
            // Held by name: a range over a member of a temporary outlives the temporary.
            const Json data = rawData(r);
            for (const Json& item : data["content"]) QCOMPARE(keysOf(item), kItemKeys);
            for (const auto& item : r.data().toObject().value(u"content").toArray())
                paged.append(item);
        }
        QCOMPARE(paged, all);  // the page past the end is empty
        // A set drops repeats, so equal sizes at the end mean that no review appears twice in the
        // list.
        QSet<QString> ids;
        QString newer = QStringLiteral("9999");
        for (const auto& item : all) {
            ids.insert(field(item, "id"));
            QVERIFY(field(item, "createTime") <= newer);
            newer = field(item, "createTime");
        }
        QCOMPARE(ids.size(), all.size());
    }

    // "@" in the debtor column is replaced in the test by part of a real name. Empty columns mean
    // no filter.
    void reviewListFilters_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("org");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("debtor");
        QTest::newRow("under review") << kDemo << "10001"
                                      << "0"
                                      << "";
        QTest::newRow("rejected") << kDemo << "10001"
                                  << "2"
                                  << "";
        QTest::newRow("cancelled") << kDemo << "10001"
                                   << "3"
                                   << "";
        QTest::newRow("part of a name") << kDemo << "10001"
                                        << ""
                                        << "@";
        QTest::newRow("name and status") << kDemo << "10001"
                                         << "1"
                                         << "@";
        // In an SQL LIKE pattern "%" matches everything. Here it has to be an ordinary character,
        // which occurs in none of the demo names, so the list must be empty.
        QTest::newRow("wildcard is plain") << kDemo << "10001"
                                           << ""
                                           << "%";
        QTest::newRow("member, passed") << kMember << "10001"
                                        << "1"
                                        << "";
        QTest::newRow("member elsewhere") << kDemo << "10002"
                                          << ""
                                          << "";
    }

    void reviewListFilters() {
        QFETCH(QString, phone);
        QFETCH(QString, org);
        QFETCH(QString, status);
        QFETCH(QString, debtor);
        // Fetched without filters for the same user; the expected result is worked out from it
        // here, apart from the platform's own filtering.
        const QJsonArray all = reviews(phone, org);
        // "@": the end of the first such review's debtor name, which at least it matches.
        for (const auto& item : all)
            if (debtor == QLatin1String("@") &&
                (status.isEmpty() || field(item, "reviewStatus") == status))
                debtor = field(item, "debtorName").mid(1);
        // contains is true for an empty text, so rows without a debtor filter keep every name. The
        // ids are collected in list order, and the comparison below therefore checks that
        // filtering keeps the order.
        QStringList expected;
        for (const auto& item : all)
            if ((status.isEmpty() || field(item, "reviewStatus") == status) &&
                field(item, "debtorName").contains(debtor))
                expected << field(item, "id");
        QStringList got;
        for (const auto& item : reviews(phone, org, status, debtor)) got << field(item, "id");
        QCOMPARE(got, expected);
        // The result is empty exactly for the wildcard row. The other rows must find something, or
        // they would say nothing about the filter.
        QCOMPARE(got.isEmpty(), debtor == QLatin1String("%"));
    }

    // Members see the reviews they submitted; administrators every one of the organisation.
    void membersSeeTheirOwn_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("org");
        QTest::newRow("王海涛 in 10001") << kMember << "王海涛"
                                         << "10001";
        QTest::newRow("周明远 in 10002") << kDemo << "周明远"
                                         << "10002";
    }

    // Collects the ids the member sees, then goes through the administrator's list and checks each
    // review in both directions: one by the member must be among them, and one by someone else
    // must not. The name comes from the full review, so this takes a request per row.
    void membersSeeTheirOwn() {
        QFETCH(QString, member);
        QFETCH(QString, name);
        QFETCH(QString, org);
        QSet<QString> own;
        for (const auto& item : reviews(member, org)) {
            own.insert(field(item, "id"));
            QCOMPARE(field(review(member, field(item, "id")), "lawyerName"), name);
        }
        QVERIFY(!own.isEmpty());
        int others = 0;
        for (const auto& item : reviews(adminOf(org), org)) {
            const bool theirs =
                field(review(adminOf(org), field(item, "id")), "lawyerName") == name;
            QCOMPARE(own.contains(field(item, "id")), theirs);
            others += !theirs;
        }
        // If the member had submitted all the reviews, both lists would be equal and the test
        // couldn't tell a restricted view from an open one.
        QVERIFY(others > 0);
    }

    void countsInCodeOrder_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("org");
        QTest::newRow("administrator") << kDemo << "10001";
        QTest::newRow("member") << kMember << "10001";
        QTest::newRow("member elsewhere") << kDemo << "10002";
        QTest::newRow("administrator elsewhere") << kOtherAdmin << "10002";
    }

    // Compares each count with the length of the list under the same status for the same user, so
    // a member's counts must cover only the reviews that member can see. Codes without reviews
    // must still appear, as 0.
    void countsInCodeOrder() {
        QFETCH(QString, phone);
        QFETCH(QString, org);
        const Json data = counts(phone, org);
        QCOMPARE(keysOf(data), kCodes);
        for (const QString& code : kCodes) {
            QVERIFY(data[utf8(code)].is_number_integer());
            QCOMPARE(data[utf8(code)].get<qint64>(), qint64(reviews(phone, org, code).size()));
        }
    }

    // Someone else's review is answered to a member as one that doesn't exist, with the same
    // message as an unknown id. This differs from case detail, which names the missing right
    // within the member's own organisation.
    void oneReview_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("submitter");  // of a 10001 review; a literal id after '#'
        QTest::addColumn<QString>("refusal");
        QTest::newRow("own") << kDemo << "周明远"
                             << "";
        QTest::newRow("administrator, a member's") << kDemo << "王海涛"
                                                   << "";
        QTest::newRow("member, own") << kMember << "王海涛"
                                     << "";
        QTest::newRow("member, someone else's") << kMember << "李静"
                                                << "审核记录不存在";
        QTest::newRow("organisation not joined") << kStranger << "周明远"
                                                 << "审核记录不存在";
        QTest::newRow("no such review") << kDemo << "#999999"
                                        << "审核记录不存在";
        QTest::newRow("not an id") << kDemo << "#87x"
                                   << "参数错误：id格式不正确";
    }

    void oneReview() {
        QFETCH(QString, phone);
        QFETCH(QString, submitter);
        QFETCH(QString, refusal);
        // A literal id needs no lookup and has no expected record. For the rest, the
        // administrator's view is the reference that the row's user must get unchanged.
        const QJsonObject expected =
            submitter.startsWith(u'#') ? QJsonObject() : pickReview("10001", {}, submitter);
        const QString id = submitter.startsWith(u'#') ? submitter.mid(1) : field(expected, "id");
        QVERIFY(!id.isEmpty());
        const auto r = as(phone).get(kReview + id);
        QCOMPARE(r.msg(), refusal.isEmpty() ? QStringLiteral("操作成功") : refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(r.data().toObject(), expected);
            checkReviewShape(rawData(r));
        }
    }

    // Varies who cancels, the state of the review, and whether the case and stage sent along match
    // it. The stage may be left out, the case may not.
    void cancel_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("submitter");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("caseId");  // "own", "other" or "none"
        QTest::addColumn<QString>("stage");   // "own", "other" or "none"
        QTest::addColumn<QString>("refusal");
        QTest::newRow("own, under review") << kDemo << "周明远"
                                           << "0"
                                           << "own"
                                           << "own"
                                           << "";
        QTest::newRow("own, stage not sent") << kDemo << "周明远"
                                             << "0"
                                             << "own"
                                             << "none"
                                             << "";
        QTest::newRow("member, own") << kMember << "王海涛"
                                     << "0"
                                     << "own"
                                     << "own"
                                     << "";
        QTest::newRow("passed") << kDemo << "周明远"
                                << "1"
                                << "own"
                                << "own"
                                << "该申请已审核，无法取消";
        QTest::newRow("rejected") << kDemo << "周明远"
                                  << "2"
                                  << "own"
                                  << "own"
                                  << "该申请已审核，无法取消";
        QTest::newRow("cancelled") << kDemo << "周明远"
                                   << "3"
                                   << "own"
                                   << "own"
                                   << "该申请已取消";
        // Being able to see a review isn't enough: the administrator may read it, but cancelling
        // is up to the person who submitted it. The member in the next row can't even see the
        // review and is told that it doesn't exist.
        QTest::newRow("another's, by an administrator") << kDemo << "李静"
                                                        << "0"
                                                        << "own"
                                                        << "own"
                                                        << "只能取消本人提交的申请";
        QTest::newRow("another's, by a member") << kMember << "周明远"
                                                << "0"
                                                << "own"
                                                << "own"
                                                << "审核记录不存在";
        QTest::newRow("another case") << kDemo << "周明远"
                                      << "0"
                                      << "other"
                                      << "own"
                                      << "案件与审核记录不符";
        QTest::newRow("no case") << kDemo << "周明远"
                                 << "0"
                                 << "none"
                                 << "own"
                                 << "参数错误：缺少caseId";
        QTest::newRow("another stage") << kDemo << "周明远"
                                       << "0"
                                       << "own"
                                       << "other"
                                       << "提交类型与审核记录不符";
    }

    void cancel() {
        QFETCH(QString, phone);
        QFETCH(QString, submitter);
        QFETCH(QString, status);
        QFETCH(QString, caseId);
        QFETCH(QString, stage);
        QFETCH(QString, refusal);
        const QJsonObject r = pickReview("10001", status, submitter);
        QVERIFY(!r.isEmpty());
        const QString id = field(r, "id");
        // "other" sends a fixed case id, so the row relies on the review picked belonging to a
        // different case.
        const QJsonValue sentCase = caseId == QLatin1String("own")     ? r.value(u"caseId")
                                    : caseId == QLatin1String("other") ? QJsonValue("510001")
                                                                       : QJsonValue();
        // Picks a stage that is sure to differ: a review at 385 gets "381", one at 381 or 383 gets
        // "385".
        const QJsonValue sentStage =
            stage == QLatin1String("own") ? r.value(u"caseStage")
            : stage == QLatin1String("other")
                ? QJsonValue(field(r, "caseStage") == "385" ? "381" : "385")
                : QJsonValue();
        // Taken as the user of the row, because a member's counts cover other reviews than an
        // administrator's.
        const Json countsBefore = counts(phone, "10001");
        const auto answer = as(phone).send(
            "PUT", kCancel + id,
            QJsonDocument(QJsonObject{{"caseId", sentCase}, {"caseStage", sentStage}}).toJson(),
            "application/json");
        QCOMPARE(answer.msg(), refusal.isEmpty() ? QStringLiteral("操作成功") : refusal);
        Json countsAfter = countsBefore;
        if (!refusal.isEmpty()) {
            // Read as the administrator and not as the row's user, who in one of the rows isn't
            // allowed to see the review.
            QCOMPARE(review(kDemo, id), r);
            QCOMPARE(dumped(counts(phone, "10001")), dumped(countsAfter));
            return;
        }
        const QJsonObject after = review(phone, id);
        QCOMPARE(field(after, "reviewStatus"), "3");
        QVERIFY(!field(after, "cancelTime").isEmpty());
        // A cancelled review was never decided, so reviewTime has to be there as null.
        QVERIFY(after.value(u"reviewTime").isNull());
        // One review moves from "0" to "3" and the total stays the same: 7 and 2 become 6 and 3.
        // Assigning integers to existing keys keeps both key order and number form, so the texts
        // can be compared.
        countsAfter["0"] = countsBefore["0"].get<qint64>() - 1;
        countsAfter["3"] = countsBefore["3"].get<qint64>() + 1;
        QCOMPARE(dumped(counts(phone, "10001")), dumped(countsAfter));

        // The case waits on a review only while one is left; a repayment's own status follows.
        const QJsonObject kase = detail(kDemo, field(r, "caseId"));
        // The same case may have another review under review, so isReviewing can't be expected to
        // turn false; what to expect is worked out from the history after the cancellation.
        bool waiting = false;
        for (const auto& entry :
             as(kDemo)
                 .get(kHistory + field(r, "caseId") + QStringLiteral("?lawyerCoId=10001"))
                 .data()
                 .toArray())
            waiting = waiting || field(entry, "reviewStatus") == QLatin1String("0");
        QCOMPARE(kase.value(u"isReviewing").toBool(), waiting);
        // The repayment is found in the case's plan by date and amount. Exactly one must match, so
        // a repayment missing from the plan fails as surely as two that can't be told apart.
        if (field(r, "caseStage") == QLatin1String("383")) {
            int matched = 0;
            const QJsonObject paid = r.value(u"repaymentRecord").toObject();
            for (const auto& x : kase.value(u"repaymentInfo")[u"repaymentRecordList"].toArray())
                if (x[u"repaymentDate"] == paid.value(u"repaymentDate") &&
                    x[u"repaymentAmount"] == paid.value(u"repaymentAmount")) {
                    QCOMPARE(field(x, "reviewStatus"), "3");
                    ++matched;
                }
            QCOMPARE(matched, 1);
        }
    }

    // Covers passing at the three stages, rejection with a reason, and the refusals.
    void decision_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("status");  // of the review decided
        QTest::addColumn<QString>("decision");
        QTest::addColumn<QString>("explain");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("agreement passes") << "381"
                                          << "0"
                                          << "1"
                                          << ""
                                          << "";
        QTest::newRow("repayment passes") << "383"
                                          << "0"
                                          << "1"
                                          << ""
                                          << "";
        QTest::newRow("delay passes") << "385"
                                      << "0"
                                      << "1"
                                      << ""
                                      << "";
        QTest::newRow("agreement rejected") << "381"
                                            << "0"
                                            << "2"
                                            << "公证书与协议金额不符"
                                            << "";
        QTest::newRow("repayment rejected") << "383"
                                            << "0"
                                            << "2"
                                            << "凭证金额与还款金额不符"
                                            << "";
        // The reason is a single space: blank text counts as no reason.
        QTest::newRow("rejected without a reason") << "385"
                                                   << "0"
                                                   << "2"
                                                   << " "
                                                   << "驳回时请填写原因";
        QTest::newRow("already decided") << "381"
                                         << "1"
                                         << "1"
                                         << ""
                                         << "该申请不在审核中";
        QTest::newRow("not a decision") << "383"
                                        << "0"
                                        << "3"
                                        << ""
                                        << "参数错误：reviewStatus只能为1或2";
    }

    // Decides one review, then checks the review and its case together. The state before the
    // decision is kept whole, so that a refused decision can be shown to have changed neither.
    void decision() {
        QFETCH(QString, stage);
        QFETCH(QString, status);
        QFETCH(QString, decision);
        QFETCH(QString, explain);
        QFETCH(QString, refusal);
        const QJsonObject r = pickReview("10001", status, {}, stage);
        QVERIFY(!r.isEmpty());
        const QString caseId = field(r, "caseId");
        const QJsonObject before = detail(kDemo, caseId);
        const auto answer = p->api().postJson(
            kDecide,
            {{"id", field(r, "id")}, {"reviewStatus", decision}, {"reviewExplain", explain}});
        QCOMPARE(answer.msg(), refusal.isEmpty() ? QStringLiteral("操作成功") : refusal);
        const QJsonObject after = review(kDemo, field(r, "id"));
        const QJsonObject kase = detail(kDemo, caseId);
        if (!refusal.isEmpty()) {
            QCOMPARE(after, r);
            QCOMPARE(kase, before);
            return;
        }
        QCOMPARE(field(after, "reviewStatus"), decision);
        // The time in the answer must be the one stored with the review.
        QCOMPARE(field(after, "reviewTime"), field(answer.data(), "reviewTime"));
        // A reason is kept for a rejection alone. The rows that pass send "", and the review must
        // then hold null and not empty text.
        QCOMPARE(after.value(u"reviewExplain"),
                 decision == QLatin1String("2") ? QJsonValue(explain) : QJsonValue());
        // A repayment that leaves nothing owed completes the case.
        const bool settled = stage == QLatin1String("383") && decision == QLatin1String("1") &&
                             kase.value(u"remainingMediationAmount").toDouble() == 0;
        // A passed review moves the case to the status with the stage's own code, so a passed
        // agreement gives "381". A repayment that brings the remaining amount to 0 gives "391"
        // instead. A rejection leaves the status as it was.
        QCOMPARE(field(kase, "mediationStatus"), settled ? QStringLiteral("391")
                                                 : decision == QLatin1String("1")
                                                     ? stage
                                                     : field(before, "mediationStatus"));
        // Passed agreements and repayments move money (tst_case_reporting); nothing else does.
        if (decision != QLatin1String("1") || stage == QLatin1String("385")) {
            QCOMPARE(kase.value(u"remainingMediationAmount"),
                     before.value(u"remainingMediationAmount"));
            // On a case without a plan both sides read as undefined and compare equal, so the
            // check holds there too.
            QCOMPARE(kase.value(u"repaymentInfo")[u"remainingAmount"],
                     before.value(u"repaymentInfo")[u"remainingAmount"]);
        }
        // QJsonValue() is null, not undefined, so cancelTime must be present and empty after a
        // decision.
        QCOMPARE(review(kDemo, field(r, "id")).value(u"cancelTime"), QJsonValue());
    }

    // Contacts are asked for by the debtor's identity number and not by case, so the right to see
    // them has to follow from the cases that debtor has. The two refusals differ as they do for
    // case detail: no right within the user's organisation, no such debtor outside it.
    void contacts_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("selector");  // a case whose debtor's contacts are asked for
        QTest::addColumn<QString>("refusal");
        QTest::newRow("own case") << kDemo << "no:LC2024050017"
                                  << "";
        QTest::newRow("a member's case, by an administrator") << kDemo << "10001/1/李静"
                                                              << "";
        QTest::newRow("offered, by a member") << kMember << "10001/0/"
                                              << "";
        QTest::newRow("someone else's, by a member") << kMember << "no:LC2024040009"
                                                     << "无权查看该债务人的联系人";
        QTest::newRow("organisation not joined") << kDemo << "10003/1/"
                                                 << "债务人不存在";
        QTest::newRow("stranger") << kStranger << "no:LC2024050017"
                                  << "债务人不存在";
    }

    void contacts() {
        QFETCH(QString, phone);
        QFETCH(QString, selector);
        QFETCH(QString, refusal);
        const QString idCard = field(pickCase(selector), "debtorIdCard");
        QVERIFY(!idCard.isEmpty());
        const auto r = as(phone).get(kContacts + idCard);
        QCOMPARE(r.msg(), refusal.isEmpty() ? QStringLiteral("操作成功") : refusal);
        if (!refusal.isEmpty()) return;
        const Json list = rawData(r);
        QVERIFY(!list.empty());
        // The first entry is the debtor, marked as the person's own number by its relationship;
        // the contacts come after it.
        QCOMPARE(s(list[0]["idCard"]), idCard);
        QCOMPARE(s(list[0]["relationship"]), QStringLiteral("本人"));
        for (std::size_t i = 0; i < list.size(); ++i) {
            QCOMPARE(keysOf(list[i]), kContactKeys);
            QCOMPARE(list[i]["isSelf"].get<bool>(), i == 0);
            QCOMPARE(s(list[i]["relatedIdCard"]), idCard);
            // mid(0, 3) leaves "0", "1" and "2"; the fourth review code has no meaning here.
            QVERIFY(kCodes.mid(0, 3).contains(s(list[i]["isConnect"])));
            // The debtor's entry isn't a stored contact: it has neither an id nor the name of an
            // organisation that added it, while the entries after it have both.
            QCOMPARE(list[i]["id"].is_string(), i > 0);
            QCOMPARE(list[i]["createCoName"].is_string(), i > 0);
        }
    }

    // The demo debtors are reached in every way, and the lookup keys are checked.
    void contactKeys() {
        ApiProbe demo = as(kDemo);
        // Collected over the three cases, which together must show each of the isConnect values; a
        // single debtor need not.
        QSet<QString> reach;
        for (const char* no : {"no:LC2024050017", "no:LC2024040009", "no:LC2024060001"}) {
            const QJsonArray list =
                demo.get(kContacts + field(pickCase(QLatin1String(no)), "debtorIdCard"))
                    .data()
                    .toArray();
            QVERIFY(list.size() >= 3);  // the debtor and at least two contacts
            for (const auto& c : list) reach.insert(field(c, "isConnect"));
        }
        QCOMPARE(reach, QSet<QString>({"0", "1", "2"}));
        // Too few digits, a letter Y in the last place, where the standard allows a digit or X,
        // and a space in front, percent-encoded so that it reaches the server as part of the path.
        // The space has to be refused, not trimmed.
        for (const QString& bad : {QStringLiteral("12345"), QStringLiteral("33010519670610494Y"),
                                   QStringLiteral("%20330105196706104946")})
            QCOMPARE(demo.get(kContacts + bad).msg(),
                     QStringLiteral("参数错误：身份证号格式不正确"));
        // An empty number isn't a malformed one: it answers with success and an empty list.
        const auto none = demo.get(kContacts);  // a debtor without a number
        QCOMPARE(none.code(), 200);
        QCOMPARE(none.data().toArray(), QJsonArray());
    }

    // Rows pair an endpoint with a body of the wrong type, depth, size or form and the exact
    // message expected. Ids must arrive as text, so a number is refused even when its digits would
    // name a case.
    void hostileBodiesAreRefused_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("msg");
        const QString notObject = "参数错误：请求体必须是JSON对象";
        // Builds a valid document of 100 nested objects, with as many closing braces as opening
        // ones. It is over the limit of 64 levels and otherwise well formed, so the refusal must
        // come from its depth and not from its syntax.
        QByteArray deep;
        for (int i = 0; i < 100; ++i) deep += R"({"a":)";
        deep += "1" + QByteArray(100, '}');
        QTest::newRow("record: an array")
            << QByteArray("POST") << kRecord << QByteArray("[]") << notObject;
        QTest::newRow("record: not JSON")
            << QByteArray("POST") << kRecord << QByteArray("{\"caseId\"") << notObject;
        QTest::newRow("record: deep")
            << QByteArray("POST") << kRecord << deep << "参数错误：请求体嵌套超过64层";
        QTest::newRow("record: case id as a number")
            << QByteArray("POST") << kRecord << QByteArray(R"({"caseId":510011})")
            << "参数错误：caseId必须为文本";
        // The digits are all valid, but the number is larger than a 64-bit integer holds. It has
        // to be refused as a malformed id and not wrap round to some other case.
        QTest::newRow("record: case id past 64 bits")
            << QByteArray("POST") << kRecord
            << QByteArray(R"({"caseId":"99999999999999999999999"})")
            << "参数错误：caseId格式不正确";
        QTest::newRow("record: 5,000 characters")
            << QByteArray("POST") << kRecord
            << QByteArray(R"({"caseId":"510011","mediatorCoId":"10001","content":")") +
                   QByteArray(5000, 'a') + QByteArray(R"("})")
            << "调解记录不能超过100个字符";
        QTest::newRow("list: an array")
            << QByteArray("POST") << kReviews << QByteArray("[]") << notObject;
        QTest::newRow("list: status as a number")
            << QByteArray("POST") << kReviews
            << QByteArray(R"({"searchExample":{"lawyerCoId":"10001","reviewStatus":1}})")
            << "参数错误：reviewStatus必须为文本";
        QTest::newRow("list: unknown status")
            << QByteArray("POST") << kReviews
            << QByteArray(R"({"searchExample":{"lawyerCoId":"10001","reviewStatus":"9"}})")
            << "参数错误：reviewStatus取值无效";
        QTest::newRow("list: a name of 5,000 characters")
            << QByteArray("POST") << kReviews
            << QByteArray(R"({"searchExample":{"lawyerCoId":"10001","debtorName":")") +
                   QByteArray(5000, 'a') + QByteArray(R"("}})")
            << "参数错误：debtorName不能超过100个字符";
        QTest::newRow("list: page size 0")
            << QByteArray("POST") << kReviews
            << QByteArray(R"({"pageSize":0,"searchExample":{"lawyerCoId":"10001"}})")
            << "参数错误：pageSize应在1到200之间";
        QTest::newRow("list: no organisation")
            << QByteArray("POST") << kReviews << QByteArray("{}") << "参数错误：缺少lawyerCoId";
        QTest::newRow("counts: an array")
            << QByteArray("POST") << kCounts << QByteArray("[1]") << notObject;
        QTest::newRow("counts: organisation as a number")
            << QByteArray("POST") << kCounts << QByteArray(R"({"lawyerCoId":10001})")
            << "参数错误：lawyerCoId必须为文本";
        QTest::newRow("counts: organisation not joined")
            << QByteArray("POST") << kCounts << QByteArray(R"({"lawyerCoId":"10003"})")
            << "无权访问该机构";
        QTest::newRow("cancel: an array")
            << QByteArray("PUT") << kCancel + "870001" << QByteArray("[]") << notObject;
        QTest::newRow("cancel: case id as a number")
            << QByteArray("PUT") << kCancel + "870001" << QByteArray(R"({"caseId":510011})")
            << "参数错误：caseId必须为文本";
        QTest::newRow("cancel: signed id") << QByteArray("PUT") << kCancel + "+870001"
                                           << QByteArray("{}") << "参数错误：id格式不正确";
        // The path and body are those of a cancellation; the method alone is wrong.
        QTest::newRow("cancel: by POST")
            << QByteArray("POST") << kCancel + "870001" << QByteArray("{}") << "请求方法不支持";
        QTest::newRow("decide: id as a number")
            << QByteArray("POST") << kDecide << QByteArray(R"({"id":870001,"reviewStatus":"1"})")
            << "参数错误：id必须为文本";
    }

    void hostileBodiesAreRefused() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, msg);
        const Json before = counts(kDemo, "10001");
        // The body goes out as raw bytes, because a body that isn't valid JSON can't be put
        // together from a QJsonObject.
        const auto r = as(kDemo).send(method, path, body, "application/json");
        QVERIFY(r.code() != 200);
        QCOMPARE(r.msg(), msg);
        // The counts are the witness that nothing was cancelled, decided or added by the refused
        // request.
        QCOMPARE(dumped(counts(kDemo, "10001")), dumped(before));
    }

    // The new tables are emptied with the rest and seeded again.
    void resetBringsReviewsBack() {
        // Cancels a review to make the data differ from its initial state, resets the platform,
        // and expects the case's history as it was before.
        const QJsonObject r = pickReview("10001", "0", "周明远");
        const QString history = kHistory + field(r, "caseId") + QStringLiteral("?lawyerCoId=10001");
        const QJsonArray before = as(kDemo).get(history).data().toArray();
        QCOMPARE(as(kDemo)
                     .send("PUT", kCancel + field(r, "id"),
                           QJsonDocument(QJsonObject{{"caseId", r.value(u"caseId")}}).toJson(),
                           "application/json")
                     .code(),
                 200);
        // Makes sure the cancellation shows in the history. If it didn't, the comparison after the
        // reset would succeed even if the reset did nothing.
        QVERIFY(as(kDemo).get(history).data().toArray() != before);
        QCOMPARE(p->api().post(QStringLiteral("/test-control/reset")).code(), 200);
        p->forgetSessions();  // sessions went with the reset
        // Apart from the file ids, the histories must agree in full, so review ids and times have
        // to come back the same after a reset. The address still names the case by its old id,
        // which must be valid again too.
        QCOMPARE(withoutFileIds(as(kDemo).get(history).data().toArray()), withoutFileIds(before));
    }
};

// Starts the tests with a QCoreApplication, which gives them an event loop without needing a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TstCaseDetail)
#include "tst_case_detail.moc"
