/*
 * Exercises a running test server over HTTP and STOMP and compares its answers with exact
 * messages, codes and ids from the demo data. The tests share one TestPlatform and a cache of
 * signed-in sessions, both renewed by init() before each test or data row, so a row may change
 * requests freely. The usual path is applyAs() to create a join request, decision() to build the
 * address that changes it, then detail(), memberships() and noticeCount() to read back what moved
 * and what did not. Refusals are checked as closely as successes, since a rejected attempt must
 * leave status, membership and notices as they were.
 */
#include "api_probe.h"
#include "core/database.h"
#include "stomp_probe.h"
#include "test_platform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

// Organisation search, join requests and their review, and the address book, against the demo
// data: 周明远 (13800000001) is "0" of 10001 and "1" of 10002 and 10004; 李静 "-1" and 王海涛 "1"
// of 10001; 何婷 has request 30001 pending at 10001; 褚云 belongs nowhere and asked nothing;
// 陈雨 is in 10003 only; 孙立 is "-1" of 10002; 郑晓 is "-1" of 10006–10016.
namespace {
// Accounts are named by the part they play towards 10001, where most requests are made: kDemo and
// kSuper may decide there, kMember may not, and kOtherSuper has that right only in another
// organisation. Some tests compare the number itself with the mobile field of an answer, so these
// are expected data as well as sign-in names.
const QString kDemo = QStringLiteral("13800000001");
const QString kSuper = QStringLiteral("13800000002");
const QString kMember = QStringLiteral("13800000003");
const QString kApplicant = QStringLiteral("13800000005");
const QString kStranger = QStringLiteral("13800000006");
const QString kOtherSuper = QStringLiteral("13800000008");
const QString kZheng = QStringLiteral("13800000010");
const QString kLoner = QStringLiteral("13800000012");

// Constants in one source file are initialised from top to bottom, so kApp has to stand above
// kHistory, kDetail, kPending, kCount and kBook, which are built from it at start-up.
const QString kApp = QStringLiteral("/api/user-service/employeeAppI");
const QString kSearch = QStringLiteral("/api/user-service/companyI/searchInfoPageByCondition");
const QString kOpenSearch =
    QStringLiteral("/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin");
const QString kApply = QStringLiteral("/api/user-service/todoEmployeeAppI/saveApplyInfo");
const QString kApprove = QStringLiteral("/api/user-service/todoEmployeeAppI/todoApproveEmployee");
const QString kUpdateStatus = QStringLiteral("/api/user-service/todoemployeeI/updateStatus");
const QString kHistory = kApp + QStringLiteral("/searchSelfAllApplyEmployeeCompanyList");
const QString kCreations =
    QStringLiteral("/api/user-service/todoCompany/searchSelfAllCreateCompanyList");
// This path and the two below it end where the id begins, so callers append the id as it is,
// without any encoding. That suits digits and the malformed ids tried here.
const QString kDetail = kApp + QStringLiteral("/getById/");
const QString kPending = kApp + QStringLiteral("/getTodoEmpByComId?companyId=");
const QString kCount = kApp + QStringLiteral("/countNewEmployee?companyId=");
const QString kBook = kApp + QStringLiteral("/getAppEmployeeCompanyList");
const QString kOrgs = QStringLiteral("/api/user-service/companyI/getLoginUserFirmAndMediationOrg");
const QString kMessages = QStringLiteral("/api/msg-service/msgRecord/findPage");

// This answer serves two cases: an id that does not exist, and a request the caller has no right
// to see. Tests rely on both reading the same, so an outsider cannot tell from the message whether
// the request exists.
const QString kNoRequest = QStringLiteral("申请记录不存在");
const QString kOwnRequest = QStringLiteral("不能审核本人提交的申请");
const QString kDecided = QStringLiteral("该申请已审核，无法再次处理");
const QString kWithdrawn = QStringLiteral("该申请已取消");

// Pages are counted from 1. searchPagesThroughEveryMatch depends on the page size of 20 set here,
// so changing it means changing the sizes expected there.
QJsonObject searchPage(int number, const QString& keyword) {
    return {
        {"pageNumber", number},
        {"pageSize", 20},
        {"searchExample", QJsonObject{{"appName", "kestrelmed"}, {"companyCondition", keyword}}}};
}

// A body that is not a JSON object gives an empty string, so a malformed frame shows up as a
// failed comparison in the test.
QString commandOf(const StompFrame& f) {
    return QJsonDocument::fromJson(f.body).object().value(u"command").toString();
}

// Yields one entry per array element in the server's order, so comparing the result checks order
// and length together. A missing key or a value that is not a JSON string becomes an empty entry,
// which means ids sent as numbers would fail the comparison.
QStringList ids(const QJsonArray& list, const char* key) {
    QStringList out;
    for (const auto& v : list) out << v.toObject().value(QLatin1String(key)).toString();
    return out;
}

// Which route carries a decision, and how it names the status.
enum class Route { Approve, UpdateStatus };

// Approve with id 7 and status 1 gives kApprove followed by ?id=7&approveStatus=1, while
// UpdateStatus names the same value status. The status is sent even when empty, which the "no
// status" row needs. A null remark leaves the parameter out; an empty but non-null one would still
// send it.
QString decision(Route route, const QString& id, const QString& status,
                 const QString& remark = {}) {
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("id"), id);
    q.addQueryItem(
        route == Route::Approve ? QStringLiteral("approveStatus") : QStringLiteral("status"),
        status);
    if (!remark.isNull()) q.addQueryItem(QStringLiteral("approveRemark"), remark);
    // Full encoding turns Chinese text, spaces and tabs in a remark into percent escapes, so the
    // blank reason of spaces and a tab reaches the server as written.
    return (route == Route::Approve ? kApprove : kUpdateStatus) + QLatin1Char('?') +
           q.toString(QUrl::FullyEncoded);
}
}  // namespace

