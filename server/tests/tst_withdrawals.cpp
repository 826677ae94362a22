/*
 * Runs the withdrawal endpoints over HTTP against a server holding the demo data and checks how
 * bills move between withdrawable, under review and paid. A new TestPlatform is made before each
 * test and data row, so expected values can start from the same demo totals. The helpers send
 * requests as a user, known by phone number, and turn the answers into amounts in cents or lists
 * of ids. Most tests take the three totals, make one change by applying, cancelling or deciding,
 * and compare the totals and lists again. Two tests also run SQL on the server's database to set
 * up states that the endpoints alone would not give.
 */
#include "api_probe.h"
#include "core/database.h"
#include "test_platform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

// Withdrawals against the demo data. 周明远 (13800000001): withdrawable bills 890010
// (LC2024040058, 150.00), 890008 (LC2024050061, 450.50), 890007 (LC2024050063, 600.00), 890005
// (LC2024030049, 300.00), 890011 (LC2024010060 of 10002, 300.00); 891005 under review (890006,
// 890009); 891001 and 891003 paid; personal cards 893001 and 893002, organisation card 893003.
// 王海涛 (13800000003): 890012 withdrawable, 891006 paid, 891007 under review. 李静
// (13800000002) has bills and no card. 陈雨 (13800000006) is in 10003 only.
namespace {
const QString kOwner = QStringLiteral("13800000001");
const QString kOther = QStringLiteral("13800000003");
const QString kNoCardUser = QStringLiteral("13800000002");
const QString kElsewhere = QStringLiteral("13800000006");

const QString kFigures =
    QStringLiteral("/api/order-service/expenditureBill/countPWithdrawalAmount");
const QString kWithdrawable =
    QStringLiteral("/api/order-service/expenditureBill/findPTOdoPeopleLoginBill");
const QString kWithdrawn =
    QStringLiteral("/api/order-service/expenditureBill/findPWithdrawaledPeopleLoginBill");
const QString kWithdrawnOfCase =
    QStringLiteral("/api/order-service/expenditureBill/findPWithdrawaledDetailByCaseNo/");
const QString kApply = QStringLiteral("/api/order-service/withdrawalApply/peopleMediateApply");
const QString kPage = QStringLiteral("/api/order-service/withdrawalApply/lawyerFindPage");
const QString kCancel = QStringLiteral("/api/order-service/withdrawalApply/cancelApply/");
const QString kRanking = QStringLiteral("/api/order-service/withdrawalApply/getCompanyBill");
// Plays the reviewer: decide() posts here through p->api(), not through as(phone) like the
// requests of users.
const QString kDecide = QStringLiteral("/test-control/withdrawal/decide");

// One message covers a bill that is unknown, malformed, another user's, under review or paid, so
// the answer does not tell the caller which it was.
const QString kBillTaken = QStringLiteral("账单不存在或已申请提现");
const QString kNotCancellable = QStringLiteral("该申请已处理，无法取消");

// Amounts in cents, so that == is exact. Withdrawals shift money between the members: applying for
// 450.50 takes 45050 from free and adds it to reviewing, and their sum stays the same.
struct Figures {
    qint64 free = 0, reviewing = 0, paid = 0;
    bool operator==(const Figures&) const = default;
};

// Rounds instead of truncating, because a decimal amount is seldom exact in a double: 0.29 * 100
// gives 28.999999999999996, which must become 29. A missing or non-numeric value counts as 0.
qint64 cents(const QJsonValue& v) {
    return qRound64(v.toDouble() * 100);
}

// Gives an empty string for a missing key and also for a JSON number, so comparing an id through
// this also checks that the server sent it as a string.
QString s(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

// A body the server accepts when the card and the bills belong to the caller and the bills are
// free. refusals() replaces single keys of it to make one thing wrong at a time.
QJsonObject applyBody(const QString& card, const QJsonArray& bills) {
    return {{"bankCardId", card},
            {"billIds", bills},
            {"invoice", QJsonValue::Null},
            {"invoiceName", ""},
            {"invoiceType", "4"},
            {"companyId", "10001"},
            {"companyName", "岚川市江北区人民调解委员会"}};
}

// The applierId sent is 20003, while the applications of kOwner carry 20001, so a server that
// filtered by it would fail pageOnlyMine().
QJsonObject pageQuery(const QString& status = {}, int size = 20) {
    QJsonObject example{{"disposalMode", "3.2"}, {"applierId", "20003"}};
    // A null status, the default, leaves the key out and asks for all states; an empty but
    // non-null string would still be sent.
    if (!status.isNull()) example.insert(u"status", status);
    return {{"pageNumber", 1}, {"pageSize", size}, {"searchExample", example}};
}
}  // namespace

namespace QTest {
// Lets QCOMPARE print both sides on a mismatch, for example 180050 / 80000 / 140000. Qt Test frees
// the returned text with delete[], hence the copy made by qstrdup.
template <>
char* toString(const Figures& f) {
    return qstrdup(QByteArray::number(f.free) + " / " + QByteArray::number(f.reviewing) + " / " +
                   QByteArray::number(f.paid));
}
}  // namespace QTest

class TstWithdrawals : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    Figures figures(const QString& phone) {
        const QJsonObject f = p->as(phone).get(kFigures).data().toObject();
        return {cents(f.value(u"canWithdrawal")), cents(f.value(u"inReviewWithdrawal")),
                cents(f.value(u"totalWithdrawal"))};
    }
    // Reads the data array of a successful answer.
    QJsonArray list(const QString& phone, const QString& path) {
        const auto r = p->as(phone).get(path);
        // QCOMPARE does a plain return on failure, which does not compile in a function with a
        // return value. Inside the lambda it leaves only the lambda: the failure is recorded and
        // the caller goes on with whatever data there is.
        [&] { QCOMPARE(r.code(), 200); }();
        return r.data().toArray();
    }
    // Every bill id of a case list, in its order.
    QStringList billIds(const QString& phone, const QString& path) {
        QStringList ids;
        for (const auto& c : list(phone, path))
            for (const auto& id : c.toObject().value(u"billIds").toArray()) ids << id.toString();
        return ids;
    }
    QStringList caseNos(const QString& phone, const QString& path) {
        QStringList nos;
        for (const auto& c : list(phone, path)) nos << s(c.toObject(), "caseNo");
        return nos;
    }
    // Returns the first page only, up to 20 entries, so comparing its size before and after a
    // request works only while a user has fewer applications than that.
    QJsonArray applications(const QString& phone, const QString& status = {}) {
        const auto r = p->as(phone).postJson(kPage, pageQuery(status));
        [&] { QCOMPARE(r.code(), 200); }();
        return r.data().toObject().value(u"content").toArray();
    }
    // An id that is not on the page gives an empty object, whose fields then read as empty strings
    // and fail the comparisons.
    QJsonObject application(const QString& phone, const QString& id) {
        for (const auto& a : applications(phone))
            if (s(a.toObject(), "id") == id) return a.toObject();
        return {};
    }
    HttpResult decide(const QString& id, bool pass, const QString& reason = {}) {
        return p->api().postJson(kDecide, {{"id", id}, {"pass", pass}, {"reason", reason}});
    }

private slots:
    // Qt Test calls this before every test function and every data row, and skips the test body if
    // the check fails. Without a new platform the bills applied for in one test would be missing
    // in the next.
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    // Runs after a failed test too, so the platform is gone before init() builds another.
    void cleanup() { p.reset(); }

