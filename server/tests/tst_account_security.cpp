/*
 * Exercises account security end to end: tests send HTTP requests to a private platform and
 * compare the replies, often down to the exact message. Two kinds of session are used: p->as()
 * shares one cached token per phone, while signedIn() logs in anew on a named device. Where a
 * state is hard to reach over HTTP, the tests write to the server's database or shift its clock.
 * Refusal tests also check that the account was left as it was.
 */
#include "api_probe.h"
#include "core/clock.h"
#include "core/database.h"
#include "test_platform.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

// Login records, phone changes, account cancellation and the service rules, against the demo
// data. 严可 (13800000013, 20013) has no case, organisation, request or bill; 褚云
// (13800000012) none either; 周明远 (13800000001) mediates cases and has two earlier devices.
namespace {
const QString kPlain = QStringLiteral("13800000013");
const QString kOtherPlain = QStringLiteral("13800000012");
const QString kDemo = QStringLiteral("13800000001");
// Belongs to no account at the start, so phoneChanged can move an account to it.
const QString kFresh = QStringLiteral("13912345678");

const QString kApp = QStringLiteral("/api/user-service/employeeAppI");
const QString kEmployee = QStringLiteral("/api/user-service/employeeI");
// Built from kEmployee, and the two below from kApp, so these have to stay after the prefixes they
// use.
const QString kInfo = kEmployee + QStringLiteral("/getEmployeeInfo");
const QString kLogins = kApp + QStringLiteral("/getLastEmployeeLogin");
const QString kCancel = kApp + QStringLiteral("/cancelAccount");
const QString kCode = QString::fromLatin1(TestPlatform::kSmsCode);

const QString kNoFirstStep = QStringLiteral("请先验证原手机号");
const QString kWrongCode = QStringLiteral("验证码错误");
}  // namespace

