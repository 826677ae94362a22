/*
 * Drives the home dashboard and news routes over HTTP and compares their answers with figures
 * worked out another way. Dashboard numbers are checked against totals that fromLists adds up from
 * the paged case lists, so the two routes must agree on one set of demo data. News tests page
 * through the items, then change read and like marks as one user and look at the result as
 * another. Each test row gets its own platform from init(), because several tests receive cases,
 * set marks or move the server clock, and those changes must not reach the next row.
 */
#include "api_probe.h"
#include "core/clock.h"
#include "core/database.h"
#include "test_platform.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The home dashboard's figures and the news pages against the demo data: 周明远 (13800000001)
// administers 10001 and is a member of 10002 and 10004 (no cases); 王海涛 (13800000003) is a
// member of 10001; 陈雨 (13800000006) is in 10003 only.
namespace {
const QString kDemo = QStringLiteral("13800000001");
const QString kMember = QStringLiteral("13800000003");
const QString kStranger = QStringLiteral("13800000006");
const QString kHome = QStringLiteral("/api/order-service/caseInfoI/getPeopleMediationHome/");
const QString kDesk = QStringLiteral("/api/order-service/personMediate");
const QString kFind = kDesk + QStringLiteral("/findPageApp");
const QString kRecycled = kDesk + QStringLiteral("/pagedQueryRecycledApp");
const QString kNews = QStringLiteral("/api/user-service/informationI");
const QString kNewsPage = kNews + QStringLiteral("/loadInformationByPageDesc");
const QString kNewsItem = kNews + QStringLiteral("/getInformationById/");
const QString kPreview = QStringLiteral("/api/file-service/file/preview/");

// Amounts are compared as whole hundredths, since sums of doubles need not be equal bit for bit.
// Rounding matters: 0.29 * 100 is slightly under 29 in floating point, and a plain cast would give
// 28. A value that is missing or not a number counts as 0.
qint64 cents(const QJsonValue& v) {
    return qRound64(v.toDouble() * 100);
}

// A null type is sent as an explicit JSON null inside searchExample, not left out. The tests below
// use that form to ask for both kinds of item at once.
QJsonObject newsPage(int number, int size, const QJsonValue& type) {
    return {
        {"pageNumber", number}, {"pageSize", size}, {"searchExample", QJsonObject{{"type", type}}}};
}

// What the case tab's four lists show one user in one organisation.
struct ListTotals {
    // Indexes 0 to 2 are the status values sent to the case list. Index 3 has no such value: it
    // counts the rows of the separate recycled list.
    qint64 byStatus[4] = {};
    qint64 delegated = 0;  // accepted cases only, in cents
    qint64 paid = 0;
    // Summed over the rows that carry the user's own name, unlike the two sums above, which take
    // in each accepted row the user can see.
    qint64 subsidiesOfMine = 0;
};

// Adds up by hand what the dashboard should say, using the same session the figures were read
// with. What a user may see therefore limits both sides of the comparison in the same way.
ListTotals fromLists(ApiProbe& api, const QString& org, const QString& myName) {
    ListTotals t;
    for (int status = 0; status < 4; ++status) {
        QJsonObject example{{"lawyerCoId", org}};
        // The recycled list is chosen by its route, so its request carries the organisation and no
        // status.
        if (status < 3) example.insert(u"status", QString::number(status));
        for (int page = 1;; ++page) {
            const auto r =
                api.postJson(status < 3 ? kFind : kRecycled,
                             {{"pageNumber", page}, {"pageSize", 200}, {"searchExample", example}});
            if (r.code() != 200) {
                // qFail records the failure but does not leave the function, so the return below
                // is needed to stop the paging. The caller then goes on with partial totals in a
                // test that has already failed.
                QTest::qFail(qPrintable(QStringLiteral("list refused: ") + r.msg()), __FILE__,
                             __LINE__);
                return t;
            }
            const auto rows = r.data().toObject().value(u"content").toArray();
            for (const auto& v : rows) {
                const QJsonObject row = v.toObject();
                ++t.byStatus[status];
                // Offered cases are counted but add no money: the amounts cover accepted work,
                // which is statuses 1 and 2 and the recycled list.
                if (status == 0) continue;
                t.delegated += cents(row.value(u"delegationAmount"));
                t.paid += cents(row.value(u"totalPay"));
                if (row.value(u"disposalLawyerName").toString() == myName)
                    t.subsidiesOfMine += cents(row.value(u"subsidiesReceived"));
            }
            // A page with fewer than 200 rows is the last one. With exactly 400 rows, pages 1 and
            // 2 are full and an empty page 3 ends the loop.
            if (rows.size() < 200) break;
        }
    }
    return t;
}
}  // namespace

