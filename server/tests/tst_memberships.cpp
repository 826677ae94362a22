/*
 * Acts as demo users of differing roles and compares what the server shows before and after each
 * request. The helpers read the state back through the address book, the organisation list and the
 * organisation record, mostly as the super administrator, whose view stays complete. Membership
 * ids are looked up by phone at run time, then passed to the leave and setAdmin helpers. Every
 * test row gets a platform of its own, so rows may change or remove members without regard to one
 * another. A refusal is recognised by code 500 together with its message, followed by a check that
 * the state stayed as it was.
 */
#include "api_probe.h"
#include "test_platform.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

// Leaving, removal, naming administrators and the organisation record, against the demo data:
// in 10001 李静 (13800000002) is "-1", 周明远 (13800000001) "0", 王海涛 (13800000003) and
// 赵雪 (13800000004) "1"; 陈雨 is in 10003 only; 孙立 is "-1" of 10002 (where 李静 and 周明远
// are members); 何婷 has request 30001 pending at 10001; 褚云 belongs nowhere.
namespace {
// Each phone serves both as the sign-in passed to as() and as the key into membersSeenBy().
const QString kAdmin = QStringLiteral("13800000001");
const QString kSuper = QStringLiteral("13800000002");
const QString kMember = QStringLiteral("13800000003");
const QString kOtherMember = QStringLiteral("13800000004");
const QString kApplicant = QStringLiteral("13800000005");
const QString kStranger = QStringLiteral("13800000006");
const QString kOtherSuper = QStringLiteral("13800000008");
const QString kLoner = QStringLiteral("13800000012");

const QString kCompany = QStringLiteral("10001");

const QString kApp = QStringLiteral("/api/user-service/employeeAppI");
const QString kLeave = kApp + QStringLiteral("/leaveAndDelete");
const QString kSetAdmin = kApp + QStringLiteral("/setAdmin");
const QString kBook = kApp + QStringLiteral("/getAppEmployeeCompanyList");
const QString kOrgs = QStringLiteral("/api/user-service/companyI/getLoginUserFirmAndMediationOrg");
const QString kInfo = QStringLiteral("/api/user-service/todoCompany/searchCreateCompanyInfoById");
const QString kApply = QStringLiteral("/api/user-service/todoEmployeeAppI/saveApplyInfo");
const QString kApprove = QStringLiteral("/api/user-service/todoEmployeeAppI/todoApproveEmployee");
const QString kHistory = kApp + QStringLiteral("/searchSelfAllApplyEmployeeCompanyList");
const QString kEdit = QStringLiteral("/api/user-service/companyI/companyEditApp");
const QString kHide = QStringLiteral("/api/user-service/companyI/updateIsHideMobile");
const QString kMembersOf = QStringLiteral("/api/user-service/employeeI/findByCompanyId/");

// Compared in full, so a new wording on the server has to be repeated here. This first text
// answers an id that doesn't exist and also a caller from outside the organisation.
const QString kNoMember = QStringLiteral("成员不存在");
const QString kStale = QStringLiteral("该成员的角色已变更，请刷新后重试");
const QString kSuperOnly = QStringLiteral("仅超级管理员可以设置管理员");
const QString kNoAccess = QStringLiteral("无权访问该机构");

// Builds the expected masked form: 13800000003 becomes 138****0003.
QString masked(const QString& mobile) {
    return mobile.left(3) + QStringLiteral("****") + mobile.right(4);
}

// A null value leaves its key out of the query, while an empty but non-null one is sent as "key=".
// The rows for missing parameters rely on this by passing QString().
QString withQuery(const QString& path, const QList<std::pair<QString, QString>>& items) {
    QUrlQuery q;
    for (const auto& [key, value] : items)
        if (!value.isNull()) q.addQueryItem(key, value);
    return path + QLatin1Char('?') + q.toString(QUrl::FullyEncoded);
}
}  // namespace

