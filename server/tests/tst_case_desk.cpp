/*
 * Checks how cases are listed, filtered, received, given back and transferred, and who may do so,
 * by calling the platform as users with different rights. The demo data is the fixture: allRows()
 * reads complete lists, pick() turns selectors such as "closed" into case ids, and statusOf()
 * reads a case again after an action. Refusal tests take a snapshot first and compare it
 * afterwards, so a partly applied batch shows up. Each test function or data row has its own
 * platform from init(), which lets tests change cases freely. Receiving works with the order's
 * "id", while giving back and transferring work with "caseId".
 */
#include "api_probe.h"
#include "core/seed.h"
#include "test_platform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The case desk of the local platform against its demo data: 周明远 (13800000001) administers
// 10001 and is a member of 10002; 王海涛 (13800000003) is a member of 10001; 陈雨
// (13800000006) is in 10003 only.
namespace {
const QString kDemo = QStringLiteral("13800000001");
const QString kMember = QStringLiteral("13800000003");
const QString kStranger = QStringLiteral("13800000006");
const QString kDesk = QStringLiteral("/api/order-service/personMediate");
const QString kFind = kDesk + QStringLiteral("/findPageApp");
const QString kRecycled = kDesk + QStringLiteral("/pagedQueryRecycledApp");
const QString kReceive = kDesk + QStringLiteral("/receive");
const QString kBatchReceive = kDesk + QStringLiteral("/batch/receive");
const QString kGiveBack = kDesk + QStringLiteral("/chargeback");
const QString kTransfer = kDesk + QStringLiteral("/reassignment");
const QString kMembers = QStringLiteral("/api/user-service/employeeI/findByCompanyId/");
const QString kNoAccess = QStringLiteral("无权访问该机构");

// Serves the endpoints that take a bare array as their body, which are sent with post(); object
// bodies go through postJson().
QByteArray json(const QJsonArray& a) {
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// Pages count from 1, so pageBody(2, 100, filter) asks for rows 101 to 200.
QJsonObject pageBody(int number, int size, const QJsonObject& example) {
    return {{"pageNumber", number}, {"pageSize", size}, {"searchExample", example}};
}

// What the client sends for one list; the role it claims is ignored by the platform.
QJsonObject example(const QString& org, const QString& status = {}) {
    // The null debtor name is part of the case: it must be taken as no filter, neither refused nor
    // matched as text.
    QJsonObject e{{"lawyerCoId", org}, {"role", "-1"}, {"debtorNameStr", QJsonValue::Null}};
    // An empty status leaves the key out altogether. The reclaimed list is asked this way, as it
    // has its own path.
    if (!status.isEmpty()) e.insert(u"status", status);
    return e;
}

QString field(const QJsonValue& row, const QString& key) {
    // A missing key, a null and a number all read as an empty string here, so tests that must tell
    // them apart look at the QJsonValue itself.
    return row.toObject().value(key).toString();
}

// The administrator whose list shows every case of the organisation.
QString adminOf(const QString& org) {
    // The usual demo user is just a member in 10002 and would see only their own cases there, so
    // another account has to be used.
    if (org == QLatin1String("10002")) return QStringLiteral("13800000008");
    return org == QLatin1String("10003") ? kStranger : kDemo;
}

// The organisation of the cases pick() chooses.
QString orgOf(const QStringList& selectors) {
    // The first selector that names an organisation decides for the whole list, so the selectors
    // of one data row must stay within one organisation.
    for (const QString& s : selectors) {
        if (s.startsWith(u"10002")) return QStringLiteral("10002");
        if (s == QLatin1String("foreign")) return QStringLiteral("10003");
    }
    return QStringLiteral("10001");
}

// The fields every list row carries; recycleTime and disposalLawyerName only where they apply.
const QSet<QString> kRowKeys = {
    "id",
    "caseId",
    "caseNo",
    "assetPkgName",
    "debtorName",
    "debtorIdCard",
    "debtorDomicile",
    "debtorDomicileArea",
    "delegationAmount",
    "estimatedSubsidy",
    "subsidiesReceived",
    "remainingMediationAmount",
    "totalPay",
    "mediationStatus",
    "isReviewing",
    "creditorName",
    "creditorAddress",
    "creditorLegalPerson",
    "creditorLegalPersonPosition",
    "creditorLegalPersonTel",
};
}  // namespace

// Holds the platform under test and the helpers that turn its lists into comparable rows. Tests
// may leave cases moved, since the platform is replaced before the next function or row.
class TstCaseDesk : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    ApiProbe as(const QString& phone) { return p->as(phone); }

    // Every row of one list, in the platform's order; every page's total must be their number
    // (counted with the joins when a filter needs them, on the orders alone otherwise).
    static QJsonArray allRows(ApiProbe& api, const QString& path, const QJsonObject& filter) {
        QJsonArray rows;
        // A set folds equal totals into one entry. For 450 rows the pages hold 200, 200 and 50,
        // and the set must end up as {450}; a page that disagreed would add a second entry.
        QSet<qint64> totals;
        for (int page = 1;; ++page) {
            const auto r = api.postJson(path, pageBody(page, 200, filter));
            if (r.code() != 200) {  // fails the test, so an empty list proves nothing
                // QFAIL would need a bare return, which does not compile in a function returning a
                // list, so the failure is recorded by hand. The caller keeps running with an empty
                // list, but the test is already marked as failed.
                QTest::qFail(qPrintable(QStringLiteral("list refused: ") + r.msg()), __FILE__,
                             __LINE__);
                return {};
            }
            // A missing total becomes -1, which can never equal a row count.
            totals << r.data().toObject().value(u"totalElements").toInteger(-1);
            const auto content = r.data().toObject().value(u"content").toArray();
            for (const auto& row : content) rows.append(row);
            // A short page ends the list; with exactly 200 rows one more, empty page is fetched.
            // Were the platform to cap pages below 200, the loop would stop early and the
            // comparison of totals below would report it.
            if (content.size() < 200) break;
        }
        if (totals != QSet<qint64>{rows.size()}) {
            QTest::qFail(qPrintable(QStringLiteral("totalElements is not the number of rows")),
                         __FILE__, __LINE__);
            return {};
        }
        return rows;
    }