// Qt Test calls init() before and cleanup() after each test function, and once for each data row.
// The helpers above the slots are not run as tests, because they are not declared as slots.
class TstHomeNews : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    ApiProbe as(const QString& phone) { return p->as(phone); }

    // A refusal is recorded as a failure here, yet the caller still gets an object. If it is
    // empty, the callers' toInteger(-1) turns the absent counts into -1 instead of a believable 0.
    QJsonObject figures(ApiProbe& api, const QString& org) {
        const auto r = api.get(kHome + org);
        if (r.code() != 200)
            QTest::qFail(qPrintable(QStringLiteral("figures refused: ") + r.msg()), __FILE__,
                         __LINE__);
        return r.data().toObject();
    }

    // The response code is not checked. Data that is not an object reads as an empty one, whose
    // counts are 0 and whose marks are false, so callers should compare with a known value.
    QJsonObject newsItem(ApiProbe& api, const QString& id) {
        return api.get(kNewsItem + id).data().toObject();
    }

    // Every item of one kind, page after page; each full page but the last.
    QJsonArray allNews(ApiProbe& api, const QJsonValue& type, int pageSize) {
        QJsonArray items;
        for (int page = 1;; ++page) {
            const auto r = api.postJson(kNewsPage, newsPage(page, pageSize, type));
            if (r.code() != 200 || !r.data().isArray()) {
                QTest::qFail("news page refused or not a list", __FILE__, __LINE__);
                // An empty list instead of the pages read so far, so that a broken page cannot
                // pass for a complete result.
                return {};
            }
            const QJsonArray content = r.data().toArray();
            for (const auto& v : content) items.append(v);
            // Stops on the first page that is not full. 27 items by seven come as 7, 7, 7 and 6; 7
            // items by seven need a second, empty page to show that the first was the last.
            if (content.size() < pageSize) break;
        }
        return items;
    }

    // A stored file the demo data attached to a case review of 10001.
    QString evidenceFileId() {
        // Read straight from the database, joining the annex to its review to find the
        // organisation. The ordering makes the choice follow the lowest review id. With no such
        // file the result is an empty string, which the caller must test for.
        return p->server()
            .database()
            .scalar(QStringLiteral("SELECT f.public_id FROM case_review_annexes a "
                                   "JOIN case_reviews r ON r.id = a.review_id "
                                   "JOIN files f ON f.id = a.file_id WHERE r.company_id = 10001 "
                                   "ORDER BY a.review_id LIMIT 1"))
            .toString();
    }

