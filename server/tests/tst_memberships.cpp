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

const QString kNoMember = QStringLiteral("成员不存在");
const QString kStale = QStringLiteral("该成员的角色已变更，请刷新后重试");
const QString kSuperOnly = QStringLiteral("仅超级管理员可以设置管理员");
const QString kNoAccess = QStringLiteral("无权访问该机构");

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
        QHash<QString, QJsonObject> out;
        const auto book = p->as(viewer).postJson(kBook, {{"appName", "kestrelmed"}});
        for (const auto& c : book.data().toArray()) {
            if (c.toObject().value(u"companyId").toString() != kCompany) continue;
            for (const auto& e : c.toObject().value(u"empList").toArray())
                out.insert(e.toObject().value(u"mobile").toString(), e.toObject());
        }
        return out;
    }

    QString ecIdOf(const QString& phone) {
        return membersSeenBy(kSuper).value(phone).value(u"ecId").toString();
    }

    // 10001 in `phone`'s own organisation list; empty when it is not there.
    QJsonObject listedOrganisation(const QString& phone) {
        for (const auto& v : p->as(phone).get(kOrgs).data().toArray())
            if (v.toObject().value(u"id").toString() == kCompany) return v.toObject();
        return {};
    }

    HttpResult setAdmin(const QString& actor, const QString& ecId, const QString& isAdmin) {
        return p->as(actor).post(
            withQuery(kSetAdmin, {{QStringLiteral("ecId"), ecId}, {"isAdmin", isAdmin}}));
    }

    HttpResult leave(const QString& actor, const QString& ecId) {
        return p->as(actor).post(withQuery(kLeave, {{QStringLiteral("ecId"), ecId}}));
    }

    bool approve(const QString& requestId) {
        return p->as(kSuper)
                   .post(withQuery(kApprove,
                                   {{QStringLiteral("id"), requestId}, {"approveStatus", "1"}}))
                   .code() == 200;
    }

    // Applies as `phone` to 10001 and has 李静 approve it.
    bool joinAs(const QString& phone) {
        if (p->as(phone).post(kApply + QStringLiteral("?companyId=") + kCompany).code() != 200)
            return false;
        const auto mine = p->as(phone).postJson(kHistory, {{"appName", "kestrelmed"}});
        return approve(mine.data().toArray().at(0).toObject().value(u"joinId").toString());
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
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
        QTest::newRow("administrator removes an administrator")
            << kAdmin << kOtherMember << kOtherMember << QStringLiteral("管理员只能移除普通成员");
        QTest::newRow("member removes a member")
            << kMember << kOtherMember << none << QStringLiteral("仅机构管理员可以移除成员");
        QTest::newRow("member removes the administrator")
            << kMember << kAdmin << none << QStringLiteral("仅机构管理员可以移除成员");
        QTest::newRow("outsider") << kStranger << kMember << none << kNoMember;
        QTest::newRow("super administrator of another organisation")
            << kOtherSuper << kMember << none << kNoMember;
        QTest::newRow("administrator removes the super administrator")
            << kAdmin << kSuper << none << QStringLiteral("不能移除超级管理员");
        QTest::newRow("super administrator leaves")
            << kSuper << kSuper << none << QStringLiteral("超级管理员不能退出机构");
    }
    void whoMayRemoveWhom() {
        QFETCH(QString, actor);
        QFETCH(QString, target);
        QFETCH(QString, promoted);
        QFETCH(QString, msg);
        if (!promoted.isEmpty()) QCOMPARE(setAdmin(kSuper, ecIdOf(promoted), "1").code(), 200);
        const QString ecId = ecIdOf(target);
        QVERIFY(!ecId.isEmpty());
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
        if (!removed) QCOMPARE(members.value(target).value(u"role").toString(), role);
        QCOMPARE(listedOrganisation(target).isEmpty(), removed);
        QCOMPARE(membersSeenBy(target).isEmpty(), removed);
        QCOMPARE(listedOrganisation(kSuper).value(u"totalPeople").toInteger(),
                 people - (removed ? 1 : 0));
    }

    void badMembershipIdsAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ecId");
        QTest::addColumn<QString>("msg");
        for (const QString& path : {kLeave, kSetAdmin}) {
            const QByteArray route = path.section(u'/', -1).toLatin1();
            QTest::addRow("%s: missing", route.constData())
                << path << QString() << QStringLiteral("参数错误：缺少ecId");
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
        const auto r =
            p->as(kSuper).post(withQuery(path, {{QStringLiteral("ecId"), ecId}, {"isAdmin", "0"}}));
        QCOMPARE(r.code(), 500);
        QCOMPARE(r.msg(), msg);
        QCOMPARE(membersSeenBy(kSuper), before);
    }

    // A client holding the id of a removed membership must not reach whoever joins next.
    void removedMembershipIdNamesNobodyLater() {
        QVERIFY(joinAs(kLoner));
        const QString loner = ecIdOf(kLoner);
        QCOMPARE(leave(kSuper, loner).code(), 200);
        QVERIFY(approve(QStringLiteral("30001")));  // 何婷's pending request
        const QString applicant = ecIdOf(kApplicant);
        QVERIFY(!applicant.isEmpty());
        QVERIFY(applicant != loner);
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
        QTest::newRow("grant to an administrator") << kSuper << kAdmin << "1" << kStale << "0";
        QTest::newRow("revoke from a member") << kSuper << kMember << "0" << kStale << "1";
        QTest::newRow("by an administrator") << kAdmin << kMember << "1" << kSuperOnly << "1";
        QTest::newRow("by a member") << kOtherMember << kAdmin << "0" << kSuperOnly << "0";
        QTest::newRow("by an outsider") << kStranger << kMember << "1" << kNoMember << "1";
        QTest::newRow("by the super administrator of another organisation")
            << kOtherSuper << kMember << "1" << kNoMember << "1";
        QTest::newRow("of the super administrator")
            << kSuper << kSuper << "1" << QStringLiteral("不能变更超级管理员的角色") << "-1";
        QTest::newRow("value other than 0 or 1")
            << kSuper << kMember << "-1" << QStringLiteral("参数错误：isAdmin取值无效") << "1";
        QTest::newRow("value true")
            << kSuper << kMember << "true" << QStringLiteral("参数错误：isAdmin取值无效") << "1";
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
        QVERIFY(!listed.isEmpty());
        for (auto it = listed.begin(); it != listed.end(); ++it)
            QCOMPARE(record.value(it.key()), it.value());
        for (const char* key : {"corporateName", "companyDescription", "isHideMobile"})
            QVERIFY2(record.contains(QLatin1String(key)), key);
        QCOMPARE(record.value(u"role").toString(),
                 membersSeenBy(kSuper).value(phone).value(u"role").toString());
        QCOMPARE(record.value(u"totalPeople").toInteger(), qint64(membersSeenBy(phone).size()));

        // The count follows the members.
        QCOMPARE(leave(kSuper, ecIdOf(kOtherMember)).code(), 200);
        const auto after =
            p->as(phone).post(withQuery(kInfo, {{QStringLiteral("companyId"), companyId}}));
        QCOMPARE(after.data().toObject().value(u"totalPeople").toInteger(),
                 record.value(u"totalPeople").toInteger() - 1);
    }
};

QTEST_GUILESS_MAIN(TstMemberships)
#include "tst_memberships.moc"