// Qt Test runs init and cleanup around each data row, so no row sees devices, phone numbers or
// clock shifts left by another.
class TstAccountSecurity : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    // A code of flag "1", as the client asks for both steps of a phone change.
    QString sendCode(const QString& mobile) {
        // Sent without a token. The result is the id of the code, not its digits, which are the
        // same for each code on this platform.
        const auto r = p->api().post(kApp + QStringLiteral("/getVCode?flag=1&mobile=") + mobile);
        // QCOMPARE returns without a value on failure, which a function returning a string cannot
        // do; the lambda takes that return. The failure is recorded, but sendCode itself carries
        // on.
        [&] { QCOMPARE(r.code(), 200); }();
        return r.data().toObject().value(u"id").toString();
    }
    // The digits sent are the right ones, so a wrong-code answer here comes from the code id, for
    // example one issued for another number.
    HttpResult checkCode(ApiProbe& api, const QString& codeId) {
        return api.postJson(kEmployee + QStringLiteral("/checkCode"),
                            {{"msgId", codeId}, {"msgCode", kCode}});
    }
    // The second step of a phone change: the code id should come from a code sent to the new
    // number. As in checkCode, the digits are always correct.
    HttpResult updateMobile(ApiProbe& api, const QString& mobile, const QString& codeId) {
        return api.postJson(kEmployee + QStringLiteral("/updateMobile"),
                            {{"mobile", mobile}, {"msgId", codeId}, {"msgCode", kCode}});
    }
    // The whole SMS sign-in, answering the login's own reply.
    HttpResult login(const QString& phone, const QString& deviceId) {
        // Returns the whole reply, so a refused login can be checked by its message;
        // TestPlatform::signIn would keep only the user data.
        ApiProbe api = p->api();
        const auto captcha = api.post(kApp + QStringLiteral("/getImgCode")).data().toObject();
        const auto sms = api.post(kApp + QStringLiteral("/getVCode?flag=login&mobile=") + phone);
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("mobile"), phone);
        q.addQueryItem(QStringLiteral("codeId"), sms.data().toObject().value(u"id").toString());
        q.addQueryItem(QStringLiteral("code"), kCode);
        q.addQueryItem(QStringLiteral("imgCodeId"), captcha.value(u"id").toString());
        q.addQueryItem(QStringLiteral("imgCode"), captcha.value(u"imgCode").toString());
        // Brand and model are derived from the device id, so desk-A reports brand-desk-A and
        // loginRecords can tell whose details a record holds.
        q.addQueryItem(QStringLiteral("brand"), QStringLiteral("brand-") + deviceId);
        q.addQueryItem(QStringLiteral("model"), QStringLiteral("model-") + deviceId);
        q.addQueryItem(QStringLiteral("devicePlatform"), QStringLiteral("linux"));
        q.addQueryItem(QStringLiteral("deviceId"), deviceId);
        return api.post(kApp + QStringLiteral("/peopleMediateLoginWithCode?") +
                        q.toString(QUrl::FullyEncoded));
    }
    // Logs in anew on each call, which ends the account's earlier session. Tests that name the
    // device or need a new token use this instead of p->as().
    ApiProbe signedIn(const QString& phone, const QString& deviceId) {
        const auto r = login(phone, deviceId);
        [&] { QCOMPARE(r.code(), 200); }();
        return p->api(r.data().toObject().value(u"accessToken").toString());
    }
    // The automatic login: no token and no code, only the phone number and a device id. It serves
    // to check whether a device is still remembered.
    HttpResult fastLogin(const QString& phone, const QString& deviceId) {
        return p->api().get(
            kApp +
            QStringLiteral("/peopleMediateFastLogin?mobile=%1&deviceId=%2").arg(phone, deviceId));
    }
    // Keeps the server's order, so comparing the list also checks which device comes first.
    QStringList deviceIds(ApiProbe& api) {
        QStringList ids;
        for (const auto& d : api.get(kLogins).data().toArray())
            ids << d.toObject().value(u"deviceId").toString();
        return ids;
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    void cleanup() { p.reset(); }

    void pushFlag_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("stored");  // null: refused
        QTest::newRow("on") << "0"
                            << "0";
        QTest::newRow("off") << "1"
                             << "1";
        QTest::newRow("other digit") << "2" << QString();
        QTest::newRow("word") << "true" << QString();
    }
    // For flag 2 the setting is first 1, the request is refused and 1 must still be stored; for
    // flag 0 the stored value must become 0.
    void pushFlag() {
        QFETCH(QString, flag);
        QFETCH(QString, stored);
        ApiProbe api = signedIn(kPlain, QStringLiteral("desk"));
        // Off first, so that turning it on is a change.
        QCOMPARE(api.get(kEmployee + QStringLiteral("/updatePushFlag/1")).code(), 200);
        const auto r = api.get(kEmployee + QStringLiteral("/updatePushFlag/") + flag);
        // Only a null string marks a refusal; isNull would be false for an empty but non-null one.
        QCOMPARE(r.msg(), stored.isNull() ? QStringLiteral("参数错误：推送开关只能为0或1")
                                          : QStringLiteral("操作成功"));
        const QString expected = stored.isNull() ? QStringLiteral("1") : stored;
        QCOMPARE(api.get(kInfo).data().toObject().value(u"pushFlag").toString(), expected);
        // Comparing JSON values also pins the type, so a number 1 would not match the string. This
        // login replaces the session held by api, so it comes after the calls that need it.
        QCOMPARE(login(kPlain, QStringLiteral("desk")).data().toObject().value(u"pushFlag"),
                 QJsonValue(expected));
    }

    void serviceRulesReadable_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("secrecy agreement") << "p_mediate_secrecy_agreement_pdf";
        QTest::newRow("handling guide") << "p_mediate_handling_guide_pdf";
        QTest::newRow("volunteer rules") << "p_mediate_standard_pdf";
    }
    void serviceRulesReadable() {
        QFETCH(QString, id);
        const QString path = QStringLiteral("/api/file-service/file/preview/") + id;
        const auto r = p->as(kPlain).get(path);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.contentType, QByteArray("application/pdf"));
        QVERIFY(r.body.startsWith("%PDF"));
        // The same path without a token is refused, so these files are readable to signed-in users
        // only.
        QCOMPARE(p->api().get(path).status, 401);
        // Reuses the token cached by the first p->as call; the answer shows that an ordinary
        // account cannot delete a published document.
        QCOMPARE(p->as(kPlain).get(QStringLiteral("/api/file-service/file/delete/") + id).msg(),
                 QStringLiteral("平台发布的文件不能删除"));
    }

    void loginRecords() {
        ApiProbe first = signedIn(kPlain, QStringLiteral("desk-A"));
        // Puts a minute between the logins. Times are given in whole seconds, so two quick logins
        // could otherwise share one and fail the strict comparison below.
        p->server().clock().shift(60);
        ApiProbe api = signedIn(kPlain, QStringLiteral("desk-B"));
        const QJsonArray list = api.get(kLogins).data().toArray();
        QCOMPARE(list.size(), 2);
        static const QRegularExpression time(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        for (int i = 0; i < 2; ++i) {
            const QJsonObject d = list.at(i).toObject();
            // The newest login comes first: index 0 is desk-B, index 1 is desk-A.
            const QString device = i == 0 ? QStringLiteral("desk-B") : QStringLiteral("desk-A");
            QCOMPARE(d.value(u"deviceId").toString(), device);
            QCOMPARE(d.value(u"brand").toString(), QStringLiteral("brand-") + device);
            QCOMPARE(d.value(u"model").toString(), QStringLiteral("model-") + device);
            QCOMPARE(d.value(u"devicePlatform").toString(), QStringLiteral("linux"));
            QVERIFY(time.match(d.value(u"loginTime").toString()).hasMatch());
            QVERIFY(!d.value(u"id").toString().isEmpty());
        }
        // Comparing as text works because the format is fixed in width and runs from year to
        // second.
        QVERIFY(list.at(0).toObject().value(u"loginTime").toString() >
                list.at(1).toObject().value(u"loginTime").toString());

        // The demo mediator's earlier devices follow the one he signs in on.
        ApiProbe demo = signedIn(kDemo, QStringLiteral("desk-Z"));
        QCOMPARE(deviceIds(demo),
                 (QStringList{"desk-Z", "demo-zhou-windows", "demo-zhou-android"}));
    }

    void removingDevices() {
        // Only the device record matters here; the session itself ends with the next sign-in.
        signedIn(kPlain, QStringLiteral("desk-A"));
        ApiProbe api = signedIn(kPlain, QStringLiteral("desk-B"));
        const QString remove = kApp + QStringLiteral("/delete/");

        QCOMPARE(api.get(remove + QStringLiteral("desk-B")).msg(),
                 QStringLiteral("不能删除当前登录设备"));
        QCOMPARE(api.get(remove + QStringLiteral("unknown")).msg(),
                 QStringLiteral("登录设备不存在"));
        // This device exists but belongs to the demo mediator. The answer is the same as for an
        // unknown one, and the end of the test checks that his record is still there.
        QCOMPARE(api.get(remove + QStringLiteral("demo-zhou-android")).msg(),
                 QStringLiteral("登录设备不存在"));
        // None of the three refused calls may have removed anything.
        QCOMPARE(deviceIds(api), (QStringList{"desk-B", "desk-A"}));

        QCOMPARE(api.get(remove + QStringLiteral("desk-A")).code(), 200);
        QCOMPARE(deviceIds(api), QStringList{"desk-B"});
        // Removing a device must also end its automatic login, not just hide it from the list.
        QCOMPARE(fastLogin(kPlain, QStringLiteral("desk-A")).code(), 401);
        // The current device keeps its session and its automatic login.
        QCOMPARE(api.get(kInfo).code(), 200);
        QCOMPARE(fastLogin(kPlain, QStringLiteral("desk-B")).code(), 200);
        ApiProbe demo = signedIn(kDemo, QStringLiteral("desk-Z"));
        QVERIFY(deviceIds(demo).contains(QStringLiteral("demo-zhou-android")));
    }

    // Each row departs from a valid change in the way its name says, and msg is the refusal
    // expected from the second step.
    void phoneChangeRefused_data() {
        QTest::addColumn<QString>("firstStep");  // whose number the first step's code went to
        QTest::addColumn<QString>("secondCodeTo");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<int>("waitSeconds");  // between the two steps
        QTest::addColumn<QString>("msg");
        QTest::newRow("no first step") << "" << kFresh << kFresh << 0 << kNoFirstStep;
        QTest::newRow("first step of another user")
            << kOtherPlain << kFresh << kFresh << 0 << kNoFirstStep;
        QTest::newRow("first code sent to the new number")
            << kFresh << kFresh << kFresh << 0 << kNoFirstStep;
        // The first step is valid here, so the refusal comes from the second code, which was
        // issued for a number other than the one in mobile.
        QTest::newRow("second code sent to another number")
            << kPlain << "13912340000" << kFresh << 0 << kWrongCode;
        QTest::newRow("second code sent to the current number")
            << kPlain << kPlain << kFresh << 0 << kWrongCode;
        // 10 * 60 + 1 is 601 seconds, one second past ten minutes.
        QTest::newRow("first step expired") << kPlain << kFresh << kFresh << 10 * 60 + 1
                                            << QStringLiteral("验证已过期，请重新验证原手机号");
        // The code goes to the very number being claimed, so it is valid and the refusal must come
        // from the number being taken.
        QTest::newRow("number of another account")
            << kPlain << kDemo << kDemo << 0 << QStringLiteral("该手机号已被其他账户使用");
        // Again the code matches the number, leaving only the sameness to refuse.
        QTest::newRow("the same number")
            << kPlain << kPlain << kPlain << 0 << QStringLiteral("新手机号不能与原手机号相同");
        // The code was sent to kFresh and does not fit this number either, yet the format message
        // is expected, so the format has to be judged before the code.
        QTest::newRow("malformed number")
            << kPlain << kFresh << "23912345678" << 0 << QStringLiteral("手机号格式不正确");
    }
    void phoneChangeRefused() {
        QFETCH(QString, firstStep);
        QFETCH(QString, secondCodeTo);
        QFETCH(QString, mobile);
        QFETCH(int, waitSeconds);
        QFETCH(QString, msg);
        ApiProbe api = p->as(kPlain);
        // Another user completes the first step in his own session; it must not count for the
        // account under test.
        if (firstStep == kOtherPlain) {
            ApiProbe other = p->as(kOtherPlain);
            QCOMPARE(checkCode(other, sendCode(kOtherPlain)).code(), 200);
        } else if (firstStep == kPlain) {
            QCOMPARE(checkCode(api, sendCode(kPlain)).code(), 200);
        } else if (!firstStep.isEmpty()) {
            // The first step only accepts a code sent to the account's current number, so this
            // check already fails and the second step finds nothing verified.
            QCOMPARE(checkCode(api, sendCode(firstStep)).msg(), kWrongCode);
        }
        // A wait of 0 becomes 61 seconds and 601 stays 601. Some rows send a second code to the
        // same number, which needs the gap to have passed, and 61 seconds is still well within the
        // validity of the first step.
        p->server().clock().shift(qMax(waitSeconds, 61));  // past the resend gap
        QCOMPARE(updateMobile(api, mobile, sendCode(secondCodeTo)).msg(), msg);
        // Reading the account back shows that the refusal changed nothing and that the session
        // survived it.
        const QJsonObject me = api.get(kInfo).data().toObject();
        QCOMPARE(me.value(u"mobile").toString(), kPlain);
    }

    void phoneChanged() {
        ApiProbe api = p->as(kPlain);
        // Kept to prove later that the account is the same one under a new number.
        const QString userId = api.get(kInfo).data().toObject().value(u"id").toString();
        QCOMPARE(checkCode(api, sendCode(kPlain)).code(), 200);
        // Goes to a different number from the first step's code, so no clock shift is needed in
        // between.
        const QString newCode = sendCode(kFresh);
        // A wrong code for the new number leaves the first step for the next try.
        const auto wrong =
            api.postJson(kEmployee + QStringLiteral("/updateMobile"),
                         {{"mobile", kFresh}, {"msgId", newCode}, {"msgCode", "000000"}});
        QCOMPARE(wrong.msg(), kWrongCode);
        // Uses the same code id as the failed attempt, so a wrong try must spend neither the first
        // step nor the code.
        QCOMPARE(updateMobile(api, kFresh, newCode).code(), 200);

        // Changing the number ends the session. The token cached by p->as for the old number is
        // now dead, so the test goes on with signedIn.
        QCOMPARE(api.get(kInfo).status, 401);
        QCOMPARE(login(kPlain, QStringLiteral("desk")).msg(),
                 QStringLiteral("该手机号未注册，请先注册"));
        ApiProbe renewed = signedIn(kFresh, QStringLiteral("desk"));
        const QJsonObject me = renewed.get(kInfo).data().toObject();
        QCOMPARE(me.value(u"id").toString(), userId);
        QCOMPARE(me.value(u"mobile").toString(), kFresh);
        // The first step was spent, and was for the old number.
        QCOMPARE(
            updateMobile(renewed, QStringLiteral("13912340000"), sendCode("13912340000")).msg(),
            kNoFirstStep);
    }

    // The setups edit demo rows or insert new ones directly, each giving the account one obstacle.
    // The messages differ by obstacle, so a row also shows which check answered.
    void cancellationRefused_data() {
        QTest::addColumn<QString>("setup");  // gives 严可 (20013) what stops the cancellation
        QTest::addColumn<QString>("msg");
        // MIN(id) limits the change to a single case with status 1.
        QTest::newRow("case in mediation")
            << "UPDATE mediate_orders SET mediator_id = 20013 WHERE id = "
               "(SELECT MIN(id) FROM mediate_orders WHERE status = '1')"
            << "您有调解中的案件，请办结或退回后再注销账户";
        QTest::newRow("membership")
            << "INSERT INTO memberships (company_id, user_id, role, enter_time) "
               "VALUES (10002, 20013, '1', 0)"
            << "您已加入调解组织，请先退出组织后再注销账户";
        QTest::newRow("pending creation request")
            << "UPDATE company_creation_requests SET user_id = 20013 WHERE status = '0'"
            << "您有待审核的机构创建申请，请撤回后再注销账户";
        QTest::newRow("pending join request")
            << "INSERT INTO join_requests (company_id, user_id, create_time) "
               "VALUES (10002, 20013, 0)"
            << "您有待审核的加入机构申请，请撤回后再注销账户";
        QTest::newRow("withdrawal under review")
            << "UPDATE withdrawal_applications SET applier_id = 20013 WHERE id = 891007"
            << "您有审核中的提现申请，请等待审核完成后再注销账户";
        QTest::newRow("withdrawable bill")
            << "UPDATE expenditure_bills SET payee_id = 20013 WHERE id = 890012"
            << "您有尚未提现的账单，请提现后再注销账户";
        // A refused application frees its bills again, so the message is the same as for a bill
        // never applied for.
        QTest::newRow("bill of a refused application")
            << "UPDATE expenditure_bills SET payee_id = 20013 WHERE id IN (SELECT bill_id FROM "
               "withdrawal_bills WHERE application_id = 891002)"
            << "您有尚未提现的账单，请提现后再注销账户";
    }
    void cancellationRefused() {
        QFETCH(QString, setup);
        QFETCH(QString, msg);
        ApiProbe api = p->as(kPlain);
        // Runs after the sign-in and straight on the live server's database, so the cancellation
        // has to judge the data as it stands at that moment.
        p->server().database().exec(setup);
        QCOMPARE(api.get(kCancel).msg(), msg);
        QCOMPARE(api.get(kInfo).code(), 200);
        // Signing in again shows that the account is still usable. It replaces the session in api,
        // so it comes last.
        QCOMPARE(login(kPlain, QStringLiteral("desk")).code(), 200);
    }

    void cancelled() {
        // Paid bills are settled and do not stop it.
        p->server().database().exec(QStringLiteral(
            "UPDATE expenditure_bills SET payee_id = 20013 WHERE id IN (SELECT bill_id FROM "
            "withdrawal_bills WHERE application_id = 891001)"));
        // Signs in on a named device so that the automatic login of that same device can be tried
        // after the cancellation.
        ApiProbe api = signedIn(kPlain, QStringLiteral("desk"));
        QCOMPARE(api.get(kCancel).code(), 200);

        // The old token must stop working at once, with the message for a lapsed session rather
        // than one about the cancellation.
        const auto after = api.get(kInfo);
        QCOMPARE(after.status, 401);
        QCOMPARE(after.msg(), QStringLiteral("登录已失效，请重新登录"));
        QCOMPARE(fastLogin(kPlain, QStringLiteral("desk")).code(), 401);
        // A cancelled number is told apart from an unknown one, which phoneChanged shows is
        // answered as not registered.
        QCOMPARE(login(kPlain, QStringLiteral("desk")).msg(), QStringLiteral("账户已注销"));
        QCOMPARE(
            p->api().post(kApp + QStringLiteral("/getVCode?flag=register&mobile=") + kPlain).msg(),
            QStringLiteral("账户已注销"));

        // The number stays with the cancelled account.
        ApiProbe other = p->as(kOtherPlain);
        // The other account passes the first step properly, so the refusal below can only concern
        // the number it asks for.
        QCOMPARE(checkCode(other, sendCode(kOtherPlain)).code(), 200);
        // sendCode expects 200, so a code can still be sent to the cancelled number; it is the
        // change itself that has to be refused.
        QCOMPARE(updateMobile(other, kPlain, sendCode(kPlain)).msg(),
                 QStringLiteral("该手机号已被其他账户使用"));
    }

    // Needs no setup, since the demo data already gives this mediator cases in mediation.
    void demoMediatorCannotCancel() {
        QCOMPARE(p->as(kDemo).get(kCancel).msg(),
                 QStringLiteral("您有调解中的案件，请办结或退回后再注销账户"));
    }
};

// Creates a QCoreApplication without a GUI, which supplies the event loop the probes wait on. The
// moc file is included below because a Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstAccountSecurity)
#include "tst_account_security.moc"