    // The case lists agree with the figures and with each other.
    void demoCaseLists() {
        // 180050 is 150.00 + 450.50 + 600.00 + 300.00 + 300.00, the five withdrawable bills listed
        // at the top.
        QCOMPARE(figures(kOwner), (Figures{180050, 80000, 140000}));
        const auto r = p->as(kOwner).get(kWithdrawable);
        QCOMPARE(caseNos(kOwner, kWithdrawable),
                 (QStringList{"LC2024040058", "LC2024050061", "LC2024050063", "LC2024030049",
                              "LC2024010060"}));
        qint64 free = 0;
        for (const auto& v : r.data().toArray()) {
            const QJsonObject c = v.toObject();
            free += cents(c.value(u"canWithdrawal"));
            QVERIFY(!s(c, "debtorName").isEmpty());
            QCOMPARE(c.value(u"billIds").toArray().size(), 1);
        }
        // The list and the figures come from different endpoints and must add up to the same sum.
        QCOMPARE(free, 180050);
        // The client reads the keys in this order.
        const QByteArray first = r.body.mid(r.body.indexOf('{', r.body.indexOf("\"data\"")));
        // The order is read from the raw bytes because QJsonObject sorts its keys. Starting at -1
        // also catches a missing key: indexOf gives -1, which is not greater than any earlier
        // position.
        qsizetype at = -1;
        for (const char* key : {"\"canWithdrawal\"", "\"caseNo\"", "\"debtorName\"", "\"billIds\"",
                                "\"totalWithdrawal\""}) {
            const qsizetype next = first.indexOf(key);
            QVERIFY2(next > at, key);
            at = next;
        }
        // Index 3 is LC2024030049 in the order checked above.
        const QJsonObject refused = list(kOwner, kWithdrawable).at(3).toObject();
        QCOMPARE(refused.value(u"billIds").toArray(), (QJsonArray{"890005"}));
        QCOMPARE(s(refused, "debtorName"), QStringLiteral("吕凤英"));

        QCOMPARE(caseNos(kOwner, kWithdrawn),
                 (QStringList{"LC2024010054", "LC2024010053", "LC2024020038", "LC2024010052"}));
        qint64 paid = 0;
        for (const auto& v : list(kOwner, kWithdrawn)) {
            paid += cents(v.toObject().value(u"totalWithdrawal"));
            QCOMPARE(cents(v.toObject().value(u"canWithdrawal")), 0);
        }
        QCOMPARE(paid, 140000);
        const QJsonArray detail = list(kOwner, kWithdrawnOfCase + QStringLiteral("LC2024020038"));
        QCOMPARE(detail.size(), 1);
        // Whole objects are compared, so an extra key in the answer fails as well as a wrong
        // value. The amount here is 600.0 in the unit of the JSON, not cents.
        QCOMPARE(detail.at(0).toObject(), (QJsonObject{{"applyTime", "2024-04-01 09:00:00"},
                                                       {"debtorName", "吴海燕"},
                                                       {"withdrawalAmount", 600.0}}));
        // Another user's case and an unknown number answer nothing.
        QVERIFY(list(kOwner, kWithdrawnOfCase + QStringLiteral("LC2024030051")).isEmpty());
        QVERIFY(list(kOwner, kWithdrawnOfCase + QStringLiteral("LC0000000000")).isEmpty());
        // The same case number does answer its own user, so the empty list above comes from the
        // ownership check and not from a case without withdrawals.
        QCOMPARE(list(kOther, kWithdrawnOfCase + QStringLiteral("LC2024030051")).size(), 1);
    }