class TstMemberships : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    // The members of 10001 as `viewer`'s address book lists them, by phone.
    QHash<QString, QJsonObject> membersSeenBy(const QString& viewer) {
        // Keyed by the mobile as the viewer reads it. With isHideMobile on, an ordinary member
        // gets keys such as 138****0004, so a lookup by whole phone finds only their own entry;
        // role and id lookups therefore go through kSuper. A viewer outside 10001 gets an empty
        // hash.
        QHash<QString, QJsonObject> out;
        const auto book = p->as(viewer).postJson(kBook, {{"appName", "kestrelmed"}});
        for (const auto& c : book.data().toArray()) {
            // A viewer can belong to several organisations, as kSuper does to 10002 too, and the
            // same phone may appear in each with another ecId and role.
            if (c.toObject().value(u"companyId").toString() != kCompany) continue;
            for (const auto& e : c.toObject().value(u"empList").toArray())
                out.insert(e.toObject().value(u"mobile").toString(), e.toObject());
        }
        return out;
    }

    // Gives an empty string when the phone has no membership in 10001, so look the id up before a
    // removal, not after it.
    QString ecIdOf(const QString& phone) {
        return membersSeenBy(kSuper).value(phone).value(u"ecId").toString();
    }

    // 10001 in `phone`'s own organisation list; empty when it is not there.
    QJsonObject listedOrganisation(const QString& phone) {
        // toString() on a JSON number is empty, so an id matches only if the server sends it as
        // text.
        for (const auto& v : p->as(phone).get(kOrgs).data().toArray())
            if (v.toObject().value(u"id").toString() == kCompany) return v.toObject();
        return {};
    }

    // The flag and the stored role run opposite ways: isAdmin "1" leads to role "0", and isAdmin
    // "0" to role "1". Values go out unchecked, so tests can send invalid ones or, with a null
    // string, none.
    HttpResult setAdmin(const QString& actor, const QString& ecId, const QString& isAdmin) {
        return p->as(actor).post(
            withQuery(kSetAdmin, {{QStringLiteral("ecId"), ecId}, {"isAdmin", isAdmin}}));
    }

    // One route serves both leaving and removal: with the actor's own ecId it is leaving, with
    // somebody else's it is removal.
    HttpResult leave(const QString& actor, const QString& ecId) {
        return p->as(actor).post(withQuery(kLeave, {{QStringLiteral("ecId"), ecId}}));
    }

    // Reports failure as false rather than through QVERIFY, which would only return from this
    // helper and let the test run on.
    bool approve(const QString& requestId) {
        return p->as(kSuper)
                   .post(withQuery(kApprove,
                                   {{QStringLiteral("id"), requestId}, {"approveStatus", "1"}}))
                   .code() == 200;
    }

    // Applies as `phone` to 10001 and has 李静 approve it.
    bool joinAs(const QString& phone) {
        // Three requests in a fixed order: apply, read the joinId from the applicant's own
        // history, approve it as kSuper. The history's first entry is taken to be the request just
        // made, which matters when the same phone joins a second time and has an older request as
        // well.
        if (p->as(phone).post(kApply + QStringLiteral("?companyId=") + kCompany).code() != 200)
            return false;
        const auto mine = p->as(phone).postJson(kHistory, {{"appName", "kestrelmed"}});
        return approve(mine.data().toArray().at(0).toObject().value(u"joinId").toString());
    }

    // Data that isn't an object comes back as an empty one, so a refusal can't be told from here;
    // tests that need the code or message post to kInfo themselves.
    QJsonObject record(const QString& phone) {
        return p->as(phone)
            .post(withQuery(kInfo, {{QStringLiteral("companyId"), kCompany}}))
            .data()
            .toObject();
    }

    // The flag is text, so that refused values such as "2" and "true" can be sent as well.
    HttpResult hide(const QString& actor, const QString& flag) {
        return p->as(actor).post(
            withQuery(kHide, {{QStringLiteral("isHideMobile"), flag}, {"companyId", kCompany}}));
    }

    // The mobiles of 10001's members, by name, as `viewer` reads them in the address book and
    // in findByCompanyId; the two must agree.
    QHash<QString, QString> mobilesSeenBy(const QString& viewer) {
        // Keyed by name because the mobile may be masked and would then no longer match between
        // viewers.
        QHash<QString, QString> book;
        for (const auto& e : membersSeenBy(viewer))
            book.insert(e.value(u"employeeName").toString(), e.value(u"mobile").toString());
        QHash<QString, QString> list;
        for (const auto& v : p->as(viewer).get(kMembersOf + kCompany).data().toArray())
            list.insert(v.toObject().value(u"employeeName").toString(),
                        v.toObject().value(u"mobile").toString());
        // Disagreement is reported as an empty hash, which hiddenMobiles() catches by asking for
        // at least four entries.
        if (book != list) return {};
        return book;
    }