private slots:
    // A new platform for each row, with its own state and clock. A received case or a shift of 32
    // days in one test is gone before the next begins.
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    void cleanup() { p.reset(); }

    // ---- home figures ----------------------------------------------------------------------

    void figuresAgreeWithTheCaseLists_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("org");
        QTest::addColumn<qint64>("allowanceCents");  // this month's, as seeded
        // Expected allowances are in hundredths, so 128050 stands for 1280.50. They are fixed here
        // because fromLists does not split its sums by month.
        QTest::newRow("administrator sees the organisation") << kDemo << "周明远"
                                                             << "10001" << qint64(128050);
        QTest::newRow("member sees offered and own") << kMember << "王海涛"
                                                     << "10001" << qint64(35000);
        QTest::newRow("member of a second organisation") << kDemo << "周明远"
                                                         << "10002" << qint64(18000);
        QTest::newRow("organisation without cases") << kDemo << "周明远"
                                                    << "10004" << qint64(0);
        QTest::newRow("other organisation") << kStranger << "陈雨"
                                            << "10003" << qint64(0);
    }
    void figuresAgreeWithTheCaseLists() {
        QFETCH(QString, phone);
        QFETCH(QString, name);
        QFETCH(QString, org);
        QFETCH(qint64, allowanceCents);
        ApiProbe api = as(phone);
        const QJsonObject f = figures(api, org);
        const ListTotals t = fromLists(api, org, name);
        const qint64 accepted = t.byStatus[1] + t.byStatus[2] + t.byStatus[3];
        // The default of -1 makes a missing or non-integer count fail. Without it, the
        // organisation with no cases would accept an absent field as zero.
        QCOMPARE(f.value(u"mediation").toInteger(-1), t.byStatus[1]);
        QCOMPARE(f.value(u"complete").toInteger(-1), t.byStatus[2]);
        QCOMPARE(f.value(u"recycle").toInteger(-1), t.byStatus[3]);
        // Reclaimed cases still count as accepted. With 3 in status 1, 2 in status 2, 1 reclaimed
        // and 4 offered, mediationCaseNum would be 6 and totalCaseNum 10.
        QCOMPARE(f.value(u"mediationCaseNum").toInteger(-1), accepted);
        QCOMPARE(f.value(u"totalCaseNum").toInteger(-1), accepted + t.byStatus[0]);
        QCOMPARE(cents(f.value(u"mediationAmount")), t.delegated);
        QCOMPARE(cents(f.value(u"repaymentAmount")), t.paid);
        // Compared with the user's own share even for the administrator, although the two amounts
        // before it cover the rows of the whole list.
        QCOMPARE(cents(f.value(u"totalAllowance")), t.subsidiesOfMine);
        QCOMPARE(cents(f.value(u"allowance")), allowanceCents);
        // Nine is the number of fields checked above, so a field added to the answer fails here
        // until this test covers it too.
        QCOMPARE(f.keys().size(), 9);
        if (org == QLatin1String("10004")) {
            for (const auto& v : f) QCOMPARE(v.toDouble(), 0.0);
        } else {
            // The demo needs a ring and a rate that say something.
            QVERIFY(accepted > 0);
            QVERIFY(t.delegated > 0);
        }
    }

    // Receiving a case moves it from offered to accepted; a month later the allowance of the
    // month is gone and the accumulated one stays.
    void figuresFollowTheCasesAndTheMonth() {
        ApiProbe member = as(kMember);
        const QJsonObject before = figures(member, QStringLiteral("10001"));
        // One offered case is enough. Its id is needed to receive it, and its delegationAmount is
        // the exact rise expected in the dashboard's amount afterwards.
        const auto offered = member.postJson(
            kFind, {{"pageNumber", 1},
                    {"pageSize", 1},
                    {"searchExample", QJsonObject{{"lawyerCoId", "10001"}, {"status", "0"}}}});
        const QJsonObject kase =
            offered.data().toObject().value(u"content").toArray()[0].toObject();
        QCOMPARE(member
                     .postJson(kDesk + QStringLiteral("/receive"),
                               {{"id", kase.value(u"id")}, {"lawyerCoId", "10001"}})
                     .code(),
                 200);
        const QJsonObject after = figures(member, QStringLiteral("10001"));
        QCOMPARE(after.value(u"mediation").toInteger(), before.value(u"mediation").toInteger() + 1);
        QCOMPARE(after.value(u"mediationCaseNum").toInteger(),
                 before.value(u"mediationCaseNum").toInteger() + 1);
        // The total already included the case while it was on offer, so receiving it moves it
        // between groups and leaves the sum as it was.
        QCOMPARE(after.value(u"totalCaseNum").toInteger(),
                 before.value(u"totalCaseNum").toInteger());
        QCOMPARE(cents(after.value(u"mediationAmount")),
                 cents(before.value(u"mediationAmount")) + cents(kase.value(u"delegationAmount")));

        // 32 days are longer than any month, so the clock lands in a later month from whatever day
        // the test starts: 1 January becomes 2 February. The member's session must outlive the
        // jump, or the next request would be refused.
        p->server().clock().shift(32 * 24 * 3600);
        const QJsonObject later = figures(member, QStringLiteral("10001"));
        QCOMPARE(cents(later.value(u"allowance")), 0);
        QCOMPARE(later.value(u"totalAllowance"), after.value(u"totalAllowance"));
    }

    void figuresOnlyForMembers_data() {
        QTest::addColumn<QString>("phone");  // empty: no token
        QTest::addColumn<QString>("org");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("msg");
        // A foreign organisation and one that does not exist give the same message, so the answer
        // does not tell which ids are in use.
        QTest::newRow("not a member") << kStranger << "10001" << 200 << "无权访问该机构";
        QTest::newRow("no such organisation") << kDemo << "99999" << 200 << "无权访问该机构";
        QTest::newRow("not an id") << kDemo << "10001x" << 200 << "参数错误：companyId格式不正确";
        // Read as a number, 010001 would be 10001, an organisation this user belongs to. The
        // refusal shows that the text of the id is checked before its value is used.
        QTest::newRow("leading zero")
            << kDemo << "010001" << 200 << "参数错误：companyId格式不正确";
        QTest::newRow("not signed in") << QString() << "10001" << 401 << "登录已失效，请重新登录";
    }
    void figuresOnlyForMembers() {
        QFETCH(QString, phone);
        QFETCH(QString, org);
        QFETCH(int, status);
        QFETCH(QString, msg);
        const auto r = phone.isEmpty() ? p->api().get(kHome + org) : as(phone).get(kHome + org);
        // Two results are checked: the HTTP status, which stays 200 for a refusal to a signed-in
        // user, and the code inside the body, which must differ from 200 in each row.
        QCOMPARE(r.status, status);
        QVERIFY(r.code() != 200);
        QCOMPARE(r.msg(), msg);
        QVERIFY(r.data().isNull());
    }

    // ---- news ----------------------------------------------------------------------------

    void newsPages_data() {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("count");
        // 27 is the sum of the two kinds below, 7 announcements and 20 news items.
        QTest::newRow("recommended: every kind, by twenty") << QJsonValue() << 20 << 27;
        QTest::newRow("recommended by seven") << QJsonValue() << 7 << 27;
        QTest::newRow("announcements") << QJsonValue(QStringLiteral("1")) << 20 << 7;
        QTest::newRow("announcements, exact pages") << QJsonValue(QStringLiteral("1")) << 7 << 7;
        QTest::newRow("news only") << QJsonValue(QStringLiteral("0")) << 20 << 20;
    }
    void newsPages() {
        QFETCH(QJsonValue, type);
        QFETCH(int, pageSize);
        QFETCH(int, count);
        ApiProbe api = as(kStranger);
        const QJsonArray items = allNews(api, type, pageSize);
        QCOMPARE(items.size(), count);
        QSet<QString> ids;
        QSet<QString> kinds;
        // Sorts after a time text that begins with a year such as 2025, so the first item passes
        // the check. Comparing texts gives time order only while createTime runs from the year
        // down to the smallest unit.
        QString previous = QStringLiteral("9999");
        for (const auto& v : items) {
            const QJsonObject item = v.toObject();
            ids << item.value(u"id").toString();
            kinds << item.value(u"type").toString();
            const QString time = item.value(u"createTime").toString();
            // Equal times are allowed, as two items may share one.
            QVERIFY2(time <= previous, "newest first");
            previous = time;
            const QStringList keys = item.keys();
            // The key sets must be equal, so a surplus field fails just as a missing one does.
            QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
                     (QSet<QString>{"id", "type", "title", "content", "readeNum", "likes", "imgUrl",
                                    "isLike", "isRead", "createTime"}));
        }
        // Together with the size check above, this shows that no item was repeated on a second
        // page while another was left out.
        QCOMPARE(ids.size(), count);
        if (type.isString())
            QCOMPARE(kinds, QSet<QString>{type.toString()});
        else
            QCOMPARE(kinds, (QSet<QString>{"0", "1"}));
        // Past the last page: an empty list, not a refusal.
        const auto beyond = api.postJson(kNewsPage, newsPage(count / pageSize + 2, pageSize, type));
        // The page asked for lies past the end even when the division is exact: 27 items by twenty
        // end on page 2 and page 3 is asked for, while 7 by seven end on page 1 and again page 3
        // is asked for.
        QCOMPARE(beyond.code(), 200);
        QCOMPARE(beyond.data().toArray().size(), 0);
    }

    void newsRequestsAreChecked_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");  // empty: a GET
        QTest::addColumn<QString>("msg");
        QTest::newRow("unknown item") << kNewsItem + "999999" << QByteArray() << "资讯不存在";
        QTest::newRow("item id not a number")
            << kNewsItem + "6x" << QByteArray() << "参数错误：id格式不正确";
        QTest::newRow("read of an unknown item")
            << kNews + "/updateReadeNum/999999/true" << QByteArray() << "资讯不存在";
        QTest::newRow("read flag") << kNews + "/updateReadeNum/60001/yes" << QByteArray()
                                   << "参数错误：标记只能为true或false";
        QTest::newRow("like flag")
            << kNews + "/updateLikes/60001/1" << QByteArray() << "参数错误：标记只能为true或false";
        QTest::newRow("unknown kind")
            << kNewsPage
            << QByteArray(R"({"pageNumber":1,"pageSize":20,"searchExample":{"type":"2"}})")
            << "参数错误：type取值无效";
        QTest::newRow("page zero")
            << kNewsPage << QByteArray(R"({"pageNumber":0,"pageSize":20,"searchExample":{}})")
            << "参数错误：pageNumber从1开始";
    }
    void newsRequestsAreChecked() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, msg);
        ApiProbe api = as(kDemo);
        // The body decides the method, so a row for a POST route must carry a non-empty body.
        const auto r = body.isEmpty() ? api.get(path) : api.post(path, body);
        QVERIFY(r.code() != 200);
        QCOMPARE(r.msg(), msg);
        // The same bad request without a token gets 401, not the parameter message: the session is
        // checked before the input. The trailing underscore is there because the plain word is a
        // C++ keyword.
        const auto unsigned_ = body.isEmpty() ? p->api().get(path) : p->api().post(path, body);
        QCOMPARE(unsigned_.status, 401);
    }

    void readCountsOncePerUser() {
        ApiProbe a = as(kDemo);
        ApiProbe b = as(kMember);
        // Index 3 is merely an item this user has not read yet, which the check on isRead
        // confirms. The neighbour at index 4 serves below as the item that must stay unread.
        const QString id = allNews(a, QJsonValue(), 20)[3].toObject().value(u"id").toString();
        const QJsonObject before = newsItem(a, id);
        QCOMPARE(before.value(u"isRead").toBool(), false);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(a.get(kNews + "/updateReadeNum/" + id + "/true").code(), 200);
        // Sending false after a read does not take it back. If the count began at 10, it is 11
        // after these four calls and 12 once the second user has read the item.
        QCOMPARE(a.get(kNews + "/updateReadeNum/" + id + "/false").code(), 200);
        const QJsonObject once = newsItem(a, id);
        QCOMPARE(once.value(u"readeNum").toInteger(), before.value(u"readeNum").toInteger() + 1);
        QCOMPARE(once.value(u"isRead").toBool(), true);
        QCOMPARE(newsItem(b, id).value(u"isRead").toBool(), false);
        QCOMPARE(b.get(kNews + "/updateReadeNum/" + id + "/true").code(), 200);
        QCOMPARE(newsItem(b, id).value(u"readeNum").toInteger(),
                 before.value(u"readeNum").toInteger() + 2);
        // The list shows the same counts and the caller's own mark.
        for (const auto& v : allNews(b, QJsonValue(), 20))
            if (v.toObject().value(u"id").toString() == id)
                QCOMPARE(v.toObject().value(u"readeNum"), newsItem(b, id).value(u"readeNum"));
        // Another item is untouched.
        const QString other = allNews(a, QJsonValue(), 20)[4].toObject().value(u"id").toString();
        QCOMPARE(newsItem(a, other).value(u"isRead").toBool(), false);
    }

    void likesArePerUser() {
        ApiProbe a = as(kDemo);
        ApiProbe b = as(kStranger);
        const QString id = QStringLiteral("60005");
        const qint64 base = newsItem(a, id).value(u"likes").toInteger();
        // A failed QCOMPARE in here returns from the lambda alone. The step loop goes on and its
        // own comparisons follow.
        auto like = [&](ApiProbe& who, bool on) {
            QCOMPARE(who.get(kNews + "/updateLikes/" + id + (on ? "/true" : "/false")).code(), 200);
        };
        // One click and the full state expected after it: the shared count and the mark each of
        // the two users sees.
        struct Step {
            ApiProbe* who;
            bool on;
            qint64 likes;
            bool aLikes;
            bool bLikes;
        };
        // The count follows base, +1, +1, +2, +1, +1, base. The second like and the second
        // withdrawal by the same user change nothing, so the count is of people, not of clicks.
        const Step steps[] = {
            {&a, true, base + 1, true, false},  {&a, true, base + 1, true, false},
            {&b, true, base + 2, true, true},   {&a, false, base + 1, false, true},
            {&a, false, base + 1, false, true}, {&b, false, base, false, false},
        };
        for (const Step& s : steps) {
            like(*s.who, s.on);
            QCOMPARE(newsItem(a, id).value(u"likes").toInteger(), s.likes);
            QCOMPARE(newsItem(a, id).value(u"isLike").toBool(), s.aLikes);
            QCOMPARE(newsItem(b, id).value(u"isLike").toBool(), s.bLikes);
        }

        // A reset empties reads and likes before the people they name.
        like(a, true);
        QCOMPARE(a.get(kNews + "/updateReadeNum/" + id + "/true").code(), 200);
        // Taken after this user's own read, so it is one above the seeded number. That is why the
        // check after the reset expects reads - 1.
        const qint64 reads = newsItem(a, id).value(u"readeNum").toInteger();
        QCOMPARE(p->api().post(QStringLiteral("/test-control/reset")).code(), 200);
        // Must come between the reset and the next as(), because sessions opened before the reset
        // belong to the state it replaced.
        p->forgetSessions();
        ApiProbe again = as(kDemo);
        QCOMPARE(newsItem(again, id).value(u"likes").toInteger(), base);
        QCOMPARE(newsItem(again, id).value(u"readeNum").toInteger(), reads - 1);
        QCOMPARE(newsItem(again, id).value(u"isLike").toBool(), false);
    }

    // ---- pictures --------------------------------------------------------------------------

    // Every picture of every item, in bodies and covers, is served to any signed-in user;
    // evidence and uploads keep their own rules.
    void newsPicturesAreForEverySignedInUser() {
        ApiProbe stranger = as(kStranger);
        // Captures the 32 hex digits of the file id. The whitespace required before src keeps
        // attributes such as data-src from matching.
        static const QRegularExpression src(
            QStringLiteral("<img[^>]*\\ssrc=\"/file-service/file/preview/([0-9a-f]{32})\""));
        QSet<QString> pictures;
        int withTwo = 0;
        for (const auto& v : allNews(stranger, QJsonValue(), 20)) {
            const QJsonObject listed = v.toObject();
            const QJsonObject item = newsItem(stranger, listed.value(u"id").toString());
            int inBody = 0;
            // The loop header counts the matches while the body collects the ids. The set drops a
            // picture used twice, so the count per item has to be kept apart.
            for (auto it = src.globalMatch(item.value(u"content").toString()); it.hasNext();
                 ++inBody)
                pictures << it.next().captured(1);
            withTwo += inBody >= 2 ? 1 : 0;
            // Items without a cover have no text here and are skipped. Unlike the links in the
            // body, the cover is a bare file id that can be added to the preview path.
            if (listed.value(u"imgUrl").isString()) pictures << listed.value(u"imgUrl").toString();
        }
        QVERIFY(withTwo >= 1);
        // Without these two minimums the loop below could run over an empty set and pass without
        // testing a picture.
        QVERIFY(pictures.size() >= 4);
        for (const QString& id : pictures) {
            const auto r = stranger.get(kPreview + id);
            QCOMPARE(r.status, 200);
            QVERIFY(r.contentType.startsWith("image/"));
            // A PNG file begins with the byte 0x89 and the letters PNG, so this looks at the
            // content itself and not just at the declared type.
            QVERIFY(r.body.startsWith("\x89PNG"));
            QCOMPARE(p->api().get(kPreview + id).status, 401);
            QCOMPARE(stranger.get(QStringLiteral("/api/file-service/file/delete/") + id).msg(),
                     QStringLiteral("平台发布的文件不能删除"));
        }

        // Evidence of 10001 stays closed to a user outside it, open to its administrator.
        const QString evidence = evidenceFileId();
        // An empty id would turn the next two requests into calls of the bare preview path, which
        // say nothing about evidence.
        QVERIFY(!evidence.isEmpty());
        QCOMPARE(stranger.get(kPreview + evidence).status, 403);
        QCOMPARE(as(kDemo).get(kPreview + evidence).status, 200);
        // A fresh upload is its uploader's alone.
        const auto up =
            as(kMember).upload(QStringLiteral("/api/file-service/file/upload"),
                               QStringLiteral("凭证.png"), QByteArray("\x89PNG\r\n", 6));
        // The upload held six bytes, the start of a PNG signature. That is enough here, since
        // access is what gets tested and nothing decodes the picture.
        const QString mine = up.data().toObject().value(u"fileId").toString();
        QCOMPARE(as(kMember).get(kPreview + mine).status, 200);
        QCOMPARE(stranger.get(kPreview + mine).status, 403);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstHomeNews)
#include "tst_home_news.moc"