    // The amount is the bills' sum and the applier the token's user, whatever the body says.
    void applyMovesFigures() {
        // One id is a string and the other a number; both forms must be accepted.
        QJsonObject body = applyBody("893002", {"890007", 890010});
        body.insert(u"applierId", "20003");
        body.insert(u"applyAmount", 1);
        body.insert(u"amount", 99999);
        const auto r = p->as(kOwner).postJson(kApply, body);
        QVERIFY2(r.code() == 200, qPrintable(r.msg()));
        const QJsonObject made = r.data().toObject();
        // 600.00 for 890007 plus 150.00 for 890010, not the 1 or 99999 put in the body.
        QCOMPARE(cents(made.value(u"applyAmount")), 75000);
        QCOMPARE(s(made, "applierId"), QStringLiteral("20001"));
        QCOMPARE(s(made, "status"), QStringLiteral("0"));
        QCOMPARE(s(made, "bankCardNo"), QStringLiteral("**** **** **** 6786"));
        QCOMPARE(s(made, "bankName"), QStringLiteral("中国建设银行"));
        QCOMPARE(s(made, "applierCoId"), QStringLiteral("10001"));
        QVERIFY(s(made, "applyNo").startsWith(u"TX"));

        QCOMPARE(figures(kOwner), (Figures{180050 - 75000, 80000 + 75000, 140000}));
        const QStringList free = billIds(kOwner, kWithdrawable);
        QVERIFY(!free.contains(u"890007") && !free.contains(u"890010"));
        QCOMPARE(free.size(), 3);
        const QJsonArray reviewing = applications(kOwner, QStringLiteral("0"));
        // The demo application 891005 and the new one, which comes first because the page lists
        // the newest first.
        QCOMPARE(reviewing.size(), 2);
        QCOMPARE(s(reviewing.at(0).toObject(), "id"), s(made, "id"));
        QStringList held;
        for (const auto& b : reviewing.at(0).toObject().value(u"billList").toArray())
            held << s(b.toObject(), "id");
        // Sorted because the order of the bills within an application is not part of what is
        // checked.
        held.sort();
        QCOMPARE(held, (QStringList{"890007", "890010"}));

        // The same bills again, or one of them with another.
        QCOMPARE(p->as(kOwner).postJson(kApply, applyBody("893001", {"890007"})).msg(), kBillTaken);
        // 890008 is still free but is refused along with 890010: an application takes all its
        // bills or none. The figures below would show 890008 moving on its own.
        QCOMPARE(p->as(kOwner).postJson(kApply, applyBody("893001", {"890008", "890010"})).msg(),
                 kBillTaken);
        QCOMPARE(figures(kOwner), (Figures{180050 - 75000, 80000 + 75000, 140000}));
    }