// Lets QTest hold a Route in a data column and QFETCH read it back. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Route)

class TstAddressBook : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;
    // Keyed by phone. The tokens were issued by the current platform, so init() empties the map
    // whenever it creates a new one.
    QHash<QString, TestPlatform::SignedIn> sessions;

    // Signs in on first use and reuses the token afterwards, so repeated calls for one phone
    // within a test share a session. The reference points into the hash, and signing in another
    // phone may move its entries; use it at once or copy what is needed, as the tests do with
    // userId.
    const TestPlatform::SignedIn& session(const QString& phone) {
        if (!sessions.contains(phone))
            sessions.insert(phone, p->signIn(phone, QStringLiteral("desk-") + phone));
        return sessions[phone];
    }
    ApiProbe as(const QString& phone) { return p->api(session(phone).token); }

    // Goes through open, CONNECT and subscribe in that order and gives null if a step fails,
    // leaving the calling test to verify the pointer. The identity carries the same desk- name
    // that session() used at sign-in. Calling it twice for one phone gives two connections on the
    // same token.
    std::unique_ptr<StompProbe> socketOf(const QString& phone) {
        const auto& who = session(phone);
        auto probe = std::make_unique<StompProbe>(p->socketUrl());
        if (!probe->open()) return nullptr;
        const auto connected =
            probe->connectAs(identityOf(who.userId, QStringLiteral("desk-") + phone), who.token);
        if (!connected || connected->command != "CONNECTED" || !probe->subscribe()) return nullptr;
        return probe;
    }

    // Applies as `phone` and answers the new request's id (from the applicant's history).
    QString applyAs(const QString& phone, const QString& companyId) {
        ApiProbe api = as(phone);
        const auto r = api.post(kApply + QStringLiteral("?companyId=") + companyId);
        if (r.code() != 200) {
            // QFAIL would return without a value, which does not fit a function that returns a
            // QString. Calling qFail directly records the failure, and the empty id then tells the
            // caller that nothing was created.
            QTest::qFail(qPrintable(QStringLiteral("apply refused: ") + r.msg()), __FILE__,
                         __LINE__);
            return {};
        }
        // The history lists the newest request first, as historyIsOwnNewestFirst checks, so entry
        // 0 is the one just posted.
        const auto mine = api.postJson(kHistory, {{"appName", "kestrelmed"}}).data().toArray();
        return mine.isEmpty() ? QString() : mine[0].toObject().value(u"joinId").toString();
    }

    // What comes back depends on who asks. A refused caller gets no detail object, and the fields
    // then read as empty strings, so a comparison with a status such as "0" also proves that this
    // phone may see the request.
    QJsonObject detail(const QString& phone, const QString& id) {
        return as(phone).get(kDetail + id).data().toObject();
    }

    // Counts rows in the database instead of asking the API, so a doubled membership shows as 2
    // even if a list would present the organisation once.
    qint64 memberships(qint64 companyId, const QString& userId) {
        return p->server()
            .database()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM memberships WHERE company_id = ? AND "
                                   "user_id = ?"),
                    {companyId, userId.toLongLong()})
            .toLongLong();
    }

    QStringList myOrganisations(const QString& phone) {
        return ids(as(phone).get(kOrgs).data().toArray(), "id");
    }

    // The newest notice of `phone`, with its content decoded.
    QJsonObject newestNotice(const QString& phone) {
        const auto page = as(phone).postJson(kMessages, {{"pageNumber", 1}, {"pageSize", 1}});
        // The content arrives as a string that itself holds JSON; it is parsed and put back under
        // the same key so tests can walk into it. With no notices at all, at(0) is undefined and
        // the result holds only an empty content object.
        QJsonObject n = page.data().toObject().value(u"content").toArray().at(0).toObject();
        n.insert(u"content",
                 QJsonDocument::fromJson(n.value(u"content").toString().toUtf8()).object());
        return n;
    }

    // A page of one is enough because only the total is read. Tests take it before and after an
    // action and compare the two, so they do not depend on how many notices the demo data starts
    // with.
    qint64 noticeCount(const QString& phone) {
        return as(phone)
            .postJson(kMessages, {{"pageNumber", 1}, {"pageSize", 1}})
            .data()
            .toObject()
            .value(u"totalElements")
            .toInteger();
    }