    // Returns an empty object when the case is not in the list, so comparing the result with an
    // earlier row also detects a case that has left the list.
    static QJsonObject rowOf(const QJsonArray& rows, const QString& caseId) {
        for (const auto& row : rows)
            if (field(row, "caseId") == caseId) return row.toObject();
        return {};
    }

    // Picks case ids from the demo administrator's view: "open:<mediator>" the first case of
    // that mediator neither closed nor under review, "reviewing:<mediator>" one with an update
    // under review, "closed" the first closed one, "10002:<mediator>" a case of
    // the other organisation, "foreign" one of 10003 (which the demo user is not in).
    QStringList pick(const QStringList& selectors) {
        // The lists are read anew on each call, so the ids reflect the present state and the tests
        // do not rely on fixed case numbers.
        ApiProbe admin = as(kDemo);
        // Status "1" also returns closed cases and cases under review, which is why one list can
        // serve several kinds of selector.
        const QJsonArray ours = allRows(admin, kFind, example("10001", "1"));
        const QJsonArray other = allRows(admin, kFind, example("10002", "1"));
        ApiProbe stranger = as(kStranger);
        const QJsonArray foreign = allRows(stranger, kFind, example("10003", "1"));
        QStringList ids;
        for (const QString& s : selectors) {
            // Takes what follows the colon, so "open:X" gives "X", while "closed" and "foreign"
            // give an empty name that accepts any mediator.
            const QString name = s.section(u':', 1);
            const QJsonArray& rows = s.startsWith(u"10002")          ? other
                                     : s == QLatin1String("foreign") ? foreign
                                                                     : ours;
            for (const auto& row : rows) {
                const bool closed = field(row, "mediationStatus") == QLatin1String("392");
                const bool reviewing = row.toObject().value(u"isReviewing").toBool();
                // A closed case matches "closed" alone. For the other selectors the review flag
                // must equal whether the selector starts with "reviewing", so "open:", "10002:"
                // and "foreign" pass over cases under review.
                const bool wanted =
                    s == QLatin1String("closed")
                        ? closed
                        : !closed && reviewing == s.startsWith(u"reviewing") &&
                              (name.isEmpty() || field(row, "disposalLawyerName") == name);
                // Skipping ids already chosen lets two equal selectors pick two different cases,
                // the second taking the next matching row.
                if (wanted && !ids.contains(field(row, "caseId"))) {
                    ids << field(row, "caseId");
                    break;
                }
            }
        }
        // A selector without a match adds nothing, so callers must compare the number of ids with
        // the number of selectors before relying on them.
        return ids;
    }

    // Where a case stands now, seen by the administrators of its organisation.
    QJsonObject statusOf(const QString& caseId, const QString& org, const QString& status) {
        ApiProbe admin = as(adminOf(org));
        // The result is empty when the case is not in the list of that status, so the status
        // passed in is itself part of what is checked.
        return rowOf(allRows(admin, kFind, example(org, status)), caseId);
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        // When this fails QTest does not run the test function, so the tests can use p without
        // checking it.
        QVERIFY(p->ok());
    }
    void cleanup() { p.reset(); }

    void listsPageAtOneHundred() {
        ApiProbe demo = as(kDemo);
        const auto filter = example("10001", "1");
        const auto first = demo.postJson(kFind, pageBody(1, 100, filter)).data().toObject();
        const qint64 total = first.value(u"totalElements").toInteger();
        const QJsonArray one = first.value(u"content").toArray();
        QCOMPARE(one.size(), 100);
        // The demo data must overflow one page, otherwise the second page would prove nothing
        // about paging.
        QVERIFY(total > 100);

        const auto second = demo.postJson(kFind, pageBody(2, 100, filter)).data().toObject();
        QCOMPARE(second.value(u"totalElements").toInteger(), total);
        const QJsonArray two = second.value(u"content").toArray();
        // Together with the empty third page this holds the total between 101 and 200. With 130
        // cases the second page would carry 30.
        QCOMPARE(two.size(), total - 100);

        const auto past = demo.postJson(kFind, pageBody(3, 100, filter)).data().toObject();
        // A page past the end is a normal answer with no rows, and it still reports the full
        // total.
        QVERIFY(past.value(u"content").toArray().isEmpty());
        QCOMPARE(past.value(u"totalElements").toInteger(), total);

        QSet<QString> ids;
        int mine = 0;
        for (const QJsonArray& page : {one, two})
            for (const auto& row : page) {
                ids.insert(field(row, "id"));
                mine += field(row, "disposalLawyerName") == QStringLiteral("周明远");
            }
        QCOMPARE(ids.size(), total);  // no row twice, none left out
        // More than one page of 100 belongs to a single mediator, so that mediator's own cases
        // also spill over a page.
        QVERIFY(mine >= 110);
        // The same question gets the same order.
        QCOMPARE(demo.postJson(kFind, pageBody(2, 100, filter)).data().toObject(), second);

        // A member sees the cases offered to everyone, but only their own in mediation.
        ApiProbe member = as(kMember);
        const QJsonArray own = allRows(member, kFind, example("10001", "1"));
        // The member's list has to be smaller than the administrator's but not empty, or the check
        // of the names below would pass without looking at anything.
        QVERIFY(!own.isEmpty() && own.size() < total);
        for (const auto& row : own) QCOMPARE(field(row, "disposalLawyerName"), "王海涛");
        QCOMPARE(allRows(member, kFind, example("10001", "0")).size(),
                 allRows(demo, kFind, example("10001", "0")).size());
    }