    // Both requests are on the wire before either answer is read.
    void simultaneousApplications() {
        // The token is fetched beforehand and the requests are built by hand, since the second
        // must be posted without waiting for the first answer.
        const QString token = p->as(kOwner).token;
        QNetworkAccessManager nam;
        QList<QNetworkReply*> replies;
        const QByteArray body =
            QJsonDocument(applyBody("893001", {"890005", "890011"})).toJson(QJsonDocument::Compact);
        for (int i = 0; i < 2; ++i) {
            QNetworkRequest request(QUrl(p->origin() + kApply));
            request.setRawHeader("Authorization", token.toUtf8());
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            replies << nam.post(request, body);
        }
        // The replies make progress only while the event loop runs, which qWaitFor does. If the
        // wait fails, the early return destroys nam, and the replies go with it as its children.
        QVERIFY(QTest::qWaitFor(
            [&] { return replies[0]->isFinished() && replies[1]->isFinished(); }, scaledMs(10000)));
        QStringList outcomes;
        for (QNetworkReply* reply : replies) {
            const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
            outcomes << (answer.value(u"code").toInt() == 200 ? QStringLiteral("ok")
                                                              : answer.value(u"msg").toString());
            reply->deleteLater();
        }
        // Either request may win, so the outcomes are sorted; "ok" comes before the Chinese
        // message by code unit.
        outcomes.sort();
        QCOMPARE(outcomes, (QStringList{"ok", kBillTaken}));
        // 300.00 + 300.00 has moved once. Had both requests been accepted, reviewing would have
        // grown by 120000.
        QCOMPARE(figures(kOwner), (Figures{180050 - 60000, 80000 + 60000, 140000}));
        QCOMPARE(applications(kOwner, QStringLiteral("0")).size(), 2);
    }