private slots:
    // Qt Test calls this before every data row as well as every plain test, and skips the test
    // body if the check here fails.
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    // Also runs after a failed test, so the old platform is gone before the next one is made.
    void cleanup() { p.reset(); }

    // A removal leaves no trace in the address book, the member's organisations or the count;
    // a refusal changes nothing.
    void whoMayRemoveWhom_data() {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("promoted");  // made an administrator first
        QTest::addColumn<QString>("msg");       // empty: allowed
        const QString none;
        QTest::newRow("member leaves") << kMember << kMember << none << none;
        QTest::newRow("administrator leaves") << kAdmin << kAdmin << none << none;
        QTest::newRow("super administrator removes an administrator")
            << kSuper << kAdmin << none << none;
        QTest::newRow("super administrator removes a member") << kSuper << kMember << none << none;
        QTest::newRow("administrator removes a member") << kAdmin << kMember << none << none;
        // The demo data has one administrator in 10001, so the target is promoted first to get a
        // second one.
        QTest::newRow("administrator removes an administrator")
            << kAdmin << kOtherMember << kOtherMember << QStringLiteral("管理员只能移除普通成员");
        QTest::newRow("member removes a member")
            << kMember << kOtherMember << none << QStringLiteral("仅机构管理员可以移除成员");
        QTest::newRow("member removes the administrator")
            << kMember << kAdmin << none << QStringLiteral("仅机构管理员可以移除成员");
        // Neither this caller nor the next belongs to 10001. Being "-1" of 10002 counts for
        // nothing here, and both get the answer for an unknown id rather than one about their
        // role.
        QTest::newRow("outsider") << kStranger << kMember << none << kNoMember;
        QTest::newRow("super administrator of another organisation")
            << kOtherSuper << kMember << none << kNoMember;
        QTest::newRow("administrator removes the super administrator")
            << kAdmin << kSuper << none << QStringLiteral("不能移除超级管理员");
        // Refused even for their own membership, so the organisation keeps its super
        // administrator.
        QTest::newRow("super administrator leaves")
            << kSuper << kSuper << none << QStringLiteral("超级管理员不能退出机构");
    }
    void whoMayRemoveWhom() {
        QFETCH(QString, actor);
        QFETCH(QString, target);
        QFETCH(QString, promoted);
        QFETCH(QString, msg);
        // Promotion comes before the readings below, so that the role noted there is already "0"
        // for the promoted target.
        if (!promoted.isEmpty()) QCOMPARE(setAdmin(kSuper, ecIdOf(promoted), "1").code(), 200);
        // Read before the removal, since afterwards the address book no longer holds the id.
        const QString ecId = ecIdOf(target);
        QVERIFY(!ecId.isEmpty());
        // The count is compared with this reading rather than a fixed number: 4 people must become
        // 3 after a removal and stay 4 after a refusal.
        const qint64 people = listedOrganisation(kSuper).value(u"totalPeople").toInteger();
        const QString role = membersSeenBy(kSuper).value(target).value(u"role").toString();

        const auto r = leave(actor, ecId);
        const bool removed = msg.isEmpty();
        if (removed) {
            QCOMPARE(r.code(), 200);
            QVERIFY(r.data().isNull());
        } else {
            QCOMPARE(r.code(), 500);
            QCOMPARE(r.msg(), msg);
        }
        const auto members = membersSeenBy(kSuper);
        QCOMPARE(members.contains(target), !removed);
        // A refused removal must not demote the target either.
        if (!removed) QCOMPARE(members.value(target).value(u"role").toString(), role);
        // The target's own views have to follow as well: after a removal 10001 is missing from
        // their organisation list and address book, after a refusal it is still in both.
        QCOMPARE(listedOrganisation(target).isEmpty(), removed);
        QCOMPARE(membersSeenBy(target).isEmpty(), removed);
        QCOMPARE(listedOrganisation(kSuper).value(u"totalPeople").toInteger(),
                 people - (removed ? 1 : 0));
    }

    void badMembershipIdsAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ecId");
        QTest::addColumn<QString>("msg");
        // Both routes take an ecId and must refuse bad ones alike. The last path segment goes into
        // the row name to keep the names distinct.
        for (const QString& path : {kLeave, kSetAdmin}) {
            const QByteArray route = path.section(u'/', -1).toLatin1();
            QTest::addRow("%s: missing", route.constData())
                << path << QString() << QStringLiteral("参数错误：缺少ecId");
            // "12a" must be refused as a whole, not read as 12. Likewise "01" below is not
            // accepted as another spelling of 1, while 99999999 is well formed and fails only
            // because no membership has it.
            QTest::addRow("%s: not a number", route.constData())
                << path << "12a" << QStringLiteral("参数错误：ecId格式不正确");
            QTest::addRow("%s: leading zero", route.constData())
                << path << "01" << QStringLiteral("参数错误：ecId格式不正确");
            QTest::addRow("%s: unknown", route.constData()) << path << "99999999" << kNoMember;
        }
    }
    void badMembershipIdsAreRefused() {
        QFETCH(QString, path);
        QFETCH(QString, ecId);
        QFETCH(QString, msg);
        const auto before = membersSeenBy(kSuper);
        // A valid isAdmin goes along, so that on the setAdmin route only the ecId can be the cause
        // of the refusal.
        const auto r =
            p->as(kSuper).post(withQuery(path, {{QStringLiteral("ecId"), ecId}, {"isAdmin", "0"}}));
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
        // Compares every field of every member, so a change to anybody's entry would show, not
        // just a missing member.
        QCOMPARE(membersSeenBy(kSuper), before);
    }

    // A client holding the id of a removed membership must not reach whoever joins next.
    void removedMembershipIdNamesNobodyLater() {
        // Join and removal come first to give up an id, and only then does the next person join.
        // If ids were handed out as highest plus one, the newcomer would receive exactly the
        // number just freed.
        QVERIFY(joinAs(kLoner));
        const QString loner = ecIdOf(kLoner);
        QCOMPARE(leave(kSuper, loner).code(), 200);
        QVERIFY(approve(QStringLiteral("30001")));  // 何婷's pending request
        const QString applicant = ecIdOf(kApplicant);
        QVERIFY(!applicant.isEmpty());
        // The core of the test: the newcomer's id must be a new one.
        QVERIFY(applicant != loner);
        // Both routes are tried with the old id; the newcomer must afterwards be neither removed
        // nor promoted, which the role "1" below shows.
        QCOMPARE(leave(kAdmin, loner).msg(), kNoMember);
        QCOMPARE(setAdmin(kSuper, loner, "1").msg(), kNoMember);
        QCOMPARE(membersSeenBy(kSuper).value(kApplicant).value(u"role").toString(),
                 QStringLiteral("1"));
        // Whoever left may ask to join again.
        QVERIFY(joinAs(kLoner));
    }

    // isAdmin asks for the role ("1" administrator, "0" member) of a member the client saw in
    // the other one; only the organisation's super administrator may.
    void setAdminFollowsTheRoleTheClientSaw_data() {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("isAdmin");
        QTest::addColumn<QString>("msg");   // empty: done
        QTest::addColumn<QString>("role");  // the target's role afterwards
        const QString done;
        QTest::newRow("grant") << kSuper << kMember << "1" << done << "0";
        QTest::newRow("revoke") << kSuper << kAdmin << "0" << done << "1";
        // Asking for the role the target already has means the client saw an outdated one, so it
        // is an error and not a silent success.
        QTest::newRow("grant to an administrator") << kSuper << kAdmin << "1" << kStale << "0";
        QTest::newRow("revoke from a member") << kSuper << kMember << "0" << kStale << "1";
        QTest::newRow("by an administrator") << kAdmin << kMember << "1" << kSuperOnly << "1";
        // The target here is an administrator and the value fits their role, so the refusal can
        // only come from the actor being an ordinary member.
        QTest::newRow("by a member") << kOtherMember << kAdmin << "0" << kSuperOnly << "0";
        QTest::newRow("by an outsider") << kStranger << kMember << "1" << kNoMember << "1";
        QTest::newRow("by the super administrator of another organisation")
            << kOtherSuper << kMember << "1" << kNoMember << "1";
        QTest::newRow("of the super administrator")
            << kSuper << kSuper << "1" << QStringLiteral("不能变更超级管理员的角色") << "-1";
        // "-1" is the super administrator's role but no valid isAdmin value, so nobody can be
        // raised to it this way.
        QTest::newRow("value other than 0 or 1")
            << kSuper << kMember << "-1" << QStringLiteral("参数错误：isAdmin取值无效") << "1";
        QTest::newRow("value true")
            << kSuper << kMember << "true" << QStringLiteral("参数错误：isAdmin取值无效") << "1";
        // The null string makes withQuery() drop the key, which gives a different message from an
        // invalid value.
        QTest::newRow("value missing")
            << kSuper << kMember << QString() << QStringLiteral("参数错误：缺少isAdmin") << "1";
    }
    void setAdminFollowsTheRoleTheClientSaw() {
        QFETCH(QString, actor);
        QFETCH(QString, target);
        QFETCH(QString, isAdmin);
        QFETCH(QString, msg);
        QFETCH(QString, role);
        const auto r = setAdmin(actor, ecIdOf(target), isAdmin);
        if (msg.isEmpty()) {
            QCOMPARE(r.code(), 200);
        } else {
            QCOMPARE(r.code(), 500);
            QCOMPARE(r.msg(), msg);
        }
        // The role is read in two places, the super administrator's address book and the target's
        // own organisation list, and both must agree. For refused rows `role` is the one the
        // target started with.
        QCOMPARE(membersSeenBy(kSuper).value(target).value(u"role").toString(), role);
        QCOMPARE(listedOrganisation(target).value(u"role").toString(), role);
    }

    // The record is the organisation list's entry with the page's fields, for members only.
    void organisationRecordForMembersOnly_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("companyId");
        QTest::addColumn<QString>("msg");  // empty: answered
        QTest::newRow("member") << kMember << kCompany << QString();
        QTest::newRow("super administrator") << kSuper << kCompany << QString();
        // An outsider gets the same message as for an organisation that doesn't exist, so the
        // answer doesn't tell whether the id is in use.
        QTest::newRow("outsider") << kStranger << kCompany << kNoAccess;
        QTest::newRow("unknown organisation") << kSuper << "99999" << kNoAccess;
        QTest::newRow("malformed id")
            << kSuper << "10001x" << QStringLiteral("参数错误：companyId格式不正确");
        QTest::newRow("missing id")
            << kSuper << QString() << QStringLiteral("参数错误：缺少companyId");
    }
    void organisationRecordForMembersOnly() {
        QFETCH(QString, phone);
        QFETCH(QString, companyId);
        QFETCH(QString, msg);
        const auto r =
            p->as(phone).post(withQuery(kInfo, {{QStringLiteral("companyId"), companyId}}));
        if (!msg.isEmpty()) {
            QCOMPARE(r.code(), 500);
            QCOMPARE(r.msg(), msg);
            return;
        }
        QCOMPARE(r.code(), 200);
        const QJsonObject record = r.data().toObject();
        const QJsonObject listed = listedOrganisation(phone);
        // Without this an empty entry would let the loop below pass without comparing anything.
        QVERIFY(!listed.isEmpty());
        // Walks the list entry's keys, not the record's, since the record may hold more. A key the
        // record lacks reads as Undefined and so differs from the listed value, even from null.
        for (auto it = listed.begin(); it != listed.end(); ++it)
            QCOMPARE(record.value(it.key()), it.value());
        for (const char* key : {"corporateName", "companyDescription", "isHideMobile"})
            QVERIFY2(record.contains(QLatin1String(key)), key);
        QCOMPARE(record.value(u"role").toString(),
                 membersSeenBy(kSuper).value(phone).value(u"role").toString());
        // The count must equal the members this viewer can list, which ties it to the memberships
        // themselves.
        QCOMPARE(record.value(u"totalPeople").toInteger(), qint64(membersSeenBy(phone).size()));

        // The count follows the members.
        QCOMPARE(leave(kSuper, ecIdOf(kOtherMember)).code(), 200);
        const auto after =
            p->as(phone).post(withQuery(kInfo, {{QStringLiteral("companyId"), companyId}}));
        QCOMPARE(after.data().toObject().value(u"totalPeople").toInteger(),
                 record.value(u"totalPeople").toInteger() - 1);
    }

    // Administrators ("-1", "0") change the settings; members and outsiders change nothing.
    void settingsByRole_data() {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("allowed");
        // Four actors times four actions give 16 rows, and whether one is allowed depends on the
        // actor alone.
        const std::pair<QString, bool> actors[] = {
            {kSuper, true}, {kAdmin, true}, {kMember, false}, {kStranger, false}};
        for (const auto& [actor, allowed] : actors)
            for (const char* action : {"nickName", "areas", "description", "hide"})
                QTest::addRow("%s %s", qPrintable(actor), action) << actor << action << allowed;
    }
    void settingsByRole() {
        QFETCH(QString, actor);
        QFETCH(QString, action);
        QFETCH(bool, allowed);
        // Read as kSuper both before and after, because the outsider among the actors has no
        // access to the record.
        const QJsonObject before = record(kSuper);
        HttpResult r;
        QString key, expected;
        if (action == u"hide") {
            // The hide flag has a route of its own; the other three settings go through
            // companyEditApp, each sending just the keys to be changed.
            r = hide(actor, "1");
            key = QStringLiteral("isHideMobile");
            expected = QStringLiteral("1");
        } else {
            QJsonObject b{{"id", kCompany}};
            if (action == u"nickName") {
                // The spaces around the name are deliberate: they must be gone from the stored
                // value.
                b.insert(u"nickName", QStringLiteral(" 新江北调委会 "));
                key = QStringLiteral("nickName");
                expected = QStringLiteral("新江北调委会");
            } else if (action == u"areas") {
                // Codes and names travel together, as editRefusals() shows that one without the
                // other is refused.
                b.insert(u"serviceAreas", QStringLiteral("330105,330106"));
                b.insert(u"serviceAreasName", QStringLiteral("江北区,临溪区"));
                key = QStringLiteral("serviceAreas");
                expected = QStringLiteral("330105,330106");
            } else {
                // The id as a number, as some clients write it.
                b.insert(u"id", kCompany.toInt());
                // insert() has just replaced the text id with the number 10001, so this row covers
                // both forms of the id.
                b.insert(u"companyDescription", QStringLiteral("调解邻里、物业纠纷。"));
                // An unknown key is ignored beside a real change, but in editRefusals() it is
                // refused when it is all there is.
                b.insert(u"unknownKey", QStringLiteral("ignored"));
                key = QStringLiteral("companyDescription");
                expected = QStringLiteral("调解邻里、物业纠纷。");
            }
            r = p->as(actor).postJson(kEdit, b);
            if (allowed) {
                // The answer is the record as the editor reads it.
                QCOMPARE(r.data().toObject(), record(actor));
            }
        }
        const QJsonObject after = record(kSuper);
        if (allowed) {
            QVERIFY2(r.code() == 200, qPrintable(r.msg()));
            QCOMPARE(after.value(key).toString(), expected);
            // With the changed keys taken out of both copies, the remainder must be identical,
            // which proves that keys absent from the request keep their values. The areas edit
            // changes two keys, so two are taken out.
            QJsonObject rest = after;
            rest.remove(key);
            if (action == u"areas") rest.remove(u"serviceAreasName");
            QJsonObject was = before;
            was.remove(key);
            if (action == u"areas") was.remove(u"serviceAreasName");
            QCOMPARE(rest, was);
        } else {
            // Only the presence of a message is asked for, since its wording may differ by action.
            QCOMPARE(r.code(), 500);
            QVERIFY(!r.msg().isEmpty());
            QCOMPARE(after, before);
        }
    }

    // Refused edits change nothing; above all, the service areas are never emptied.
    void editRefusals_data() {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("hideFlag");  // for updateIsHideMobile instead, when set
        // An empty list is an error here and not a request to clear the areas.
        QTest::newRow("empty area list")
            << QJsonObject{{"id", kCompany}, {"serviceAreas", ""}, {"serviceAreasName", ""}}
            << QString();
        QTest::newRow("areas without names")
            << QJsonObject{{"id", kCompany}, {"serviceAreas", "330105"}} << QString();
        QTest::newRow("names without areas")
            << QJsonObject{{"id", kCompany}, {"serviceAreasName", "江北区"}} << QString();
        QTest::newRow("null areas") << QJsonObject{{"id", kCompany},
                                                   {"serviceAreas", QJsonValue::Null},
                                                   {"serviceAreasName", "江北区"}}
                                    << QString();
        // One known code doesn't save the request: the whole edit is refused instead of 330105
        // being stored without the other.
        QTest::newRow("unknown area") << QJsonObject{{"id", kCompany},
                                                     {"serviceAreas", "330105,999999"},
                                                     {"serviceAreasName", "江北区,无"}}
                                      << QString();
        // Not empty as sent, but nothing is left of it once the surrounding spaces are trimmed.
        QTest::newRow("blank short name")
            << QJsonObject{{"id", kCompany}, {"nickName", "   "}} << QString();
        QTest::newRow("short name of 21")
            << QJsonObject{{"id", kCompany}, {"nickName", QString(21, u'调')}} << QString();
        // The literal contains an invisible character after its second ideograph. Keep it when
        // editing this row, or the name becomes an ordinary one and the row loses its point.
        QTest::newRow("hidden character in the short name")
            << QJsonObject{{"id", kCompany}, {"nickName", QStringLiteral("江北​调委会")}}
            << QString();
        QTest::newRow("description of 201")
            << QJsonObject{{"id", kCompany}, {"companyDescription", QString(201, u'调')}}
            << QString();
        QTest::newRow("nothing to change")
            << QJsonObject{{"id", kCompany}, {"unknownKey", "x"}} << QString();
        QTest::newRow("no id") << QJsonObject{{"nickName", "江北"}} << QString();
        // The empty body is not sent in these two rows; a non-empty hideFlag selects the other
        // route.
        QTest::newRow("hide flag 2") << QJsonObject{} << "2";
        QTest::newRow("hide flag true") << QJsonObject{} << "true";
    }
    void editRefusals() {
        QFETCH(QJsonObject, body);
        QFETCH(QString, hideFlag);
        const QJsonObject before = record(kSuper);
        const auto r =
            hideFlag.isEmpty() ? p->as(kSuper).postJson(kEdit, body) : hide(kSuper, hideFlag);
        QCOMPARE(r.code(), 500);
        QVERIFY(!r.msg().isEmpty());
        QCOMPARE(record(kSuper), before);
        // Two empty records would also be equal, so the demo value is checked by itself.
        QCOMPARE(record(kSuper).value(u"serviceAreas").toString(), QStringLiteral("330105"));
    }

    // With the flag on a member reads the others' mobiles masked and their own whole, in the
    // address book, the member list and the organisation record; administrators read them whole.
    void hiddenMobiles_data() {
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("masks");
        // Two flags times three viewers make six rows, of which only the member with flag "1"
        // expects masking.
        for (const char* flag : {"1", "0"}) {
            const bool on = QLatin1String(flag) == u"1";
            QTest::addRow("member, flag %s", flag) << kMember << flag << on;
            QTest::addRow("administrator, flag %s", flag) << kAdmin << flag << false;
            QTest::addRow("super administrator, flag %s", flag) << kSuper << flag << false;
        }
    }
    void hiddenMobiles() {
        QFETCH(QString, viewer);
        QFETCH(QString, flag);
        QFETCH(bool, masks);
        // Taken as the super administrator before the flag changes, as the reference of whole
        // numbers by name.
        const auto whole = mobilesSeenBy(kSuper);
        QCOMPARE(hide(kSuper, flag).code(), 200);
        QCOMPARE(record(viewer).value(u"isHideMobile").toString(), flag);
        const auto seen = mobilesSeenBy(viewer);
        QCOMPARE(seen.size(), whole.size());
        // Two empty hashes would have equal sizes, so this line makes sure there is something to
        // compare.
        QVERIFY(seen.size() >= 4);
        const QString own = membersSeenBy(kSuper).value(viewer).value(u"employeeName").toString();
        for (auto it = whole.begin(); it != whole.end(); ++it) {
            // For kMember with flag "1", their own 13800000003 stays whole while kOtherMember must
            // read 138****0004. With flag "0", or for an administrator, nothing is masked.
            const bool hidden = masks && it.key() != own;
            QCOMPARE(seen.value(it.key()), hidden ? masked(it.value()) : it.value());
        }
        // The person in charge's and the super administrator's phones, in the record.
        const QJsonObject r = record(viewer);
        // In the demo data both fields hold kSuper's number, hence the single expected value.
        for (const char* key : {"corporatePhone", "adminPhone"})
            QCOMPARE(r.value(QLatin1String(key)).toString(), masks ? masked(kSuper) : kSuper);
        // Nor can a keyword find a hidden number.
        const auto found = p->as(viewer).postJson(kBook, {{"searchName", kOtherMember}});
        // Searches for the whole number of another member. A hit would confirm the number despite
        // the mask, so the result must be empty exactly when masking applies.
        QCOMPARE(found.data().toArray().isEmpty(), masks);
    }

    // Whatever the flag, members never read the identity numbers of the person in charge and
    // of the super administrator; administrators do.
    void identityNumbersOnlyForAdministrators_data() {
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("member") << kMember << false;
        QTest::newRow("administrator") << kAdmin << true;
        QTest::newRow("super administrator") << kSuper << true;
    }
    void identityNumbersOnlyForAdministrators() {
        QFETCH(QString, viewer);
        QFETCH(bool, shown);
        // Pairs each object with the name of its route, so that a failure tells which answer was
        // wrong.
        QList<std::pair<QString, QJsonObject>> seen;
        seen << std::pair{QStringLiteral("organisation list"), listedOrganisation(viewer)};
        seen << std::pair{QStringLiteral("organisation record"), record(viewer)};
        for (const auto& c : p->as(viewer).postJson(kBook, {}).data().toArray())
            if (c.toObject().value(u"companyId").toString() == kCompany)
                seen << std::pair{QStringLiteral("address book"),
                                  c.toObject().value(u"company").toObject()};
        if (shown) {
            // The edit answer carries the record too, but only administrators can get one, so it
            // is collected for them alone.
            const auto edited =
                p->as(viewer).postJson(kEdit, {{"id", kCompany}, {"companyDescription", "简介"}});
            seen << std::pair{QStringLiteral("edit answer"), edited.data().toObject()};
        }
        // Three answers for a member and four for an administrator. The count also fails if the
        // address book lists 10001 not at all or twice.
        QCOMPARE(seen.size(), shown ? 4 : 3);
        for (const auto& [route, company] : seen) {
            QVERIFY2(!company.isEmpty(), qPrintable(route));
            for (const char* key : {"corporateIdCard", "adminIdCard"}) {
                // A missing key would be Undefined, for which isNull() is false; members must
                // therefore receive the key with an explicit null.
                const QJsonValue v = company.value(QLatin1String(key));
                if (shown)
                    QVERIFY2(v.toString() == u"330105199002143326", qPrintable(route));
                else
                    QVERIFY2(v.isNull(), qPrintable(route));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstMemberships)
#include "tst_memberships.moc"