    void rowsOfEachList_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("status");
        // The two flags say whether rows of this list must carry disposalLawyerName and
        // recycleTime. A pending case has no mediator yet, so its rows must lack the first.
        QTest::addColumn<bool>("mediator");
        QTest::addColumn<bool>("recycled");
        QTest::newRow("pending") << kFind << "0" << false << false;
        QTest::newRow("in mediation") << kFind << "1" << true << false;
        QTest::newRow("completed") << kFind << "2" << true << false;
        QTest::newRow("reclaimed") << kRecycled << "" << true << true;
    }

    void rowsOfEachList() {
        QFETCH(QString, path);
        QFETCH(QString, status);
        QFETCH(bool, mediator);
        QFETCH(bool, recycled);
        ApiProbe demo = as(kDemo);
        const QJsonArray rows = allRows(demo, path, example("10001", status));
        // The checks below sit in a loop over the rows, so an empty list would pass them all
        // unexamined.
        QVERIFY(!rows.isEmpty());
        static const QRegularExpression dateTime(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        static const QSet<QString> stages = {"381", "383", "385", "391", "392"};
        bool fraction = false;
        for (const auto& value : rows) {
            const QJsonObject row = value.toObject();
            const QStringList names = row.keys();
            QSet<QString> keys(names.begin(), names.end());
            // remove() reports whether the key was there, so one call checks its presence and
            // takes it out. What remains must equal kRowKeys exactly, and an unexpected field
            // fails just as a missing one does.
            QCOMPARE(keys.remove(QStringLiteral("disposalLawyerName")), mediator);
            QCOMPARE(keys.remove(QStringLiteral("recycleTime")), recycled);
            QCOMPARE(keys, kRowKeys);
            for (const char* key : {"id", "caseId", "caseNo", "debtorName", "debtorIdCard"})
                QVERIFY2(!field(row, key).isEmpty(), key);
            for (const char* key : {"delegationAmount", "estimatedSubsidy", "subsidiesReceived",
                                    "remainingMediationAmount", "totalPay"}) {
                // Requires JSON numbers; an amount sent as text such as "12.50" would fail here.
                QVERIFY2(row.value(QLatin1String(key)).isDouble(), key);
                const double v = row.value(QLatin1String(key)).toDouble();
                // Remembers whether some amount had cents: 12.5 differs from its whole part 12,
                // while 12.0 does not.
                fraction = fraction || v != qint64(v);
            }
            QVERIFY(row.value(u"isReviewing").isBool());
            const QJsonValue stage = row.value(u"mediationStatus");
            // Null is a valid stage, but a missing key is not, because an undefined value is not
            // null and reads as an empty string.
            QVERIFY(stage.isNull() || stages.contains(stage.toString()));
            if (recycled) QVERIFY(dateTime.match(field(row, "recycleTime")).hasMatch());
            // Nothing may be left to mediate on a completed case, whatever its other amounts are.
            if (status == QLatin1String("2"))
                QCOMPARE(row.value(u"remainingMediationAmount").toDouble(), 0.0);
        }
        if (status != QLatin1String("2")) QVERIFY(fraction);  // cents travel as decimals
    }

    void filtersNarrowTheList_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("status");
        // "key" is the filter field sent to the platform and "rowKey" the field of the returned
        // row it should act on; the two are named differently.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rowKey");
        QTest::addColumn<bool>("expectSome");
        QTest::newRow("mediator, in mediation") << kFind << "1"
                                                << "applierNameStr"
                                                << "明远"
                                                << "disposalLawyerName" << true;
        QTest::newRow("mediator, completed") << kFind << "2"
                                             << "applierNameStr"
                                             << "王海涛"
                                             << "disposalLawyerName" << true;
        QTest::newRow("debtor, in mediation") << kFind << "1"
                                              << "debtorNameStr"
                                              << "晓燕"
                                              << "debtorName" << true;
        QTest::newRow("debtor, completed") << kFind << "2"
                                           << "debtorNameStr"
                                           << "淑珍"
                                           << "debtorName" << true;
        QTest::newRow("asset package, pending") << kFind << "0"
                                                << "assetPkgName"
                                                << "信用卡"
                                                << "assetPkgName" << true;
        QTest::newRow("county, in mediation") << kFind << "1"
                                              << "areaNameStr"
                                              << "江北区"
                                              << "debtorDomicileArea" << true;
        // The filter holds the name of a city, and it has to be found within the area text of the
        // row just as a county name is.
        QTest::newRow("city without counties, completed") << kFind << "2"
                                                          << "areaNameStr"
                                                          << "白鹭市"
                                                          << "debtorDomicileArea" << true;
        QTest::newRow("county, reclaimed") << kRecycled << ""
                                           << "areaNameStr"
                                           << "江北区"
                                           << "debtorDomicileArea" << true;
        QTest::newRow("debtor, reclaimed") << kRecycled << ""
                                           << "debtorNameStr"
                                           << "志"
                                           << "debtorName" << true;
        // In an SQL LIKE pattern an unescaped % would match every name. No debtor name in the demo
        // data contains one, so the right answer is an empty list.
        QTest::newRow("wildcards are plain characters") << kFind << "1"
                                                        << "debtorNameStr"
                                                        << "%"
                                                        << "debtorName" << false;
        // Trimmed, the value is empty and contained in any text, so the expected result is the
        // complete pending list.
        QTest::newRow("blank text filters nothing") << kFind << "0"
                                                    << "debtorNameStr"
                                                    << "  "
                                                    << "debtorName" << true;
    }

    void filtersNarrowTheList() {
        QFETCH(QString, path);
        QFETCH(QString, status);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, rowKey);
        QFETCH(bool, expectSome);
        ApiProbe demo = as(kDemo);
        QJsonObject filter = example("10001", status);
        QStringList expected;
        // The expectation is worked out here from the unfiltered list, by plain substring search,
        // so it follows the demo data instead of repeating it.
        for (const auto& row : allRows(demo, path, filter))
            if (field(row, rowKey).contains(value.trimmed())) expected << field(row, "caseId");
        // Guards against a hollow pass: if the demo data lost its matching rows, both lists would
        // be empty and equal.
        QCOMPARE(!expected.isEmpty(), expectSome);

        filter.insert(key, value);
        QStringList got;
        for (const auto& row : allRows(demo, path, filter)) got << field(row, "caseId");
        // Compares ordered lists, so a filter may leave rows out but must not rearrange the rest.
        QCOMPARE(got, expected);
    }

    void receivingMovesACaseToTheReceiver() {
        ApiProbe member = as(kMember);
        const auto pending = member.postJson(kFind, pageBody(1, 100, example("10001", "0")));
        const qint64 before = pending.data().toObject().value(u"totalElements").toInteger();
        // Takes the first pending row; its "id" goes into the request, and its "caseId" later
        // identifies the case in the other list.
        const QJsonObject row = pending.data().toObject().value(u"content")[0].toObject();
        // Role and names in the body are the client's claims; the token decides.
        const QJsonObject body{{"id", row.value(u"id")},
                               {"lawyerCoId", "10001"},
                               {"lawyerCoName", "别的机构"},
                               {"role", "-1"}};
        QCOMPARE(member.postJson(kReceive, body).code(), 200);

        // The total is asked for afresh, since the case must leave the pending list and not merely
        // appear in a second one.
        QCOMPARE(member.postJson(kFind, pageBody(1, 100, example("10001", "0")))
                     .data()
                     .toObject()
                     .value(u"totalElements")
                     .toInteger(),
                 before - 1);
        const QJsonArray mine = allRows(member, kFind, example("10001", "1"));
        QCOMPARE(field(mine.first(), "caseId"), field(row, "caseId"));  // newest first
        QCOMPARE(field(mine.first(), "disposalLawyerName"), "王海涛");

        ApiProbe demo = as(kDemo);
        // The same body is sent by another user, the administrator, who may not take over a case
        // that has been received either. The refusal names the case number, not the id that was
        // sent.
        const auto again = demo.postJson(kReceive, body);
        QCOMPARE(again.code(), 500);
        QCOMPARE(again.msg(), QStringLiteral("案件已被接单（%1）").arg(field(row, "caseNo")));

        // An order of 10002 named as one of 10001 is not found there.
        const auto other = demo.postJson(kFind, pageBody(1, 1, example("10002", "0")));
        const QString otherId = field(other.data().toObject().value(u"content")[0], "id");
        QCOMPARE(demo.postJson(kReceive, {{"id", otherId}, {"lawyerCoId", "10001"}}).msg(),
                 QStringLiteral("案件不存在（%1）").arg(otherId));
        // The same order is accepted under its own organisation, which shows that the refusal
        // above came from the mismatch and not from the order.
        QCOMPARE(demo.postJson(kReceive, {{"id", otherId}, {"lawyerCoId", "10002"}}).code(), 200);
    }

    void batchReceivingIsAllOrNothing() {
        ApiProbe demo = as(kDemo);
        const QJsonArray pending = allRows(demo, kFind, example("10001", "0"));
        const QJsonArray doing = allRows(demo, kFind, example("10001", "1"));
        auto item = [](const QJsonValue& row) {
            return QJsonObject{{"id", row.toObject().value(u"id")}, {"lawyerCoId", "10001"}};
        };
        // The order already taken stands last, behind two valid ones, so a platform that received
        // them one by one would have moved two before refusing.
        const QJsonArray mixed{item(pending[0]), item(pending[1]), item(doing[0])};
        const auto refused = demo.post(kBatchReceive, json(mixed));
        QCOMPARE(refused.msg(),
                 QStringLiteral("案件已被接单（%1）").arg(field(doing[0], "caseNo")));
        // Compares complete rows in order, so even a changed field on one of the two valid cases
        // would show.
        QCOMPARE(allRows(demo, kFind, example("10001", "0")), pending);

        // Naming one order twice in a batch is refused as such, with the id in the message, before
        // the order has been received at all.
        const auto twice = demo.post(kBatchReceive, json({item(pending[0]), item(pending[0])}));
        QCOMPARE(twice.msg(),
                 QStringLiteral("请勿重复提交同一案件（%1）").arg(field(pending[0], "id")));
        QCOMPARE(demo.post(kBatchReceive, "[]").msg(), QStringLiteral("请选择案件"));

        // The two orders from the refused batch go through now, which confirms that the refusal
        // left them free.
        QCOMPARE(demo.post(kBatchReceive, json({item(pending[0]), item(pending[1])})).code(), 200);
        const QJsonArray after = allRows(demo, kFind, example("10001", "1"));
        // Exactly two more cases in mediation: the refused batches before this one must not have
        // added any.
        QCOMPARE(after.size(), doing.size() + 2);
        for (int i : {0, 1})
            QCOMPARE(field(rowOf(after, field(pending[i], "caseId")), "disposalLawyerName"),
                     "周明远");
    }

    void givingBack_data() {
        QTest::addColumn<QString>("phone");
        // A row fills either the selectors or the literal body, not both; givingBack() sends the
        // literal when no case was picked.
        QTest::addColumn<QStringList>("selectors");
        QTest::addColumn<QByteArray>("literal");  // the body when no case is picked
        QTest::addColumn<QString>("refusal");     // empty: accepted
        QTest::newRow("a member's own case")
            << kMember << QStringList{"open:王海涛"} << QByteArray() << "";
        QTest::newRow("a member's case, by an administrator")
            << kDemo << QStringList{"open:王海涛"} << QByteArray() << "";
        QTest::newRow("someone else's case, by a member")
            << kMember << QStringList{"open:周明远"} << QByteArray() << "只能退回本人调解的案件";
        QTest::newRow("a closed case")
            << kDemo << QStringList{"closed"} << QByteArray() << "案件已结案，无法操作";
        // The open case comes first on purpose: it would already be back in the pending list if
        // the platform checked and moved cases one at a time.
        QTest::newRow("an open case with a closed one")
            << kDemo << QStringList{"open:周明远", "closed"} << QByteArray()
            << "案件已结案，无法操作";
        // The answer is that the case does not exist, not that access is denied, so it does not
        // confirm a case of another organisation.
        QTest::newRow("a case of an organisation not joined")
            << kDemo << QStringList{"foreign"} << QByteArray() << "案件不存在";
        QTest::newRow("a member's own case under review")
            << kMember << QStringList{"reviewing:王海涛"} << QByteArray()
            << "案件有待审核的更新，暂不能退回";
        // Being the administrator does not lift the review rule, and the open case ahead of it
        // must stay in place too.
        QTest::newRow("an open case with one under review")
            << kDemo << QStringList{"open:周明远", "reviewing:周明远"} << QByteArray()
            << "案件有待审核的更新，暂不能退回";
        QTest::newRow("empty id") << kDemo << QStringList() << QByteArray(R"([""])")
                                  << "案件编号不能为空";
        // Blank text and null share the refusal for an empty id, and so does an empty array.
        QTest::newRow("blank id") << kDemo << QStringList() << QByteArray(R"(["  "])")
                                  << "案件编号不能为空";
        QTest::newRow("null id") << kDemo << QStringList() << QByteArray("[null]")
                                 << "案件编号不能为空";
        QTest::newRow("no case") << kDemo << QStringList() << QByteArray("[]")
                                 << "案件编号不能为空";
    }

    void givingBack() {
        QFETCH(QString, phone);
        QFETCH(QStringList, selectors);
        QFETCH(QByteArray, literal);
        QFETCH(QString, refusal);
        const QStringList ids = pick(selectors);
        // Stops the test when a selector found no case. Otherwise a shorter list, or the empty
        // literal, would be posted and the row would test something else.
        QCOMPARE(ids.size(), selectors.size());
        const QString org = orgOf(selectors);
        QList<QJsonObject> before;
        // The snapshot is taken as an administrator of the organisation, because the user under
        // test may not be able to see the case.
        for (const QString& id : ids) before << statusOf(id, org, QStringLiteral("1"));

        ApiProbe api = as(phone);
        const auto r =
            api.post(kGiveBack, ids.isEmpty() ? literal : json(QJsonArray::fromStringList(ids)));
        if (refusal.isEmpty()) {
            QCOMPARE(r.code(), 200);
            for (const QString& id : ids) {
                const QJsonObject row = statusOf(id, org, QStringLiteral("0"));
                // This has to come before the check for the missing mediator: statusOf() returns
                // an empty object for a case it cannot find, and that would lack the mediator
                // field as well.
                QCOMPARE(field(row, "caseId"), id);
                QVERIFY(!row.contains(u"disposalLawyerName"));
            }
            return;
        }
        QCOMPARE(r.code(), 500);
        // Compares the beginning only, so the platform may add details, such as which case was
        // meant, after the expected text.
        QVERIFY2(r.msg().startsWith(refusal), qPrintable(r.msg()));
        // Nothing moved, not even the cases before the refusal.
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(statusOf(ids[i], org, QStringLiteral("1")), before[i]);
    }

    void transfer_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("selectors");
        QTest::addColumn<QString>("mediatorId");
        QTest::addColumn<QString>("refusal");  // accepted when empty, with this mediator shown:
        QTest::addColumn<QString>("shown");
        // The two cases belong to different mediators, so an administrator can move several
        // people's cases in one request and all of them end up with the same one.
        QTest::newRow("administrator to a member")
            << kDemo << QStringList{"open:周明远", "open:李静"} << "20003"
            << ""
            << "王海涛";
        // Handing a case to the mediator who already has it counts as success and changes nothing
        // in the name shown.
        QTest::newRow("to the present mediator") << kDemo << QStringList{"open:周明远"} << "20001"
                                                 << ""
                                                 << "周明远";
        QTest::newRow("by a member") << kMember << QStringList{"open:王海涛"} << "20001"
                                     << "仅机构管理员可以转派案件"
                                     << "";
        // Rights depend on the organisation of the case. The same user administers 10001, but has
        // no say over transfers in 10002, not even for a case of their own.
        QTest::newRow("where the administrator is only a member")
            << kDemo << QStringList{"10002:周明远"} << "20002"
            << "仅机构管理员可以转派案件"
            << "";
        QTest::newRow("a case of an organisation not joined")
            << kDemo << QStringList{"foreign"} << "20001"
            << "案件不存在"
            << "";
        // The mediator is checked against the members of the case's organisation, so an id from
        // elsewhere is turned down.
        QTest::newRow("to someone outside the organisation")
            << kDemo << QStringList{"open:周明远"} << "20006"
            << "所选调解员不是该机构成员"
            << "";
        QTest::newRow("to no one") << kDemo << QStringList{"open:周明远"} << ""
                                   << "请选择调解员"
                                   << "";
        // The first case could be transferred by itself; the one under review holds back the whole
        // request.
        QTest::newRow("a case under review")
            << kDemo << QStringList{"open:李静", "reviewing:周明远"} << "20003"
            << "案件有待审核的更新，暂不能转派"
            << "";
        QTest::newRow("an open case with a closed one")
            << kDemo << QStringList{"open:李静", "closed"} << "20003"
            << "案件已结案，无法操作"
            << "";
    }

    void transfer() {
        QFETCH(QString, phone);
        QFETCH(QStringList, selectors);
        QFETCH(QString, mediatorId);
        QFETCH(QString, refusal);
        QFETCH(QString, shown);
        const QStringList ids = pick(selectors);
        QCOMPARE(ids.size(), selectors.size());
        const QString org = orgOf(selectors);
        QList<QJsonObject> before;
        for (const QString& id : ids) before << statusOf(id, org, QStringLiteral("1"));

        ApiProbe api = as(phone);
        // The name in the body is invented. On success the list must show the name in "shown", so
        // it has to come from the mediator's id and not from this text.
        const auto r = api.postJson(kTransfer, {{"caseIds", QJsonArray::fromStringList(ids)},
                                                {"mediatorId", mediatorId},
                                                {"mediatorName", "客户端写的名字"}});
        if (refusal.isEmpty()) {
            QCOMPARE(r.code(), 200);
            for (const QString& id : ids)
                QCOMPARE(field(statusOf(id, org, QStringLiteral("1")), "disposalLawyerName"),
                         shown);
            return;
        }
        QCOMPARE(r.code(), 500);
        QVERIFY2(r.msg().startsWith(refusal), qPrintable(r.msg()));
        // Whole rows are compared, so neither the mediator nor any other listed field may differ
        // after a refusal.
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(statusOf(ids[i], org, QStringLiteral("1")), before[i]);
    }

    void membersWithoutSecrets() {
        // Signs in explicitly instead of using as(), because the token itself is needed below to
        // search the answer for it.
        const auto me = p->signIn(kDemo, QStringLiteral("desk-1"));
        ApiProbe demo = p->api(me.token);
        const auto r = demo.get(kMembers + QStringLiteral("10001"));
        QCOMPARE(r.code(), 200);
        // Collects the role per employee id, so the comparison with the expected map fails on a
        // missing member, an extra one or a wrong role.
        QMap<QString, QString> roles;
        for (const auto& m : r.data().toArray()) {
            const QJsonObject member = m.toObject();
            roles[field(member, "id")] = field(member, "role");
            QVERIFY(!field(member, "employeeName").isEmpty());
            // Looks for these fields by name on each member; the searches of the raw body below
            // also catch the values if they were sent under another name.
            for (const char* secret : {"accessToken", "idCard", "idCardExpireDate", "pushFlag"})
                QVERIFY2(!member.contains(QLatin1String(secret)), secret);
        }
        const QMap<QString, QString> expected{
            {"20001", "0"}, {"20002", "-1"}, {"20003", "1"}, {"20004", "1"}};
        QCOMPARE(roles, expected);
        QVERIFY(!r.body.contains(me.token.toUtf8()));
        QVERIFY(!r.body.contains("330105198805061231"));  // 周明远's identity card

        // An ordinary member may read the list as well, while a user outside the organisation may
        // not.
        QCOMPARE(as(kMember).get(kMembers + QStringLiteral("10001")).code(), 200);
        QCOMPARE(as(kStranger).get(kMembers + QStringLiteral("10001")).msg(), kNoAccess);
        // A lenient number parser could take each of these for 10001, the last being a
        // percent-encoded space before the digits. They are refused for their format even though
        // the caller belongs to 10001.
        for (const QString& bad :
             {QStringLiteral("010001"), QStringLiteral("10001x"), QStringLiteral("%2010001")})
            QCOMPARE(demo.get(kMembers + bad).msg(),
                     QStringLiteral("参数错误：companyId格式不正确"));
    }

    void organisationsMustBeTheCallers_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("msg");
        // Builds a request that is valid apart from the organisation, so the organisation alone
        // decides the answer.
        const auto list = [](const QString& org) {
            return QJsonDocument(pageBody(1, 100, example(org, "1"))).toJson();
        };
        QTest::newRow("case list of another organisation") << kFind << list("10003") << kNoAccess;
        // An organisation that does not exist gets the same answer as one the caller is not in, so
        // the two cannot be told apart.
        QTest::newRow("case list of no organisation") << kFind << list("99999") << kNoAccess;
        QTest::newRow("reclaimed list of another organisation")
            << kRecycled << list("10003") << kNoAccess;
        QTest::newRow("receive into another organisation")
            << kReceive << QByteArray(R"({"id":"610001","lawyerCoId":"10003"})") << kNoAccess;
        // The first entry names an organisation of the caller and the second does not. Checking
        // the first entry alone would let the batch through.
        QTest::newRow("batch receive, one into another organisation")
            << kBatchReceive
            << QByteArray(R"([{"id":"610001","lawyerCoId":"10001"},)"
                          R"({"id":"610002","lawyerCoId":"10003"}])")
            << kNoAccess;
        QTest::newRow("organisation id with a leading zero")
            << kFind << list("010001") << "参数错误：lawyerCoId格式不正确";
        // The page fields are missing here too, yet the refusal must be about the organisation.
        QTest::newRow("no organisation id")
            << kFind << QByteArray(R"({"searchExample":{"status":"1"}})")
            << "参数错误：缺少lawyerCoId";
    }

    void organisationsMustBeTheCallers() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, msg);
        ApiProbe demo = as(kDemo);
        const auto r = demo.post(path, body);
        // A refusal arrives with the transport status 200 and carries its 500 in the body's code,
        // so both have to be checked.
        QCOMPARE(r.status, 200);
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
    }

    void areaTrees_data() {
        QTest::addColumn<QString>("path");
        // Depth 3 means province, city and county, and depth 2 stops at the cities.
        QTest::addColumn<int>("depth");  // levels under the country node
        QTest::newRow("full") << "/api/user-service/area/getAreaTree" << 3;
        QTest::newRow("simple") << "/api/user-service/area/getSimpleAreaTree" << 2;
    }

    void areaTrees() {
        QFETCH(QString, path);
        QFETCH(int, depth);
        ApiProbe demo = as(kDemo);
        const QJsonArray top = demo.get(path).data().toArray();
        // There is a single root, the country node, which counts as level 0 in the walk below.
        QCOMPARE(top.size(), 1);
        QCOMPARE(field(top[0], "id"), "100000");
        QCOMPARE(field(top[0], "text"), "全国");

        // Each path of names from a province down, and the depth and leaves seen on the way.
        QSet<QString> paths;
        int deepest = 0;
        QSet<int> leafLevels;
        // A lambda cannot call itself by its own name when declared with auto, hence the
        // std::function. A failing check inside returns from that one call only, so the walk goes
        // on with the siblings while the test is already marked as failed.
        std::function<void(const QJsonObject&, int, const QString&)> walk =
            [&](const QJsonObject& node, int level, const QString& names) {
                QCOMPARE(node.value(u"isSelect"), QJsonValue(false));
                // A leaf must carry an empty array too; with the key missing it would look like a
                // leaf but fail here.
                QVERIFY(node.value(u"nodes").isArray());
                const QJsonArray children = node.value(u"nodes").toArray();
                deepest = std::max(deepest, level);
                if (children.isEmpty()) leafLevels.insert(level);
                // Names are joined without a separator, in the way the list rows write an area: a
                // province "A" with a city "B" gives the path "AB". The root contributes no name.
                paths.insert(names);
                for (const auto& child : children)
                    walk(child.toObject(), level + 1, names + field(child, "text"));
            };
        walk(top[0].toObject(), 0, QString());
        QCOMPARE(deepest, depth);
        // Proves that the tree keeps provinces without children instead of dropping them or
        // filling in placeholder cities.
        QVERIFY(leafLevels.contains(1));  // a province without cities
        if (depth == 3) {
            QVERIFY(leafLevels.contains(2));  // a city without counties
            // Ties the tree to the list: the area of each case in mediation must be spelled
            // exactly like a path in the tree, or choosing that area in a filter could not find
            // the case.
            for (const auto& row : allRows(demo, kFind, example("10001", "1")))
                QVERIFY2(paths.contains(field(row, "debtorDomicileArea")),
                         qPrintable(field(row, "debtorDomicileArea")));
        }
    }

    // Each gets a refusal in the envelope, and the platform keeps answering.
    void hostileBodiesAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("msg");
        const QString notObject = "参数错误：请求体必须是JSON对象";
        const QString notArray = "参数错误：请求体必须是JSON数组";
        const QString tooMany = "一次最多处理500个案件";
        QJsonArray ids, orders;
        // Builds distinct ids, 510001 upwards for cases and 610001 upwards for orders, so the
        // refusal for repeated entries cannot come in ahead of the one for size.
        for (int i = 0; i < 10000; ++i) {
            ids.append(QString::number(510001 + i));
            orders.append(
                QJsonObject{{"id", QString::number(610001 + i)}, {"lawyerCoId", "10001"}});
        }
        QJsonArray justOver;
        // 501 entries are one more than the 500 allowed, which pins the limit itself, while the
        // lists of 10,000 cover sizes far beyond it.
        for (int i = 0; i < 501; ++i) justOver.append(orders[i]);

        QTest::newRow("list: an array") << kFind << QByteArray("[]") << notObject;
        QTest::newRow("receive: an array")
            << kReceive << QByteArray(R"([{"id":"610001"}])") << notObject;
        QTest::newRow("transfer: an array")
            << kTransfer << QByteArray(R"(["510001"])") << notObject;
        QTest::newRow("batch receive: an object")
            << kBatchReceive << QByteArray(R"({"id":"610001"})") << notArray;
        QTest::newRow("give back: an object")
            << kGiveBack << QByteArray(R"({"caseId":"1"})") << notArray;
        // The array is never closed, so the body does not parse; it gets the same answer as valid
        // JSON of the wrong kind.
        QTest::newRow("give back: not JSON") << kGiveBack << QByteArray("[\"510001\"") << notArray;
        QTest::newRow("batch receive: 10,000 orders") << kBatchReceive << json(orders) << tooMany;
        QTest::newRow("batch receive: 501 orders") << kBatchReceive << json(justOver) << tooMany;
        QTest::newRow("give back: 10,000 cases") << kGiveBack << json(ids) << tooMany;
        QTest::newRow("transfer: 10,000 cases")
            << kTransfer
            << QJsonDocument(QJsonObject{{"caseIds", ids}, {"mediatorId", "20003"}}).toJson()
            << tooMany;
        QTest::newRow("transfer: case ids as text")
            << kTransfer << QByteArray(R"({"caseIds":"510001","mediatorId":"20003"})")
            << "参数错误：caseIds必须为数组";
        QTest::newRow("give back: a number")
            << kGiveBack << QByteArray("[510001]") << "参数错误：案件编号必须为文本";
        QTest::newRow("give back: nested")
            << kGiveBack << QByteArray("[[\"510001\"]]") << "参数错误：案件编号必须为文本";
        // Many number parsers accept a leading plus sign, so the id has to be checked as text.
        QTest::newRow("give back: signed id")
            << kGiveBack << QByteArray(R"(["+510001"])") << "参数错误：案件编号格式不正确";
        // 23 digits exceed the 64-bit range. The id must be refused and not wrapped or cut down to
        // some other case's id.
        QTest::newRow("give back: id past 64 bits")
            << kGiveBack << QByteArray(R"(["99999999999999999999999"])")
            << "参数错误：案件编号格式不正确";
        // The digits are right but the type is not: ids travel as text, and a JSON number is not
        // converted.
        QTest::newRow("receive: id as a number")
            << kReceive << QByteArray(R"({"id":610001,"lawyerCoId":"10001"})")
            << "参数错误：id必须为文本";
        QTest::newRow("batch receive: numbers")
            << kBatchReceive << QByteArray("[1,2]") << "参数错误：接单数据必须为对象";
        QTest::newRow("list: status as a number")
            << kFind << QByteArray(R"({"searchExample":{"status":1,"lawyerCoId":"10001"}})")
            << "参数错误：status必须为文本";
        QTest::newRow("list: unknown status")
            << kFind << QByteArray(R"({"searchExample":{"status":"3","lawyerCoId":"10001"}})")
            << "参数错误：status取值无效";
        // The body is put together from raw pieces around 5,000 letters, far above the limit of
        // 100, and the surrounding JSON stays valid.
        QTest::newRow("list: a name of 5,000 characters")
            << kFind
            << QByteArray(
                   R"({"searchExample":{"status":"1","lawyerCoId":"10001","debtorNameStr":")") +
                   QByteArray(5000, 'a') + QByteArray(R"("}})")
            << "参数错误：debtorNameStr不能超过100个字符";
    }

    // Limits count characters, not UTF-16 units: 51 emoji are a short name, 101 a long one.
    void filtersCountCharacters_data() {
        QTest::addColumn<int>("emoji");
        QTest::addColumn<int>("code");
        // 51 characters make 102 UTF-16 units, because each emoji is a surrogate pair. A limit
        // applied to QString::size() would wrongly refuse this name.
        QTest::newRow("51 emoji, 102 UTF-16 units") << 51 << 200;
        QTest::newRow("100 emoji") << 100 << 200;
        // One above the limit of 100, so this row and the one before it mark the exact boundary.
        QTest::newRow("101 emoji") << 101 << 500;
    }
    void filtersCountCharacters() {
        QFETCH(int, emoji);
        QFETCH(int, code);
        QByteArray name;
        // Four UTF-8 bytes for one character, so 100 of them take 400 bytes and must still be
        // accepted.
        for (int i = 0; i < emoji; ++i) name += "\xF0\x9F\x98\x80";  // U+1F600
        const auto r = as(kDemo).post(
            kFind, R"({"searchExample":{"status":"1","lawyerCoId":"10001","debtorNameStr":")" +
                       name + R"("}})");
        // An accepted name need not match any debtor: code 200 merely says that the filter was let
        // through.
        QCOMPARE(r.code(), code);
        if (code != 200)
            QCOMPARE(r.msg(), QStringLiteral("参数错误：debtorNameStr不能超过100个字符"));
    }

    void hostileBodiesAreRefused() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, msg);
        ApiProbe demo = as(kDemo);
        // Taken before the request so that the comparison at the end can show that nothing was
        // received or given back.
        const QJsonArray pendingBefore = allRows(demo, kFind, example("10001", "0"));
        const auto r = demo.post(path, body);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
        // Reading the list again also proves that the platform still answers after the refused
        // body, since allRows() fails the test when a list is refused.
        QCOMPARE(allRows(demo, kFind, example("10001", "0")), pendingBefore);
    }

    // The case tables are emptied with the rest, children first, and seeded again.
    void resetBringsTheDeskBack() {
        ApiProbe demo = as(kDemo);
        const QJsonArray pending = allRows(demo, kFind, example("10001", "0"));
        // Moves one case first, so that the reset has something to undo; on an untouched platform
        // the final comparison would prove nothing.
        QCOMPARE(demo.postJson(kReceive, {{"id", pending[0].toObject().value(u"id")},
                                          {"lawyerCoId", "10001"}})
                     .code(),
                 200);
        QCOMPARE(allRows(demo, kFind, example("10001", "0")).size(), pending.size() - 1);

        // Sent through a probe that is given no token, so the reset does not depend on a signed-in
        // user.
        QCOMPARE(p->api().post(QStringLiteral("/test-control/reset")).code(), 200);
        p->forgetSessions();  // sessions went with the reset
        ApiProbe again = as(kDemo);
        // The rows must return with the same ids, values and order, so seeding has to give the
        // same result each time it runs.
        QCOMPARE(allRows(again, kFind, example("10001", "0")), pending);
    }

    void generatedCasesAreTheSameEverywhere() {
        ApiProbe demo = as(kDemo);
        // Asks for a single row because just the total matters: it is the number of cases before
        // any are generated.
        const qint64 base = demo.postJson(kFind, pageBody(1, 1, example("10001", "1")))
                                .data()
                                .toObject()
                                .value(u"totalElements")
                                .toInteger();
        QList<QJsonObject> lastPages;
        for (int run = 0; run < 2; ++run) {
            // Each pass starts a separate platform with its own database, so equal results cannot
            // come from shared state.
            TestPlatform bulk([](ServerOptions& o) { o.generateCases = 250; });
            QVERIFY(bulk.ok());
            ApiProbe api = bulk.api(bulk.signIn(kDemo, QStringLiteral("bench")).token);
            const auto filter = example("10001", "1");
            // Generated cases must sort behind the demo ones. If they came first, tests and users
            // looking at the first page would meet different cases.
            QCOMPARE(api.postJson(kFind, pageBody(1, 100, filter))
                         .data()
                         .toObject()
                         .value(u"content")
                         .toArray(),
                     demo.postJson(kFind, pageBody(1, 100, filter))
                         .data()
                         .toObject()
                         .value(u"content")
                         .toArray());  // the demo cases stay on top
            // Page 4 covers rows 301 to 400. With a base of 101 to 200, as listsPageAtOneHundred()
            // requires, the demo cases end before it and the total is at least 351, so the page
            // holds generated rows.
            const auto last = api.postJson(kFind, pageBody(4, 100, filter)).data().toObject();
            QCOMPARE(last.value(u"totalElements").toInteger(), base + 250);
            for (const auto& row : last.value(u"content").toArray())
                QCOMPARE(field(row, "disposalLawyerName"), "周明远");
            // Stored before more cases are added below, so the pages kept from both passes
            // describe databases with 250 generated cases.
            lastPages << last;
            // More can be added to the same database later.
            seed::generateCases(bulk.server().database(), 10);
            QCOMPARE(api.postJson(kFind, pageBody(1, 1, filter))
                         .data()
                         .toObject()
                         .value(u"totalElements")
                         .toInteger(),
                     base + 260);
        }
        // Equal pages mean that ids, names, amounts and order were generated alike on two separate
        // databases.
        QCOMPARE(lastPages[0], lastPages[1]);
    }
};

// A console main function without GUI support is enough here. The moc output has to follow in this
// same source file, where the class is defined.
QTEST_GUILESS_MAIN(TstCaseDesk)
#include "tst_case_desk.moc"