    // A writer slipping in between the checks and the insert (played by a trigger) meets the
    // unique index on live bills: a refusal, and nothing of the application stays.
    void liveBillIndexRefuses() {
        // The trigger fires when the server inserts 890007 for the new application, after its
        // checks have passed, and puts in a competing row for 891002 first. The condition on
        // 891002 keeps that inner insert from matching the trigger itself.
        p->server().database().exec(QStringLiteral(
            "CREATE TRIGGER slipped_in BEFORE INSERT ON withdrawal_bills "
            "WHEN NEW.bill_id = 890007 AND NEW.application_id <> 891002 BEGIN "
            "INSERT INTO withdrawal_bills (application_id, bill_id) VALUES (891002, 890007); END"));
        const int count = applications(kOwner).size();
        // 890010 has no competitor, so it shows whether the whole application is undone: it must
        // be free again in the figures below.
        const auto r = p->as(kOwner).postJson(kApply, applyBody("893001", {"890010", "890007"}));
        // The refusal is an ordinary answer with HTTP status 200 and shows only in the message; a
        // database error passed on as a server error would fail here.
        QCOMPARE(r.status, 200);
        QCOMPARE(r.msg(), kBillTaken);
        QCOMPARE(applications(kOwner).size(), count);
        QCOMPARE(figures(kOwner), (Figures{180050, 80000, 140000}));
    }

    void cancelReleases() {
        const auto r = p->as(kOwner).postJson(kApply, applyBody("893001", {"890008"}));
        const QString id = s(r.data().toObject(), "id");
        QCOMPARE(figures(kOwner), (Figures{180050 - 45050, 80000 + 45050, 140000}));

        QCOMPARE(p->as(kOwner).get(kCancel + id).code(), 200);
        QCOMPARE(figures(kOwner), (Figures{180050, 80000, 140000}));
        QVERIFY(billIds(kOwner, kWithdrawable).contains(u"890008"));
        const QJsonObject cancelled = application(kOwner, id);
        // Status codes as these tests use them: 0 under review, 1 paid, 2 refused, 3 cancelled.
        QCOMPARE(s(cancelled, "status"), QStringLiteral("3"));
        QVERIFY(!s(cancelled, "cancelTime").isEmpty());
        // Its bills stay listed with it.
        QCOMPARE(cents(cancelled.value(u"applyAmount")), 45050);
        QCOMPARE(p->as(kOwner).get(kCancel + id).msg(), kNotCancellable);

        // The cancelled application still lists 890008, yet the bill can be applied for again, so
        // uniqueness must hold only among live applications.
        QCOMPARE(p->as(kOwner).postJson(kApply, applyBody("893001", {"890008"})).code(), 200);
        QCOMPARE(figures(kOwner), (Figures{180050 - 45050, 80000 + 45050, 140000}));
        // The demo application under review too; a paid one is past cancelling.
        QCOMPARE(p->as(kOwner).get(kCancel + QStringLiteral("891005")).code(), 200);
        // Cancelling 891005 gives back its 80000, so only the 45050 of the new application is left
        // under review.
        QCOMPARE(figures(kOwner), (Figures{180050 - 45050 + 80000, 45050, 140000}));
        QCOMPARE(p->as(kOwner).get(kCancel + QStringLiteral("891001")).msg(), kNotCancellable);
    }