private slots:
    // QTest runs this before every data row as well as every plain test, so an approval made in
    // one row is gone in the next. A failed check here makes QTest skip the test function.
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
        sessions.clear();
    }
    void cleanup() { p.reset(); }

    // ---- search ----------------------------------------------------------------------------

    void searchPagesThroughEveryMatch_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("without a token") << false;
    }
    void searchPagesThroughEveryMatch() {
        QFETCH(bool, signedIn);
        // Both rows run the same checks on different routes; the second uses a probe without a
        // token, so the open route must answer with the same fields and paging as the signed-in
        // one.
        ApiProbe api = signedIn ? as(kLoner) : p->api();
        const QString path = signedIn ? kSearch : kOpenSearch;
        const QString word = QStringLiteral("调解");
        const auto first = api.postJson(path, searchPage(1, word));
        QCOMPARE(first.code(), 200);
        const qint64 total = first.data().toObject().value(u"totalElements").toInteger();
        // Page two is expected to hold everything that is left, so the total must lie between 21
        // and 40. A total of 23, for example, gives 20 items and then 3.
        QVERIFY2(total > 20, "the demo needs a second page");
        QJsonArray all = first.data().toObject().value(u"content").toArray();
        QCOMPARE(all.size(), 20);
        const auto second = api.postJson(path, searchPage(2, word));
        const QJsonArray rest = second.data().toObject().value(u"content").toArray();
        QCOMPARE(rest.size(), total - 20);
        for (const auto& v : rest) all.append(v);
        const QStringList allIds = ids(all, "id");
        // The set drops repeats, so its size equals the total only if no organisation appears on
        // both pages and none is lost between them.
        QCOMPARE(QSet<QString>(allIds.begin(), allIds.end()).size(), total);
        for (const auto& v : all) {
            // QJsonObject returns its keys in sorted order, so the expected list below has to be
            // alphabetical whatever order the server writes them in. Since the whole list is
            // compared, a newly added field fails the test until it is allowed here.
            const QJsonObject item = v.toObject();
            QVERIFY(item.value(u"companyName").toString().contains(word));
            // Before sign-in only what the list shows: no people, phones or codes.
            QCOMPARE(item.keys(), (QStringList{"businessType", "companyName", "id"}));
        }
    }

    void searchMatchesNamesAndIds_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("full name") << "岚川明正律师事务所" << QStringList{"10004"};
        QTest::newRow("short name") << "江北调委会" << QStringList{"10001"};
        QTest::newRow("whole id") << "10002" << QStringList{"10002"};
        // 1000 is the beginning of 10001, 10002 and others, yet it must find nothing: an id
        // matches whole, while a name may match in part.
        QTest::newRow("part of an id names nothing") << "1000" << QStringList{};
        // In an SQL LIKE pattern a bare % matches every name and _ matches any single character,
        // so a keyword passed on without escaping would list organisations in this row and the
        // next instead of none.
        QTest::newRow("percent is a plain character") << "%" << QStringList{};
        QTest::newRow("underscore is a plain character") << "_" << QStringList{};
    }
    void searchMatchesNamesAndIds() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, expected);
        const auto r = p->api().postJson(kOpenSearch, searchPage(1, keyword));
        QCOMPARE(r.code(), 200);
        QCOMPARE(ids(r.data().toObject().value(u"content").toArray(), "id"), expected);
    }

    // ---- join and review -------------------------------------------------------------------

    // Asked, listed for the administrators, refused to those who may not decide, approved once.
    void joinReviewAndMembership_data() {
        QTest::addColumn<Route>("route");
        QTest::newRow("review route") << Route::Approve;
        QTest::newRow("status route") << Route::UpdateStatus;
    }
    void joinReviewAndMembership() {
        QFETCH(Route, route);
        const QString loner = session(kLoner).userId;
        const QString id = applyAs(kLoner, QStringLiteral("10001"));
        QVERIFY(!id.isEmpty());
        // A second application while the first is still pending is turned down, which is why the
        // pending list below holds exactly one entry for this applicant.
        QCOMPARE(as(kLoner).post(kApply + QStringLiteral("?companyId=10001")).msg(),
                 QStringLiteral("您已申请加入该机构，请等待审核"));

        const auto pending = as(kDemo).post(kPending + QStringLiteral("10001")).data().toArray();
        QCOMPARE(ids(pending, "id"), (QStringList{"30001", id}));  // oldest first
        const QJsonObject row = pending[1].toObject();
        QCOMPARE(row.value(u"employeeId").toString(), loner);
        QCOMPARE(row.value(u"employeeName").toString(), QStringLiteral("褚云"));
        QCOMPARE(row.value(u"mobile").toString(), kLoner);
        QCOMPARE(as(kDemo).post(kCount + QStringLiteral("10001")).data().toInt(), 2);

        // An outsider, a plain member and an administrator of another organisation all get the
        // answer for a missing request. The attempts come before the real approval, while the
        // request could still be decided, so the refusal is due to the caller and not to the
        // status.
        for (const QString& who : {kStranger, kMember, kOtherSuper})
            QCOMPARE(as(who).post(decision(route, id, QStringLiteral("1"))).msg(), kNoRequest);
        // The applicant can see the request, so here the server gives the real reason instead of
        // denying that it exists.
        QCOMPARE(as(kLoner).post(decision(route, id, QStringLiteral("1"))).msg(), kOwnRequest);
        QCOMPARE(memberships(10001, loner), 0);
        QCOMPARE(detail(kLoner, id).value(u"approveStatus").toString(), QStringLiteral("0"));

        // One administrator approves and the other tries again further down, which shows that a
        // decision binds everyone and not just the person who made it.
        QCOMPARE(as(kSuper).post(decision(route, id, QStringLiteral("1"))).code(), 200);
        QCOMPARE(memberships(10001, loner), 1);
        QCOMPARE(myOrganisations(kLoner), QStringList{"10001"});
        const QJsonObject after = detail(kLoner, id);
        QCOMPARE(after.value(u"approveStatus").toString(), QStringLiteral("1"));
        QVERIFY(!after.value(u"approvalTime").toString().isEmpty());
        // A missing key reads as undefined, for which isNull() is false. The field must therefore
        // be present and hold JSON null when an approval carried no remark.
        QVERIFY(after.value(u"approveRemark").isNull());
        QCOMPARE(ids(as(kDemo).post(kPending + QStringLiteral("10001")).data().toArray(), "id"),
                 QStringList{"30001"});

        // The second approval of the same request changes nothing.
        QCOMPARE(as(kDemo).post(decision(route, id, QStringLiteral("1"))).msg(), kDecided);
        QCOMPARE(memberships(10001, loner), 1);
        QCOMPARE(as(kLoner).post(kApply + QStringLiteral("?companyId=10001")).msg(),
                 QStringLiteral("您已是该机构成员"));
    }

    // Two administrators approve at the same moment: one wins, one membership, one notice.
    void simultaneousApprovalsMakeOneMembership() {
        const QString loner = session(kLoner).userId;
        const QString id = applyAs(kLoner, QStringLiteral("10001"));
        const qint64 noticesBefore = noticeCount(kLoner);
        // post() returns at once with an open reply, so the second decision can be sent without
        // waiting for the first one's answer. The token and content type are set by hand here
        // because the requests do not go through ApiProbe.
        QNetworkAccessManager nam;
        QList<QNetworkReply*> replies;
        const std::pair<QString, Route> deciders[] = {{kDemo, Route::Approve},
                                                      {kSuper, Route::UpdateStatus}};
        for (const auto& [who, route] : deciders) {
            QNetworkRequest req(QUrl(p->origin() + decision(route, id, QStringLiteral("1"))));
            req.setRawHeader("Authorization", session(who).token.toUtf8());
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            replies << nam.post(req, QByteArray());
        }
        QTRY_VERIFY_WITH_TIMEOUT(replies[0]->isFinished() && replies[1]->isFinished(),
                                 scaledMs(10000));
        QList<int> codes;
        for (auto* reply : replies) {
            codes << QJsonDocument::fromJson(reply->readAll()).object().value(u"code").toInt();
            reply->deleteLater();
        }
        // Either administrator may win, so the codes are sorted before comparing; the test only
        // asks for one success and one refusal.
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes, (QList<int>{200, 500}));
        QCOMPARE(memberships(10001, loner), 1);
        // Exactly one more notice than before: the losing approval must not tell the applicant a
        // second time.
        QCOMPARE(noticeCount(kLoner), noticesBefore + 1);
    }

    // Every way a status may not change, from each starting state; nothing moves.
    void transitionsOnlyByTheirActors_data() {
        QTest::addColumn<QString>("start");  // the request's status before the attempt
        QTest::addColumn<QString>("actor");
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("id");  // empty: the request made here
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("msg");
        const auto A = Route::Approve;
        const auto U = Route::UpdateStatus;
        // A null string with two uses in the rows below: as an id it means the request this test
        // creates, and as a remark it makes decision() leave the parameter out.
        const QString none;
        QTest::newRow("applicant refuses own") << "0" << kLoner << A << none << "2"
                                               << "不要" << kOwnRequest;
        QTest::newRow("applicant approves own by status")
            << "0" << kLoner << U << none << "1" << none << kOwnRequest;
        // Withdrawing belongs to the applicant alone, even against an administrator. The
        // administrator may see the request and is told that rule, while the plain member in the
        // next row is told there is no such request.
        QTest::newRow("administrator withdraws")
            << "0" << kDemo << U << none << "8" << none << QStringLiteral("只能取消本人提交的申请");
        QTest::newRow("member withdraws")
            << "0" << kMember << U << none << "8" << none << kNoRequest;
        QTest::newRow("administrator elsewhere refuses") << "0" << kOtherSuper << A << none << "2"
                                                         << "不合适" << kNoRequest;
        QTest::newRow("refusal without reason")
            << "0" << kDemo << A << none << "2" << none << QStringLiteral("请填写拒绝理由");
        QTest::newRow("refusal with a blank reason") << "0" << kSuper << U << none << "2"
                                                     << " \t " << QStringLiteral("请填写拒绝理由");
        // 201 characters is one more than the allowed 200, so this row pins the upper edge of the
        // limit.
        QTest::newRow("refusal reason too long")
            << "0" << kDemo << A << none << "2" << QString(201, u'理')
            << QStringLiteral("拒绝理由不能超过200个字符");
        QTest::newRow("back to pending") << "0" << kDemo << A << none << "0" << none
                                         << QStringLiteral("参数错误：审核状态取值无效");
        QTest::newRow("cancelled is not a decision")
            << "0" << kDemo << U << none << "3" << none
            << QStringLiteral("参数错误：审核状态取值无效");
        QTest::newRow("no status") << "0" << kDemo << A << none << "" << none
                                   << QStringLiteral("参数错误：审核状态取值无效");
        QTest::newRow("withdraw after approval")
            << "1" << kLoner << U << none << "8" << none << kDecided;
        QTest::newRow("refuse after approval") << "1" << kDemo << A << none << "2"
                                               << "晚了" << kDecided;
        QTest::newRow("approve after refusal")
            << "2" << kSuper << A << none << "1" << none << kDecided;
        QTest::newRow("withdraw after refusal")
            << "2" << kLoner << U << none << "8" << none << kDecided;
        QTest::newRow("approve after withdrawal")
            << "8" << kDemo << A << none << "1" << none << kWithdrawn;
        QTest::newRow("withdraw twice") << "8" << kLoner << U << none << "8" << none << kWithdrawn;
        QTest::newRow("unknown request") << "0" << kDemo << A << "99999999"
                                         << "1" << none << kNoRequest;
        // Read as a number, 030001 would be 30001, a real pending request that this administrator
        // may approve. It has to be refused for its form, and the last check of the test confirms
        // that 30001 is still pending.
        QTest::newRow("id with a leading zero")
            << "0" << kDemo << A << "030001"
            << "1" << none << QStringLiteral("参数错误：id格式不正确");
        QTest::newRow("id that is no number")
            << "0" << kDemo << U << "abc"
            << "1" << none << QStringLiteral("参数错误：id格式不正确");
    }
    void transitionsOnlyByTheirActors() {
        QFETCH(QString, start);
        QFETCH(QString, actor);
        QFETCH(Route, route);
        QFETCH(QString, id);
        QFETCH(QString, status);
        QFETCH(QString, remark);
        QFETCH(QString, msg);
        const QString loner = session(kLoner).userId;
        const QString mine = applyAs(kLoner, QStringLiteral("10001"));
        // The starting status is reached through real decisions: 8 by the applicant on the status
        // route, 1 or 2 by an administrator on the review route. The remark is there because a
        // refusal needs one; it goes along with an approval too. For 0 there is nothing to do.
        if (start == QLatin1String("8"))
            QCOMPARE(as(kLoner).post(decision(Route::UpdateStatus, mine, start)).code(), 200);
        else if (start != QLatin1String("0"))
            QCOMPARE(as(kSuper).post(decision(Route::Approve, mine, start, "名额已满")).code(),
                     200);
        // Counted after the setup, because reaching the start may already have changed both. From
        // status 1 the applicant is a member with one row, and that 1 must still be there after
        // the refused attempt.
        const qint64 members = memberships(10001, loner);
        const qint64 notices = noticeCount(kLoner);

        const auto r = as(actor).post(decision(route, id.isEmpty() ? mine : id, status, remark));
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
        // The request made here is checked even in rows that aim at another id, so an attempt that
        // lands on the wrong request is noticed as well.
        QCOMPARE(detail(kLoner, mine).value(u"approveStatus").toString(), start);
        QCOMPARE(memberships(10001, loner), members);
        QCOMPARE(noticeCount(kLoner), notices);
        QCOMPARE(detail(kDemo, QStringLiteral("30001")).value(u"approveStatus").toString(),
                 QStringLiteral("0"));
    }

    void withdrawalAndRefusalAreKeptAndAllowAnotherRequest_data() {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("remark");
        // Names the time field that the change must fill: a withdrawal is stamped under
        // cancelTime, a refusal under approvalTime.
        QTest::addColumn<QString>("timeKey");
        QTest::newRow("withdrawn by the applicant") << kLoner << "8" << QString() << "cancelTime";
        QTest::newRow("refused with a reason") << kSuper << "2"
                                               << "请先完成实名认证"
                                               << "approvalTime";
    }
    void withdrawalAndRefusalAreKeptAndAllowAnotherRequest() {
        QFETCH(QString, actor);
        QFETCH(QString, status);
        QFETCH(QString, remark);
        QFETCH(QString, timeKey);
        const QString id = applyAs(kLoner, QStringLiteral("10001"));
        QCOMPARE(as(actor).post(decision(Route::UpdateStatus, id, status, remark)).code(), 200);
        const QJsonObject d = detail(kLoner, id);
        QCOMPARE(d.value(u"approveStatus").toString(), status);
        // For a withdrawal the expected remark is a null QString, which compares equal to the
        // empty string that toString() gives for a JSON null or a missing field.
        QCOMPARE(d.value(u"approveRemark").toString(), remark);
        QVERIFY(!d.value(timeKey).toString().isEmpty());
        QVERIFY(myOrganisations(kLoner).isEmpty());
        QVERIFY(!ids(as(kDemo).post(kPending + QStringLiteral("10001")).data().toArray(), "id")
                     .contains(id));
        // A closed request no longer blocks the applicant. The different id shows that applying
        // again creates a new request and does not reopen the old one.
        const QString again = applyAs(kLoner, QStringLiteral("10001"));
        QVERIFY(!again.isEmpty() && again != id);
    }

    void joiningRefusesBadOrganisations_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("msg");
        QTest::newRow("missing") << ""
                                 << "参数错误：缺少companyId";
        // The third character is the letter o, so the id has the right length but is not a number.
        QTest::newRow("malformed") << "?companyId=10o01"
                                   << "参数错误：companyId格式不正确";
        // %2B decodes to a plus sign. Many number parsers accept +10001 as 10001, so this row
        // checks that the id must consist of digits alone.
        QTest::newRow("signed") << "?companyId=%2B10001"
                                << "参数错误：companyId格式不正确";
        QTest::newRow("unknown") << "?companyId=99999"
                                 << "机构不存在";
        // This caller belongs to 10003, so the organisation itself is valid and only the existing
        // membership stands in the way.
        QTest::newRow("already a member") << "?companyId=10003"
                                          << "您已是该机构成员";
    }
    void joiningRefusesBadOrganisations() {
        QFETCH(QString, query);
        QFETCH(QString, msg);
        const auto r = as(kStranger).post(kApply + query);
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
    }

    // ---- what each one sees ----------------------------------------------------------------

    void historyIsOwnNewestFirst_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("joinIds");
        QTest::addColumn<QStringList>("statuses");
        // The ids do not fall steadily, 30006 stands before 30008, so a list merely sorted by id
        // would fail this row. The four requests also cover each status used in these tests:
        // pending, withdrawn, refused and approved.
        QTest::newRow("demo mediator") << kDemo << QStringList{"30006", "30008", "30007", "30005"}
                                       << QStringList{"0", "8", "2", "1"};
        QTest::newRow("pending applicant")
            << kApplicant << QStringList{"30001"} << QStringList{"0"};
        QTest::newRow("nobody") << kLoner << QStringList{} << QStringList{};
    }
    void historyIsOwnNewestFirst() {
        QFETCH(QString, phone);
        QFETCH(QStringList, joinIds);
        QFETCH(QStringList, statuses);
        ApiProbe api = as(phone);
        const auto r = api.postJson(kHistory, {{"appName", "kestrelmed"}});
        QCOMPARE(r.code(), 200);
        const QJsonArray list = r.data().toArray();
        QCOMPARE(ids(list, "joinId"), joinIds);
        QCOMPARE(ids(list, "approveStatus"), statuses);
        for (const auto& v : list) {
            QVERIFY(!v.toObject().value(u"companyName").toString().isEmpty());
            // The rows must not carry createId at all; a null value under that key would fail too.
            QVERIFY(!v.toObject().contains(u"createId"));
        }
        QCOMPARE(api.postJson(kCreations, {{"appName", "kestrelmed"}}).data().toArray().size(), 0);

        // A new request comes first; nobody else's appears.
        const QString newest = applyAs(phone, QStringLiteral("10003"));
        // This application is made after the caller's own, so in a list not limited to the caller
        // it would come out on top and break the comparison below.
        applyAs(kMember, QStringLiteral("10003"));
        const QJsonArray later =
            api.postJson(kHistory, {{"appName", "kestrelmed"}}).data().toArray();
        QCOMPARE(ids(later, "joinId"), QStringList{newest} + joinIds);
    }

    void requestDetailForApplicantAndAdministrators_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("sees");
        QTest::newRow("applicant") << kApplicant << true;
        QTest::newRow("administrator") << kDemo << true;
        QTest::newRow("super administrator") << kSuper << true;
        QTest::newRow("plain member") << kMember << false;
        QTest::newRow("administrator elsewhere") << kOtherSuper << false;
        QTest::newRow("outsider") << kLoner << false;
    }
    void requestDetailForApplicantAndAdministrators() {
        QFETCH(QString, phone);
        QFETCH(bool, sees);
        const auto r = as(phone).get(kDetail + QStringLiteral("30001"));
        // The refusal is the same as for an id that does not exist, and no part of the request is
        // looked at after it.
        if (!sees) {
            QCOMPARE(r.code(), 500);
            QCOMPARE(r.msg(), kNoRequest);
            return;
        }
        QCOMPARE(r.code(), 200);
        const QJsonObject d = r.data().toObject();
        QCOMPARE(d.value(u"companyId").toString(), QStringLiteral("10001"));
        QCOMPARE(d.value(u"employeeName").toString(), QStringLiteral("何婷"));
        QCOMPARE(d.value(u"createTime").toString(), QStringLiteral("2024-06-11 16:20:00"));
        QCOMPARE(d.value(u"approveStatus").toString(), QStringLiteral("0"));
        QVERIFY(d.value(u"approvalTime").isNull());
        QVERIFY(d.value(u"cancelTime").isNull());
    }

    // The applicant reads his own closed requests here. The times are compared in full, so they
    // pin the text format as well as the demo values.
    void seededDecisionsCarryTheirTimesAndReasons() {
        const QJsonObject refused = detail(kDemo, QStringLiteral("30007"));
        QCOMPARE(refused.value(u"approveStatus").toString(), QStringLiteral("2"));
        QCOMPARE(refused.value(u"approveRemark").toString(),
                 QStringLiteral("本机构暂不接收新成员"));
        QCOMPARE(refused.value(u"approvalTime").toString(), QStringLiteral("2024-04-03 11:00:00"));
        const QJsonObject withdrawn = detail(kDemo, QStringLiteral("30008"));
        QCOMPARE(withdrawn.value(u"approveStatus").toString(), QStringLiteral("8"));
        QCOMPARE(withdrawn.value(u"cancelTime").toString(), QStringLiteral("2024-05-13 09:00:00"));
        // His own request to 10006 reaches 郑晓, who administers it.
        QCOMPARE(ids(as(kZheng).post(kPending + QStringLiteral("10006")).data().toArray(),
                     "employeeName"),
                 QStringList{"周明远"});
    }

    void pendingRequestsOnlyForAdministrators_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("companyId");
        QTest::addColumn<QString>("msg");  // empty: answered
        // A value of -1 means the count is refused too. The plain member's 0 is different: the
        // list is refused, but the count still answers with success and zero, although one request
        // is pending.
        QTest::addColumn<int>("count");
        QTest::newRow("administrator") << kDemo << "10001" << QString() << 1;
        QTest::newRow("super administrator") << kSuper << "10001" << QString() << 1;
        QTest::newRow("plain member")
            << kMember << "10001" << QStringLiteral("仅机构管理员可以处理加入申请") << 0;
        QTest::newRow("outsider") << kStranger << "10001" << QStringLiteral("无权访问该机构") << -1;
        // A parser for floating-point numbers would read 1e4 as 10000, so this row makes sure such
        // a form is rejected before any organisation is looked up.
        QTest::newRow("malformed id")
            << kDemo << "1e4" << QStringLiteral("参数错误：companyId格式不正确") << -1;
    }
    void pendingRequestsOnlyForAdministrators() {
        QFETCH(QString, phone);
        QFETCH(QString, companyId);
        QFETCH(QString, msg);
        QFETCH(int, count);
        ApiProbe api = as(phone);
        const auto list = api.post(kPending + companyId);
        if (msg.isEmpty()) {
            QCOMPARE(list.code(), 200);
            QCOMPARE(ids(list.data().toArray(), "employeeName"), QStringList{"何婷"});
        } else {
            QCOMPARE(list.msg(), msg);
        }
        const auto n = api.post(kCount + companyId);
        if (count >= 0) {
            QCOMPARE(n.code(), 200);
            QCOMPARE(n.data().toInt(), count);
        } else {
            QCOMPARE(n.code(), 500);
        }
    }

    // The caller's organisations with their members, administrators first; a keyword keeps the
    // members it names and the organisations that have them.
    void addressBookListsOwnOrganisations_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("expected");  // "companyId:role:members in order"
        QTest::newRow("demo mediator")
            << kDemo << QString()
            << QStringList{"10001:0:李静,周明远,王海涛,赵雪", "10002:1:孙立,周明远,李静",
                           "10004:1:钱正言,周明远"};
        QTest::newRow("by name") << kDemo << "王海" << QStringList{"10001:0:王海涛"};
        // The role in the middle is the caller's own and not that of the member found. In 10001
        // the match holds -1 while the caller holds 0, and the entry says 0.
        QTest::newRow("name in two organisations")
            << kDemo << "李静" << QStringList{"10001:0:李静", "10002:1:李静"};
        QTest::newRow("by phone") << kDemo << "13800000009" << QStringList{"10004:1:钱正言"};
        QTest::newRow("nobody of his") << kDemo << "吴波" << QStringList{};
        QTest::newRow("percent is plain") << kDemo << "%" << QStringList{};
        QTest::newRow("other organisation")
            << kStranger << QString() << QStringList{"10003:-1:陈雨,吴波"};
        QTest::newRow("no organisation") << kLoner << QString() << QStringList{};
    }
    void addressBookListsOwnOrganisations() {
        QFETCH(QString, phone);
        QFETCH(QString, keyword);
        QFETCH(QStringList, expected);
        QJsonObject body{{"appName", "kestrelmed"}};
        // A row without a keyword sends searchName as JSON null and expects the complete book, so
        // null has to mean no filter.
        body.insert(u"searchName", keyword.isNull() ? QJsonValue() : QJsonValue(keyword));
        const auto r = as(phone).postJson(kBook, body);
        QCOMPARE(r.code(), 200);
        QStringList got;
        QSet<QString> ecIds;
        for (const auto& v : r.data().toArray()) {
            const QJsonObject item = v.toObject();
            const QJsonArray emps = item.value(u"empList").toArray();
            got << item.value(u"companyId").toString() + QLatin1Char(':') +
                       item.value(u"role").toString() + QLatin1Char(':') +
                       ids(emps, "employeeName").join(QLatin1Char(','));
            QCOMPARE(item.value(u"company").toObject().value(u"id").toString(),
                     item.value(u"companyId").toString());
            // Roles run from -1 for the super administrator over 0 to 1 for a plain member, so
            // administrators come first exactly when the numbers never fall. Starting at -1 lets
            // any of these roles open the list.
            int lastRole = -1;
            for (const auto& e : emps) {
                const QJsonObject emp = e.toObject();
                QVERIFY(emp.value(u"role").toString().toInt() >= lastRole);
                lastRole = emp.value(u"role").toString().toInt();
                QVERIFY(!emp.value(u"ecId").toString().isEmpty());
                // Collected across all organisations, so a person who is in two of them must show
                // up with two different ids.
                ecIds.insert(emp.value(u"ecId").toString());
                QVERIFY(!emp.contains(u"idCard") && !emp.contains(u"accessToken"));
            }
        }
        QCOMPARE(got, expected);
        int listed = 0;
        // section() from index 2 keeps what follows the second colon, so "10001:0:A,B" leaves
        // "A,B" and counts 2. The full book of the first row gives 4 + 3 + 2 = 9 entries for six
        // people and must therefore yield nine distinct ids.
        for (const QString& g : got) listed += g.section(QLatin1Char(':'), 2).split(u',').size();
        QCOMPARE(ecIds.size(), listed);  // one membership, one id
    }

    // The caller administers the first organisation, where one request is pending, but is a plain
    // member of the second and must see 0 there. His own entry is at index 1 of the first member
    // list because the super administrator is sorted ahead of him.
    void addressBookCountsPendingForAdministratorsOnly() {
        const QJsonArray book =
            as(kDemo).postJson(kBook, {{"appName", "kestrelmed"}}).data().toArray();
        QCOMPARE(book[0].toObject().value(u"totalNewEmployee").toInt(), 1);
        QCOMPARE(book[1].toObject().value(u"totalNewEmployee").toInt(), 0);
        const QJsonObject me = book[0].toObject().value(u"empList").toArray()[1].toObject();
        QCOMPARE(me.value(u"mobile").toString(), kDemo);
        QCOMPARE(me.value(u"isQualificationCertification").toString(), QStringLiteral("1"));
        QCOMPARE(me.value(u"isRealNameAuthentication").toString(), QStringLiteral("1"));
        QCOMPARE(me.value(u"orderReceivingStatus").toString(), QStringLiteral("1"));
    }

    // ---- notices ---------------------------------------------------------------------------

    // A request reaches the organisation's administrators (notice and frame), not its members;
    // the decision reaches the applicant on every connection.
    void noticesReachTheRightPeople_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("result");
        QTest::newRow("approved") << "1"
                                  << "审核通过";
        QTest::newRow("refused") << "2"
                                 << "审核不通过";
    }
    void noticesReachTheRightPeople() {
        QFETCH(QString, status);
        QFETCH(QString, result);
        // The sockets are opened before anything is sent, so the frames can arrive live. The
        // applicant gets two connections to show that a decision reaches both and not just one of
        // them.
        auto adminSocket = socketOf(kDemo);
        auto superSocket = socketOf(kSuper);
        auto memberSocket = socketOf(kMember);
        auto applicantA = socketOf(kLoner);
        auto applicantB = socketOf(kLoner);
        QVERIFY(adminSocket && superSocket && memberSocket && applicantA && applicantB);
        const qint64 memberNotices = noticeCount(kMember);

        const QString id = applyAs(kLoner, QStringLiteral("10001"));
        for (auto* s : {adminSocket.get(), superSocket.get()}) {
            const auto frame = s->next();
            QVERIFY(frame);
            QCOMPARE(commandOf(*frame), QStringLiteral("1020101"));
        }
        // Besides the live frame, each administrator must find the request stored as the newest
        // notice, so someone who was not connected could still read it later.
        for (const QString& admin : {kDemo, kSuper}) {
            const QJsonObject n = newestNotice(admin);
            QCOMPARE(n.value(u"command").toString(), QStringLiteral("1020101"));
            const QJsonObject content = n.value(u"content").toObject();
            QCOMPARE(content.value(u"申请人").toString(), QStringLiteral("褚云"));
            QCOMPARE(content.value(u"extras").toObject().value(u"companyId").toString(),
                     QStringLiteral("10001"));
        }
        // That nothing arrives can only be shown by waiting, so each such check costs its full
        // timeout. It comes after the administrators' frames were received, when the request has
        // clearly been sent out.
        QVERIFY(!memberSocket->next(scaledMs(300)));
        QCOMPARE(noticeCount(kMember), memberNotices);
        // The applicant hears nothing about the application itself. This also means that the next
        // frame on this socket has to come from the decision below.
        QVERIFY(!applicantA->next(scaledMs(300)));

        // Both rows send the remark: the refusal would be turned down without it, and the approval
        // accepts it.
        QCOMPARE(as(kDemo).post(decision(Route::Approve, id, status, "不符合条件")).code(), 200);
        for (auto* s : {applicantA.get(), applicantB.get()}) {
            const auto frame = s->next();
            QVERIFY(frame);
            QCOMPARE(commandOf(*frame), QStringLiteral("1020202"));
        }
        const QJsonObject n = newestNotice(kLoner);
        QCOMPARE(n.value(u"command").toString(), QStringLiteral("1020202"));
        QCOMPARE(n.value(u"content").toObject().value(u"审核结果").toString(), result);
        QCOMPARE(n.value(u"content")
                     .toObject()
                     .value(u"extras")
                     .toObject()
                     .value(u"companyId")
                     .toString(),
                 QStringLiteral("10001"));
        // The administrator who decided gets no frame about the result; his only frame was the
        // request, which was read above.
        QVERIFY(!adminSocket->next(scaledMs(300)));
    }
};

// Runs the tests under a QCoreApplication, which provides the event loop that networking needs
// without a display. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TstAddressBook)
#include "tst_address_book.moc"