    void decision_data() {
        QTest::addColumn<bool>("pass");
        QTest::newRow("paid") << true;
        QTest::newRow("refused") << false;
    }
    void decision() {
        QFETCH(bool, pass);
        const QString id =
            s(p->as(kOwner).postJson(kApply, applyBody("893001", {"890008"})).data().toObject(),
              "id");
        const QString reason = QStringLiteral("开户名与认证姓名不一致");
        // A refusal without a reason must leave the application under review, because the valid
        // decision further down is made on the same id.
        QCOMPARE(decide(id, false).msg(), QStringLiteral("拒绝时请填写原因"));
        QCOMPARE(decide(QStringLiteral("899999"), pass, reason).msg(),
                 QStringLiteral("提现申请不存在"));
        const auto r = decide(id, pass, reason);
        QVERIFY2(r.code() == 200, qPrintable(r.msg()));
        // A decision is final: neither a second one nor a cancellation by the user gets through,
        // whether it was paid or refused.
        QCOMPARE(decide(id, pass, reason).msg(), QStringLiteral("该申请不在审核中"));
        QCOMPARE(p->as(kOwner).get(kCancel + id).msg(), kNotCancellable);

        const QJsonObject a = application(kOwner, id);
        QVERIFY(!s(a, "reviewTime").isEmpty());
        const QJsonArray detail = list(kOwner, kWithdrawnOfCase + QStringLiteral("LC2024050061"));
        if (pass) {
            QCOMPARE(s(a, "status"), QStringLiteral("1"));
            QVERIFY(!s(a, "repaymentTime").isEmpty());
            // The amount passed through reviewing on its way: 80000 + 45050 - 45050 leaves 80000
            // there, and paid ends at 185050.
            QCOMPARE(figures(kOwner), (Figures{180050 - 45050, 80000, 140000 + 45050}));
            QVERIFY(!billIds(kOwner, kWithdrawable).contains(u"890008"));
            // The case paid last heads the list. value(0) gives an empty string for an empty list,
            // so a failure shows as a mismatch and not as an out-of-range access.
            QCOMPARE(caseNos(kOwner, kWithdrawn).value(0), QStringLiteral("LC2024050061"));
            QCOMPARE(list(kOwner, kWithdrawn).at(0).toObject().value(u"billIds").toArray(),
                     (QJsonArray{"890008"}));
            QCOMPARE(detail.size(), 1);
            QCOMPARE(cents(detail.at(0).toObject().value(u"withdrawalAmount")), 45050);
            QCOMPARE(s(detail.at(0).toObject(), "debtorName"), QStringLiteral("邱刚"));
        } else {
            QCOMPARE(s(a, "status"), QStringLiteral("2"));
            QCOMPARE(s(a, "reviewExplain"), reason);
            QCOMPARE(figures(kOwner), (Figures{180050, 80000, 140000}));
            QVERIFY(billIds(kOwner, kWithdrawable).contains(u"890008"));
            QVERIFY(!caseNos(kOwner, kWithdrawn).contains(u"LC2024050061"));
            QVERIFY(detail.isEmpty());
            // A refused application releases its bill just as a cancelled one does, so a new
            // application for it goes through.
            QCOMPARE(p->as(kOwner).postJson(kApply, applyBody("893001", {"890008"})).code(), 200);
        }
    }

    // Each row changes the valid body; nothing may be applied for.
    void refusals_data() {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("another user's bill")
            << kOwner << QJsonObject{{"billIds", QJsonArray{"890012"}}} << kBillTaken;
        QTest::newRow("with one of another user")
            << kOwner << QJsonObject{{"billIds", QJsonArray{"890007", "890012"}}} << kBillTaken;
        QTest::newRow("under review")
            << kOwner << QJsonObject{{"billIds", QJsonArray{"890006"}}} << kBillTaken;
        QTest::newRow("paid") << kOwner << QJsonObject{{"billIds", QJsonArray{890001}}}
                              << kBillTaken;
        QTest::newRow("unknown bill")
            << kOwner << QJsonObject{{"billIds", QJsonArray{"899999"}}} << kBillTaken;
        // Read as a number this would be 890007, which is free. Ids must therefore be checked as
        // text before they are converted.
        QTest::newRow("malformed bill")
            << kOwner << QJsonObject{{"billIds", QJsonArray{"0890007"}}} << kBillTaken;
        QTest::newRow("empty list")
            << kOwner << QJsonObject{{"billIds", QJsonArray{}}} << QStringLiteral("请选择提现账单");
        QTest::newRow("no list") << kOwner << QJsonObject{{"billIds", QJsonValue::Null}}
                                 << QStringLiteral("请选择提现账单");
        // The repeat is given once as a string and once as a number, so duplicates have to be
        // found after both are brought to one form.
        QTest::newRow("same bill twice")
            << kOwner << QJsonObject{{"billIds", QJsonArray{"890007", 890007}}}
            << QStringLiteral("提现账单不能重复");
        // The card stays 893001, which belongs to kOwner. The answer is the same as for a card
        // that does not exist.
        QTest::newRow("another user's card")
            << kNoCardUser << QJsonObject{{"billIds", QJsonArray{"890015"}}}
            << QStringLiteral("银行卡不存在");
        QTest::newRow("unknown card")
            << kOwner << QJsonObject{{"bankCardId", "899999"}} << QStringLiteral("银行卡不存在");
        QTest::newRow("organisation card") << kOwner << QJsonObject{{"bankCardId", "893003"}}
                                           << QStringLiteral("仅支持提现到个人银行卡");
        QTest::newRow("no card") << kOwner << QJsonObject{{"bankCardId", ""}}
                                 << QStringLiteral("请选择银行卡");
        // kOwner belongs to 10001, 10002 and 10004, as the ranking rows below show, but not to
        // 10003.
        QTest::newRow("organisation not the caller's")
            << kOwner << QJsonObject{{"companyId", "10003"}} << QStringLiteral("无权访问该机构");
    }
    void refusals() {
        QFETCH(QString, actor);
        QFETCH(QJsonObject, change);
        QFETCH(QString, refusal);
        QJsonObject body = applyBody("893001", {"890007"});
        // insert() overwrites a key that is already there, so each row changes only what it names
        // and the rest stays valid.
        for (auto it = change.begin(); it != change.end(); ++it) body.insert(it.key(), it.value());
        const Figures mine = figures(actor);
        // Some rows name 890012, a bill of kOther, so that user's figures must stay as they were
        // too.
        const Figures others = figures(kOther);
        const int count = applications(actor).size();

        QCOMPARE(p->as(actor).postJson(kApply, body).msg(), refusal);
        QCOMPARE(figures(actor), mine);
        QCOMPARE(figures(kOther), others);
        QCOMPARE(applications(actor).size(), count);
    }

    void cancelOnlyOwn_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("another user's") << QStringLiteral("891007");
        QTest::newRow("unknown") << QStringLiteral("899999");
        // Without its leading zero this is the caller's own application under review, which could
        // be cancelled; the malformed form must not be taken for it.
        QTest::newRow("malformed") << QStringLiteral("0891005");
    }
    void cancelOnlyOwn() {
        QFETCH(QString, id);
        QCOMPARE(p->as(kOwner).get(kCancel + id).msg(), QStringLiteral("提现申请不存在"));
        // The refusal alone would not prove that nothing happened, so the state of the other
        // user's application is read back as that user.
        QCOMPARE(s(application(kOther, QStringLiteral("891007")), "status"), QStringLiteral("0"));
        QCOMPARE(figures(kOther), (Figures{60000, 60000, 60000}));
    }

    // Whatever applierId the query names.
    void pageOnlyMine() {
        const auto r = p->as(kOwner).postJson(kPage, pageQuery({}, 2));
        QCOMPARE(r.code(), 200);
        // The total counts all applications of the caller, not the 2 that fit on this page.
        QCOMPARE(r.data().toObject().value(u"totalElements").toInt(), 5);
        QStringList ids;
        for (const auto& a : r.data().toObject().value(u"content").toArray()) {
            QCOMPARE(s(a.toObject(), "applierId"), QStringLiteral("20001"));
            ids << s(a.toObject(), "id");
        }
        QCOMPARE(ids, (QStringList{"891005", "891004"}));
        QStringList all;
        for (const auto& a : applications(kOwner)) all << s(a.toObject(), "id");
        QCOMPARE(all, (QStringList{"891005", "891004", "891003", "891002", "891001"}));
        QStringList underReview;
        for (const auto& a : applications(kOwner, QStringLiteral("0")))
            underReview << s(a.toObject(), "id");
        QCOMPARE(underReview, QStringList{"891005"});
        QStringList others;
        for (const auto& a : applications(kOther)) others << s(a.toObject(), "id");
        QCOMPARE(others, (QStringList{"891007", "891006"}));

        const QJsonObject paid = application(kOwner, QStringLiteral("891001"));
        QCOMPARE(cents(paid.value(u"applyAmount")), 90000);
        QCOMPARE(s(paid, "bankCardNo"), QStringLiteral("**** **** **** 0688"));
        QCOMPARE(s(paid, "repaymentTime"), QStringLiteral("2024-04-03 16:00:00"));
        QCOMPARE(paid.value(u"billList").toArray().size(), 2);
        // Never a whole card number nor a debtor's identity card.
        const QByteArray text = p->as(kOwner).postJson(kPage, pageQuery()).body;
        // This number ends in the 0688 that the masked form above keeps.
        QVERIFY(!text.contains("6222023305100688"));
        // Both spellings are searched because contains() is case-sensitive; the capital one also
        // finds the words inside a longer key such as debtorIdCard.
        QVERIFY(!text.contains("idCard"));
        QVERIFY(!text.contains("IdCard"));
    }

    // Members by what they earned in each organisation of the caller, ties by name, then id.
    void ranking_data() {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("change");  // SQL run first
        QTest::addColumn<QStringList>("expected");
        // Each string is an organisation id, then its members with their cents in ranking order.
        // The 370050 in 10001 and the 30000 in 10002 add up to 400050, the sum of the owner's
        // free, reviewing and paid figures. Members who earned nothing are still listed with 0.
        const QStringList owner{"10001: 20001 370050, 20003 180000, 20002 40000, 20004 40000",
                                "10002: 20001 30000, 20002 30000, 20008 0",
                                "10004: 20001 0, 20009 0"};
        QTest::newRow("demo") << kOwner << QString() << owner;
        // Cancelling a paid application changes its status but not what the bills earned, so the
        // expected ranking is the same as in the first row.
        QTest::newRow("what became of the bills does not matter")
            << kOwner << "UPDATE withdrawal_applications SET status = '3' WHERE id = 891001"
            << owner;
        // Both earned 0 and 20007 comes before 20006, which shows that the name is compared before
        // the id. The next row gives both the same name and the order turns round.
        QTest::newRow("only the caller's organisations")
            << kElsewhere << QString() << QStringList{"10003: 20007 0, 20006 0"};
        QTest::newRow("same name: by id")
            << kElsewhere << "UPDATE users SET employee_name = '陈雨' WHERE id = 20007"
            << QStringList{"10003: 20006 0, 20007 0"};
    }
    void ranking() {
        QFETCH(QString, actor);
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        // Runs after init() and before the request, so the change applies to this row's platform
        // only.
        if (!change.isEmpty()) p->server().database().exec(change);
        QStringList seen;
        for (const auto& v : list(actor, kRanking)) {
            const QJsonObject co = v.toObject();
            QVERIFY(!s(co, "companyName").isEmpty());
            QStringList members;
            for (const auto& m : co.value(u"list").toArray()) {
                const QJsonObject o = m.toObject();
                QVERIFY(!s(o, "employeeName").isEmpty());
                members << s(o, "id") + u' ' + QString::number(cents(o.value(u"totalAmount")));
            }
            // Joined in the order received, without sorting, since that order is what is being
            // tested.
            seen << s(co, "companyId") + QStringLiteral(": ") + members.join(QStringLiteral(", "));
        }
        QCOMPARE(seen, expected);
    }
};

// A QCoreApplication is enough here: the network classes need its event loop but no display.
QTEST_GUILESS_MAIN(TstWithdrawals)
#include "tst_withdrawals.moc"
