/*
 * Exercises the HTTP API from outside, from refusals and sign-in to messages, versions and files,
 * with a new TestPlatform for each test row. Most tests follow one path: get a session, call a
 * route, then compare the HTTP status, the envelope's code and message, and the data. Sign-in
 * itself needs a picture code and an SMS code first, which the captcha and sendSms helpers fetch
 * and loginPath puts into the request. Since the server runs inside the test program, tests can
 * also shift its clock to reach expiry limits, read its database and trigger notices directly.
 */
#include "api_probe.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/notifier.h"
#include "test_platform.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

namespace {
const QString kDemo = QStringLiteral("13800000001");
const QString kColleague = QStringLiteral("13800000002");  // shares organisation 10001 with kDemo
const QString kStranger = QStringLiteral("13800000006");   // only in organisation 10003
const QString kApp = QStringLiteral("/api/user-service/employeeAppI");

// Puts the six sign-in values into the query without judging them, so a test can pass one wrong
// value and leave the others right. The values are percent-encoded on the way.
QString loginPath(const QString& phone, const QString& codeId, const QString& code,
                  const QString& imgCodeId, const QString& imgCode, const QString& device) {
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("mobile"), phone);
    q.addQueryItem(QStringLiteral("codeId"), codeId);
    q.addQueryItem(QStringLiteral("code"), code);
    q.addQueryItem(QStringLiteral("imgCodeId"), imgCodeId);
    q.addQueryItem(QStringLiteral("imgCode"), imgCode);
    q.addQueryItem(QStringLiteral("deviceId"), device);
    return kApp + QStringLiteral("/peopleMediateLoginWithCode?") + q.toString(QUrl::FullyEncoded);
}

// A few lines of text with a PDF's opening and closing marks, not a document anyone could read.
// The file tests compare it byte for byte, so its exact content does not matter to them.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";
}  // namespace

// Holds one platform per test row and the two requests that sign-in depends on. Tests that need
// other server options build a second platform of their own next to it.
class TstHttpApi : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> p;

    // The answer carries the picture and also its letters in imgCode, which is how the tests can
    // give the right answer without reading the image.
    QJsonObject captcha(ApiProbe& api) {
        return api.post(kApp + QStringLiteral("/getImgCode")).data().toObject();
    }
    // Gives back the id of the code, not the code. A refused request has no id in its data and
    // yields an empty string, so callers check for that when the sending itself matters.
    QString sendSms(ApiProbe& api, const QString& phone, const QString& flag) {
        const auto r = api.post(
            kApp +
            QStringLiteral("/getVCode?mobile=%1&flag=%2&appName=kestrelmed").arg(phone, flag));
        return r.data().toObject().value(u"id").toString();
    }

private slots:
    // A new platform for each row means no leftover codes, sessions or throttling from the row
    // before.
    void init() {
        p = std::make_unique<TestPlatform>();
        QVERIFY(p->ok());
    }
    void cleanup() { p.reset(); }

    // Two numbers are expected per row. Routing errors use the same number for the HTTP status and
    // the envelope, 404 or 405, while bad parameters come back as HTTP 200 with code 500 in the
    // body.
    void refusalsUseTheEnvelope_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");

        QTest::newRow("unknown path") << QByteArray("GET") << "/api/no/such/route" << QByteArray()
                                      << 404 << 404 << "接口不存在";
        QTest::newRow("wrong method") << QByteArray("GET") << kApp + "/getImgCode" << QByteArray()
                                      << 405 << 405 << "请求方法不支持";
        QTest::newRow("missing phone") << QByteArray("POST") << kApp + "/getVCode?flag=login"
                                       << QByteArray() << 200 << 500 << "参数错误：缺少mobile";
        QTest::newRow("malformed phone") << QByteArray("POST") << kApp + "/getVCode?mobile=12ab"
                                         << QByteArray() << 200 << 500 << "手机号格式不正确";
        QTest::newRow("unknown flag")
            << QByteArray("POST") << kApp + "/getVCode?mobile=13800000001&flag=reset"
            << QByteArray() << 200 << 500 << "参数错误：flag取值无效";
        // The number is well formed, so it passes the format check that stops 12ab above and is
        // refused because no account has it.
        QTest::newRow("unregistered phone asks for a login code")
            << QByteArray("POST") << kApp + "/getVCode?mobile=13911112222&flag=login"
            << QByteArray() << 200 << 500 << "该手机号未注册，请先注册";
        QTest::newRow("malformed JSON body")
            << QByteArray("POST")
            << "/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin"
            << QByteArray("{\"pageNumber\":") << 200 << 500 << "参数错误：请求体必须是JSON对象";
        // A number written as text is not converted, even though "1" could be read as one.
        QTest::newRow("page number as text")
            << QByteArray("POST")
            << "/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin"
            << QByteArray("{\"pageNumber\":\"1\",\"pageSize\":20}") << 200 << 500
            << "参数错误：pageNumber必须为整数";
        // The control routes sit at the root of the server. Under /api the same name is an unknown
        // path, even on this platform, where the routes are switched on.
        QTest::newRow("test control is off the /api tree")
            << QByteArray("GET") << "/api/test-control/connections" << QByteArray() << 404 << 404
            << "接口不存在";
    }

    void refusalsUseTheEnvelope() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, httpStatus);
        QFETCH(int, code);
        QFETCH(QString, msg);
        ApiProbe api = p->api();
        // The content type is sent just when there is a body, so a plain GET row does not claim to
        // carry JSON.
        const auto r =
            api.send(method, path, body, body.isEmpty() ? QByteArray() : "application/json");
        QCOMPARE(r.status, httpStatus);
        QCOMPARE(r.code(), code);
        QCOMPARE(r.msg(), msg);
        // The data key must be there in a refusal too, so a client can read the same envelope in
        // each case.
        QVERIFY(r.json.contains(u"data"));
    }

    void privateRoutesNeedALiveToken_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // A well-formed page request, so that with a live token these list routes have nothing to
        // object to in the body.
        const QByteArray page = "{\"pageNumber\":1,\"pageSize\":20,\"searchExample\":{}}";
        QTest::newRow("getEmployeeInfo")
            << QByteArray("GET") << "/api/user-service/employeeI/getEmployeeInfo" << QByteArray();
        QTest::newRow("updatePushFlag")
            << QByteArray("GET") << "/api/user-service/employeeI/updatePushFlag/1" << QByteArray();
        QTest::newRow("certification")
            << QByteArray("GET") << "/api/user-service/certification/getByEmployee" << QByteArray();
        QTest::newRow("my organisations")
            << QByteArray("GET") << "/api/user-service/companyI/getLoginUserFirmAndMediationOrg"
            << QByteArray();
        QTest::newRow("organisation search")
            << QByteArray("POST") << "/api/user-service/companyI/searchInfoPageByCondition" << page;
        QTest::newRow("messages") << QByteArray("POST") << "/api/msg-service/msgRecord/findPage"
                                  << page;
        QTest::newRow("unread count")
            << QByteArray("GET") << "/api/msg-service/msgRecord/getUnReadCount" << QByteArray();
        QTest::newRow("read all") << QByteArray("GET") << "/api/msg-service/msgRecord/readAll"
                                  << QByteArray();
        QTest::newRow("version")
            << QByteArray("GET")
            << "/api/version-service/version/checkVersion?versionCode=1&projectType=3&optSystem=3"
            << QByteArray();
        QTest::newRow("upload") << QByteArray("POST") << "/api/file-service/file/upload"
                                << QByteArray();
        // No file with id 1 has to exist. The row is about the token check, and a 404 with a live
        // token still passes.
        QTest::newRow("preview") << QByteArray("GET") << "/api/file-service/file/preview/1"
                                 << QByteArray();
        QTest::newRow("delete") << QByteArray("GET") << "/api/file-service/file/delete/1"
                                << QByteArray();
        QTest::newRow("word2pdf") << QByteArray("GET")
                                  << "/api/file-service/fileConverter/word2PdfPreview/1"
                                  << QByteArray();
        const QString desk = QStringLiteral("/api/order-service/personMediate/");
        QTest::newRow("case list") << QByteArray("POST") << desk + "findPageApp" << page;
        QTest::newRow("reclaimed cases")
            << QByteArray("POST") << desk + "pagedQueryRecycledApp" << page;
        // Bodies like this one may well be refused once the caller is known. Without a live token
        // the answer has to be 401 regardless of what the body holds.
        QTest::newRow("receive") << QByteArray("POST") << desk + "receive" << QByteArray("{}");
        QTest::newRow("batch receive")
            << QByteArray("POST") << desk + "batch/receive" << QByteArray("[]");
        QTest::newRow("give back") << QByteArray("POST") << desk + "chargeback" << QByteArray("[]");
        QTest::newRow("transfer") << QByteArray("POST") << desk + "reassignment"
                                  << QByteArray("{}");
        QTest::newRow("members") << QByteArray("GET")
                                 << "/api/user-service/employeeI/findByCompanyId/10001"
                                 << QByteArray();
        QTest::newRow("area tree")
            << QByteArray("GET") << "/api/user-service/area/getAreaTree" << QByteArray();
        QTest::newRow("simple area tree")
            << QByteArray("GET") << "/api/user-service/area/getSimpleAreaTree" << QByteArray();
    }

    void privateRoutesNeedALiveToken() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // A real session is needed twice below: as the token that must work, and as the base of
        // one that must not.
        const auto session = p->signIn(kDemo, QStringLiteral("desk-1"));
        QVERIFY(!session.token.isEmpty());

        // No token, an invented one, and the live token behind the prefix "Bearer ". The last
        // shows that the header is compared as a whole and the prefix is not stripped.
        for (const QString& token : {QString(), QStringLiteral("not-a-token"),
                                     QStringLiteral("Bearer ") + session.token}) {
            ApiProbe api = p->api(token);
            const auto r = api.send(method, path, body, "application/json");
            QCOMPARE(r.status, 401);
            QCOMPARE(r.code(), 401);
            QCOMPARE(r.msg(), QStringLiteral("登录已失效，请重新登录"));
        }
        ApiProbe api = p->api(session.token);
        // Anything but 401 will do, because many rows send incomplete input and are refused for
        // that. It proves that the three refusals above were due to the token.
        QCOMPARE_NE(api.send(method, path, body, "application/json").status, 401);
    }

    // The order of the attempts matters. Each failure must leave both codes usable for the next
    // one, and the success in the middle must use up both.
    void loginChecksCodesAndSpendsThem() {
        ApiProbe api = p->api();
        const auto c = captcha(api);
        const QString id = c.value(u"id").toString();
        const QString img = c.value(u"imgCode").toString();
        QCOMPARE(img.size(), 4);
        // The picture travels as base64 text. Decoding it as PNG shows that it is a real image and
        // not just a filled field.
        const QImage picture = QImage::fromData(
            QByteArray::fromBase64(c.value(u"codeImage").toString().toLatin1()), "PNG");
        QVERIFY(!picture.isNull());

        const QString codeId = sendSms(api, kDemo, QStringLiteral("login"));
        QVERIFY(!codeId.isEmpty());
        // The SMS code is right here and the picture code wrong, and the complaint is about the
        // picture. A failed try does not use up the SMS code, which still works two requests
        // later.
        QCOMPARE(api.post(loginPath(kDemo, codeId, "123456", id, "ZZZZ", "d")).msg(),
                 QStringLiteral("图形验证码错误"));
        // Now the picture code is right and the SMS code wrong, so the check gets one step further
        // and names the other fault.
        QCOMPARE(api.post(loginPath(kDemo, codeId, "654321", id, img, "d")).msg(),
                 QStringLiteral("验证码错误"));
        // The picture survives a wrong SMS code; its letters match in any case.
        const auto ok = api.post(loginPath(kDemo, codeId, "123456", id, img.toLower(), "d"));
        QCOMPARE(ok.code(), 200);
        const auto user = ok.data().toObject();
        QCOMPARE(user.value(u"id").toString(), QStringLiteral("20001"));
        QCOMPARE(user.value(u"mobile").toString(), kDemo);
        // The tests elsewhere treat the token as opaque; here its length is fixed at 64
        // characters.
        QCOMPARE(user.value(u"accessToken").toString().size(), 64);
        for (const auto& key : user.keys())
            QVERIFY2(user.value(key).isString(), qPrintable(key));  // the client reads texts

        // A new picture is needed to reach the SMS check at all, since the first one went with the
        // successful sign-in. The spent SMS code is then the one thing wrong.
        const auto c2 = captcha(api);
        QCOMPARE(api.post(loginPath(kDemo, codeId, "123456", c2.value(u"id").toString(),
                                    c2.value(u"imgCode").toString(), "d"))
                     .msg(),
                 QStringLiteral("验证码已使用，请重新获取"));
        // Both codes are used up by now. The picture's message comes back because it is checked
        // first.
        QCOMPARE(api.post(loginPath(kDemo, codeId, "123456", id, img, "d")).msg(),
                 QStringLiteral("图形验证码已失效，请刷新后重试"));
    }

    void smsCodesExpireAndThrottle() {
        ApiProbe api = p->api();
        const QString first = sendSms(api, kDemo, QStringLiteral("login"));
        QVERIFY(!first.isEmpty());
        // A second code for the same number straight after the first is held back. No time passes
        // between the two requests on the shifted clock.
        QCOMPARE(api.post(kApp + QStringLiteral("/getVCode?mobile=13800000001&flag=login")).msg(),
                 QStringLiteral("验证码发送过于频繁，请稍后再试"));
        // 301 seconds, one more than the five minutes a code lives. The picture is fetched after
        // the shift so that it is still fresh and the SMS code alone has expired.
        p->server().clock().shift(5 * 60 + 1);
        const auto c = captcha(api);
        QCOMPARE(api.post(loginPath(kDemo, first, "123456", c.value(u"id").toString(),
                                    c.value(u"imgCode").toString(), "d"))
                     .msg(),
                 QStringLiteral("验证码已过期，请重新获取"));
        // A register code does not sign in, even when it is right.
        const QString other =
            sendSms(api, QStringLiteral("13911112222"), QStringLiteral("register"));
        // The picture from the failed attempt above is used again, which works because that
        // attempt did not spend it. The number has no account, and that is what the refusal names.
        QCOMPARE(api.post(loginPath(QStringLiteral("13911112222"), other, "123456",
                                    c.value(u"id").toString(), c.value(u"imgCode").toString(), "d"))
                     .msg(),
                 QStringLiteral("该手机号未注册，请先注册"));
        // The throttle on this number has passed as well, because its last code was sent before
        // the clock moved by 301 seconds.
        QVERIFY(!sendSms(api, kDemo, QStringLiteral("login")).isEmpty());
    }

    void registrationJoinsAndNotifiesAdministrators() {
        ApiProbe api = p->api();
        const QString phone = QStringLiteral("13911112222");
        const QString codeId = sendSms(api, phone, QStringLiteral("register"));
        const auto c = captcha(api);
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("employeeName"), QStringLiteral("郑新"));
        q.addQueryItem(QStringLiteral("mobile"), phone);
        q.addQueryItem(QStringLiteral("codeId"), codeId);
        q.addQueryItem(QStringLiteral("code"), QStringLiteral("123456"));
        q.addQueryItem(QStringLiteral("imgCodeId"), c.value(u"id").toString());
        q.addQueryItem(QStringLiteral("imgCode"), c.value(u"imgCode").toString());
        q.addQueryItem(QStringLiteral("companyId"), QStringLiteral("10001"));
        q.addQueryItem(QStringLiteral("deviceId"), QStringLiteral("new-desk"));
        const auto r = api.post(kApp + QStringLiteral("/peopleMediateRegister?") +
                                q.toString(QUrl::FullyEncoded));
        QCOMPARE(r.code(), 200);
        QCOMPARE(r.data().toObject().value(u"employeeName").toString(), QStringLiteral("郑新"));
        // Registration signs the new user in at once: the token from its answer is used directly,
        // with no separate login.
        ApiProbe newcomer = p->api(r.data().toObject().value(u"accessToken").toString());
        QCOMPARE(newcomer
                     .get(QStringLiteral("/api/user-service/companyI/"
                                         "getLoginUserFirmAndMediationOrg"))
                     .data()
                     .toArray()
                     .size(),
                 0);  // a request, not yet a membership

        ApiProbe admin = p->api(p->signIn(kDemo, QStringLiteral("desk-1")).token);
        // Messages come newest first, so a page of one holds the notice that the registration has
        // just caused.
        const auto page = admin.postJson(QStringLiteral("/api/msg-service/msgRecord/findPage"),
                                         {{"pageNumber", 1}, {"pageSize", 1}});
        const auto newest = page.data().toObject().value(u"content").toArray().at(0).toObject();
        QCOMPARE(newest.value(u"command").toString(), QStringLiteral("1020101"));
        // The content field is a text that itself holds JSON, so it has to be parsed a second time
        // before its keys can be read.
        const auto content =
            QJsonDocument::fromJson(newest.value(u"content").toString().toUtf8()).object();
        QCOMPARE(content.value(u"申请人").toString(), QStringLiteral("郑新"));
        QCOMPARE(content.value(u"extras").toObject().value(u"companyId").toString(),
                 QStringLiteral("10001"));

        // This number was sent a code moments ago, yet the answer names the existing account and
        // not the sending frequency. Registration is therefore looked at before the throttle.
        QCOMPARE(
            api.post(kApp + QStringLiteral("/getVCode?mobile=%1&flag=register").arg(phone)).msg(),
            QStringLiteral("该手机号已注册，请直接登录"));
    }

    void automaticLoginOnlyForTheSignedInDevice() {
        const auto first = p->signIn(kDemo, QStringLiteral("desk-A"));
        ApiProbe api = p->api();
        const QString fast = kApp + QStringLiteral("/peopleMediateFastLogin?mobile=%1&deviceId=%2");

        // The right phone with an unknown device is refused, and next a known device with another
        // phone. The two have to match as a pair.
        QCOMPARE(api.get(fast.arg(kDemo, QStringLiteral("guessed"))).msg(),
                 QStringLiteral("自动登录已失效，请重新登录"));
        QCOMPARE(api.get(fast.arg(kColleague, QStringLiteral("desk-A"))).code(), 401);

        const auto renewed = api.get(fast.arg(kDemo, QStringLiteral("desk-A")));
        QCOMPARE(renewed.code(), 200);
        const QString token = renewed.data().toObject().value(u"accessToken").toString();
        // The automatic login must issue a different token. The next check shows that the earlier
        // one stops working with it, so a client has to store the new token each time.
        QVERIFY(!token.isEmpty() && token != first.token);
        QCOMPARE(p->api(first.token)
                     .get(QStringLiteral("/api/user-service/employeeI/getEmployeeInfo"))
                     .status,
                 401);
        QCOMPARE(
            p->api(token).get(QStringLiteral("/api/user-service/employeeI/getEmployeeInfo")).code(),
            200);

        // A sign-in on another device ends desk-A's session and its automatic login.
        p->signIn(kDemo, QStringLiteral("desk-B"));
        // The message tells this case apart from an ordinary expired session: the account was
        // taken over by a sign-in elsewhere, and the client can say so.
        const auto stale =
            p->api(token).get(QStringLiteral("/api/user-service/employeeI/getEmployeeInfo"));
        QCOMPARE(stale.status, 401);
        QCOMPARE(stale.msg(), QStringLiteral("您的账号已在其他设备登录，请重新登录"));
        QCOMPARE(api.get(fast.arg(kDemo, QStringLiteral("desk-A"))).code(), 401);
        QCOMPARE(api.get(fast.arg(kDemo, QStringLiteral("desk-B"))).code(), 200);
    }

    // Three users ask the same routes: one, a colleague in the same organisation, and one from
    // another organisation. Each must get their own organisations and messages, and sharing an
    // organisation must not open an upload that has not been attached to anything.
    void usersSeeOnlyTheirOwnData() {
        ApiProbe demo = p->api(p->signIn(kDemo, QStringLiteral("d1")).token);
        ApiProbe colleague = p->api(p->signIn(kColleague, QStringLiteral("d2")).token);
        ApiProbe stranger = p->api(p->signIn(kStranger, QStringLiteral("d3")).token);

        const QString orgs =
            QStringLiteral("/api/user-service/companyI/getLoginUserFirmAndMediationOrg");
        const auto mine = demo.get(orgs).data().toArray();
        // Mediation organisations and firms alike, in the order the user joined them.
        QCOMPARE(mine.size(), 3);
        QCOMPARE(mine[0].toObject().value(u"id").toString(), QStringLiteral("10001"));
        // Role 0 goes with the organisation this user administers, role 1 with the second, where
        // the user is an ordinary member.
        QCOMPARE(mine[0].toObject().value(u"role").toString(), QStringLiteral("0"));
        QCOMPARE(mine[1].toObject().value(u"role").toString(), QStringLiteral("1"));
        QCOMPARE(mine[2].toObject().value(u"id").toString(), QStringLiteral("10004"));
        QCOMPARE(mine[2].toObject().value(u"businessType").toString(), QStringLiteral("2"));
        const auto theirs = stranger.get(orgs).data().toArray();
        QCOMPARE(theirs.size(), 1);
        QCOMPARE(theirs[0].toObject().value(u"id").toString(), QStringLiteral("10003"));

        const QString page = QStringLiteral("/api/msg-service/msgRecord/findPage");
        const QJsonObject body{{"pageNumber", 1},
                               {"pageSize", 40},
                               {"searchExample", QJsonObject{{"appName", "ospreydesk"}}}};
        QCOMPARE(demo.postJson(page, body).data().toObject().value(u"totalElements").toInt(), 7);
        const auto strangerMsgs = stranger.postJson(page, body).data().toObject();
        QCOMPARE(strangerMsgs.value(u"totalElements").toInt(), 1);
        QCOMPARE(
            strangerMsgs.value(u"content").toArray()[0].toObject().value(u"receiverId").toString(),
            QStringLiteral("20006"));

        // Uploaded but left unattached on purpose, since the refusals below depend on the file
        // belonging to its uploader alone.
        const auto up = demo.upload(QStringLiteral("/api/file-service/file/upload"),
                                    QStringLiteral("证据.pdf"), kPdf);
        const QString fileId = up.data().toObject().value(u"fileId").toString();
        const QString preview = QStringLiteral("/api/file-service/file/preview/") + fileId;
        // Not attached to anything yet: the uploader's alone, even within the organisation.
        QCOMPARE(colleague.get(preview).status, 403);
        const auto refused = stranger.get(preview);
        QCOMPARE(refused.status, 403);
        QCOMPARE(refused.msg(), QStringLiteral("无权访问该文件"));
        // The owner's preview that follows also shows that this refused deletion left the file in
        // place.
        QCOMPARE(colleague.get(QStringLiteral("/api/file-service/file/delete/") + fileId).msg(),
                 QStringLiteral("只能删除自己上传的文件"));
        QCOMPARE(demo.get(preview).status, 200);
    }

    // Reading pages does not mark messages as read by itself in this test; the unread count is
    // taken again only after readAll, and must then start counting from zero.
    void messagesPageCountAndReadAll() {
        ApiProbe demo = p->api(p->signIn(kDemo, QStringLiteral("d1")).token);
        const QString count = QStringLiteral("/api/msg-service/msgRecord/getUnReadCount");
        QCOMPARE(demo.get(count).data().toInt(), 3);

        // Seven messages in pages of five leave two for page 2, while totalElements stays at seven
        // because it counts the whole result.
        const auto second = demo.postJson(QStringLiteral("/api/msg-service/msgRecord/findPage"),
                                          {{"pageNumber", 2}, {"pageSize", 5}})
                                .data()
                                .toObject();
        QCOMPARE(second.value(u"totalElements").toInt(), 7);
        const auto items = second.value(u"content").toArray();
        QCOMPARE(items.size(), 2);  // newest first: the oldest two are on page 2
        QCOMPARE(items[1].toObject().value(u"command").toString(), QStringLiteral("1020202"));
        // Fields must be texts or null, never numbers or booleans. The key is passed along so that
        // a failure names the field.
        for (const auto& key : items[0].toObject().keys()) {
            const auto v = items[0].toObject().value(key);
            QVERIFY2(v.isString() || v.isNull(), qPrintable(key));
        }
        // The content object keeps its keys in the order they were written.
        // Written in the notice's own order, which is not the sorted one.
        const QString content = items[1].toObject().value(u"content").toString();
        // Positions in the raw text are compared because QJsonObject sorts its keys. Parsing the
        // content first would lose the order that is being checked.
        QVERIFY(content.indexOf(QStringLiteral("机构名称")) <
                content.indexOf(QStringLiteral("审核结果")));
        QVERIFY(content.indexOf(QStringLiteral("审核结果")) <
                content.indexOf(QStringLiteral("extras")));

        QCOMPARE(demo.get(QStringLiteral("/api/msg-service/msgRecord/readAll")).code(), 200);
        QCOMPARE(demo.get(count).data().toInt(), 0);
        // Raises a notice inside the server without going through a route. The count of 1 shows
        // that readAll covered the messages of that moment and not those that come later.
        p->server().notifier().joinReviewed(20001, 10002, true);
        QCOMPARE(demo.get(count).data().toInt(), 1);
    }

    void versionCheck_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("hasUpdate");
        QTest::addColumn<QString>("version");
        // Build 6 is the newest for this system, so an equal version code brings no update and an
        // empty version text.
        QTest::newRow("desktop, current build")
            << "versionCode=6&projectType=3&optSystem=3" << false << "";
        QTest::newRow("desktop, older build")
            << "versionCode=5&projectType=3&optSystem=3" << true << "1.0.0";
        // The same question with another optSystem gets another version, so each system is
        // compared with its own newest build.
        QTest::newRow("android, older build")
            << "versionCode=1&projectType=3&optSystem=1" << true << "1.1.0";
    }

    void versionCheck() {
        QFETCH(QString, query);
        QFETCH(bool, hasUpdate);
        QFETCH(QString, version);
        ApiProbe demo = p->api(p->signIn(kDemo, QStringLiteral("d1")).token);
        const auto data =
            demo.get(QStringLiteral("/api/version-service/version/checkVersion?") + query)
                .data()
                .toObject();
        QCOMPARE(data.value(u"hasUpdate").toBool(), hasUpdate);
        // These two keep their JSON types, boolean and number, unlike the message fields, which
        // are texts. The types are checked even when there is no update.
        QVERIFY(data.value(u"isForce").isBool());
        QVERIFY(data.value(u"fileSize").isDouble());
        QCOMPARE(data.value(u"version").toString(), version);
        // A download path is given exactly when there is something to download; both sides of the
        // comparison flip together.
        QCOMPARE(data.value(u"path").toString().isEmpty(), !hasUpdate);
    }

    void forcedUpdateAndBadVersionQuery() {
        ApiProbe demo = p->api(p->signIn(kDemo, QStringLiteral("d1")).token);
        // Built from the origin without a token, because the control routes lie outside /api and
        // ask for no session.
        ApiProbe control(p->origin());
        // Publishes build 7 for the desktop, which makes build 6 outdated. In the table test above
        // the same query still counts as current.
        QCOMPARE(control
                     .postJson(QStringLiteral("/test-control/version"), {{"optSystem", "3"},
                                                                         {"versionCode", 7},
                                                                         {"version", "1.0.1"},
                                                                         {"isForce", true},
                                                                         {"content", "安全更新"}})
                     .code(),
                 200);
        const auto data = demo.get(QStringLiteral("/api/version-service/version/checkVersion?"
                                                  "versionCode=6&projectType=3&optSystem=3"))
                              .data()
                              .toObject();
        QVERIFY(data.value(u"isForce").toBool());
        QCOMPARE(data.value(u"content").toString(), QStringLiteral("安全更新"));
        QCOMPARE(
            demo.get(QStringLiteral("/api/version-service/version/checkVersion?optSystem=3")).msg(),
            QStringLiteral("参数错误：缺少versionCode"));
        // A value that is present but not a number gets a message of its own, different from the
        // one for a missing parameter.
        QCOMPARE(
            demo.get(QStringLiteral(
                         "/api/version-service/version/checkVersion?versionCode=x&optSystem=3"))
                .msg(),
            QStringLiteral("参数错误：versionCode必须为整数"));
    }

    // Follows one file from upload through preview and conversion to deletion. The order matters,
    // as the last preview has to show that the file is really gone.
    void filesUploadPreviewConvertDelete() {
        ApiProbe demo = p->api(p->signIn(kDemo, QStringLiteral("d1")).token);
        const auto up = demo.upload(QStringLiteral("/api/file-service/file/upload"),
                                    QStringLiteral("调解协议.pdf"), kPdf);
        QCOMPARE(up.code(), 200);
        const auto info = up.data().toObject();
        QCOMPARE(info.value(u"fileName").toString(), QStringLiteral("调解协议.pdf"));
        QCOMPARE(info.value(u"fileSuffix").toString(), QStringLiteral("pdf"));
        // The size is counted in bytes and must match what was sent, so nothing may be added to or
        // cut from the content.
        QCOMPARE(info.value(u"fileSize").toInt(), kPdf.size());
        QVERIFY(info.value(u"fileId").isString());
        QVERIFY(info.value(u"createTime").isString());
        const QString id = info.value(u"fileId").toString();
        // Named by 128 random bits: one upload's id says nothing of the next.
        static const QRegularExpression unguessable(QStringLiteral("^[0-9a-f]{32}$"));
        QVERIFY2(unguessable.match(id).hasMatch(), qPrintable(id));
        // The id appears under two names in the answer, and both must stay the same.
        QCOMPARE(info.value(u"id").toString(), id);
        // Only the end is compared, since the first part of the address depends on where this
        // platform is listening.
        QVERIFY(info.value(u"fileUrl")
                    .toString()
                    .endsWith(QStringLiteral("/api/file-service/file/preview/") + id));

        const auto bytes = demo.get(QStringLiteral("/api/file-service/file/preview/") + id);
        QCOMPARE(bytes.body, kPdf);
        QCOMPARE(bytes.contentType, QByteArray("application/pdf"));
        // A file that is already a PDF passes through the converter route unchanged.
        QCOMPARE(
            demo.get(QStringLiteral("/api/file-service/fileConverter/word2PdfPreview/") + id).body,
            kPdf);

        // Starts with PK and the bytes 3 and 4, the signature of the ZIP container that .docx
        // files use. The rest is plain text, which does not matter because the conversion is
        // refused.
        const auto doc =
            demo.upload(QStringLiteral("/api/file-service/file/upload"),
                        QStringLiteral("note.docx"), QByteArray("PK\x03\x04 not a pdf"));
        const QString docId = doc.data().toObject().value(u"fileId").toString();
        QVERIFY2(unguessable.match(docId).hasMatch() && docId != id, qPrintable(docId));
        const auto refused =
            demo.get(QStringLiteral("/api/file-service/fileConverter/word2PdfPreview/") + docId);
        // The format is reported as unsupported, 415, and the client gets a message it can show
        // instead of an empty preview.
        QCOMPARE(refused.status, 415);
        QVERIFY(refused.msg().contains(QStringLiteral("暂不支持")));

        QCOMPARE(demo.get(QStringLiteral("/api/file-service/file/delete/") + id).code(), 200);
        QCOMPARE(demo.get(QStringLiteral("/api/file-service/file/preview/") + id).status, 404);

        // A plain text body is refused for its type, before the server looks for a file in it.
        QCOMPARE(
            demo.post(QStringLiteral("/api/file-service/file/upload"), "x", "text/plain").msg(),
            QStringLiteral("参数错误：请求必须为multipart/form-data"));
    }

    void pushFlagAndCertification() {
        ApiProbe demo = p->api(p->signIn(kDemo, QStringLiteral("d1")).token);
        const QString info = QStringLiteral("/api/user-service/employeeI/getEmployeeInfo");
        // The flag is read before it is changed, so the second reading proves the change and not a
        // value that was there from the start.
        QCOMPARE(demo.get(info).data().toObject().value(u"pushFlag").toString(),
                 QStringLiteral("0"));
        QCOMPARE(demo.get(QStringLiteral("/api/user-service/employeeI/updatePushFlag/1")).code(),
                 200);
        QCOMPARE(demo.get(info).data().toObject().value(u"pushFlag").toString(),
                 QStringLiteral("1"));
        QCOMPARE(demo.get(QStringLiteral("/api/user-service/employeeI/updatePushFlag/on")).msg(),
                 QStringLiteral("参数错误：推送开关只能为0或1"));

        const auto cert = demo.get(QStringLiteral("/api/user-service/certification/getByEmployee"))
                              .data()
                              .toObject();
        QCOMPARE(cert.value(u"status").toString(), QStringLiteral("2"));
        QCOMPARE(cert.value(u"employee").toObject().value(u"id").toString(),
                 QStringLiteral("20001"));
        // The field must be present with a null value. A missing key would read as undefined,
        // which isNull() does not accept.
        QVERIFY(cert.value(u"refuseReason").isNull());
        ApiProbe stranger = p->api(p->signIn(kStranger, QStringLiteral("d3")).token);
        const auto none =
            stranger.get(QStringLiteral("/api/user-service/certification/getByEmployee"));
        // Having no certification is a normal answer, code 200 with null data, and not an error
        // the client would have to handle.
        QCOMPARE(none.code(), 200);
        QVERIFY(none.data().isNull());
    }

    // Each answers the correct page or a clear refusal, never a 500 or the wrong page.
    void oddInputsGetClearAnswers_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");
        const QString search =
            QStringLiteral("/api/open-api/companyInfo/searchInfoPageByConditionWithOutLogin");
        QTest::newRow("search text of 50,001 characters")
            << search
            << "{\"searchExample\":{\"companyCondition\":\"" + QByteArray(50001, 'a') + "\"}}"
            << 500 << "参数错误：companyCondition不能超过100个字符";
        // 4294967297 is 2^32 + 1. Cut down to 32 bits it would be 1, and the first page would come
        // back as if it had been asked for.
        QTest::newRow("page number past 2^32 is not read modulo")
            << search << QByteArray("{\"pageNumber\":4294967297}") << 500
            << "参数错误：pageNumber超出范围";
        // One below the smallest signed 64-bit number, so it cannot be held as an integer at all.
        // That is why the message speaks of the type and not of the range.
        QTest::newRow("negative page size past 2^63")
            << search << QByteArray("{\"pageSize\":-9223372036854775809}") << 500
            << "参数错误：pageSize必须为整数";
        // The largest page number accepted here. Its offset is (2^31 - 2) * 200, about 429
        // billion, so it has to be worked out in 64 bits to land past the end.
        QTest::newRow("page number 2^31-1 is an empty last page")
            << search << QByteArray("{\"pageNumber\":2147483647,\"pageSize\":200}") << 200
            << "操作成功";
    }

    void oddInputsGetClearAnswers() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, code);
        QFETCH(QString, msg);
        const auto r = p->api().post(path, body);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.code(), code);
        QCOMPARE(r.msg(), msg);
        // Only one row is accepted. Its page is empty, but the total still counts the
        // organisations, which tells a page past the end from a search that found nothing.
        if (code == 200) {
            QVERIFY(r.data().toObject().value(u"content").toArray().isEmpty());
            QVERIFY(r.data().toObject().value(u"totalElements").toInt() > 0);
        }
    }

    void filesWithoutSuffixAndStrictIds() {
        ApiProbe demo = p->api(p->signIn(kDemo, QStringLiteral("d1")).token);
        const auto up = demo.upload(QStringLiteral("/api/file-service/file/upload"),
                                    QStringLiteral("README"), QByteArray("plain words"));
        QCOMPARE(up.code(), 200);
        // A name without a dot gives an empty suffix, and the file can still be stored and read
        // back.
        QCOMPARE(up.data().toObject().value(u"fileSuffix").toString(), QString());
        const QString id = up.data().toObject().value(u"fileId").toString();
        const QString preview = QStringLiteral("/api/file-service/file/preview/");
        QCOMPARE(demo.get(preview + id).body, QByteArray("plain words"));
        // Variants that a lenient number or path parser might take for the same id: a sign,
        // spaces, a leading zero, a decimal part. Each must be unknown, so a file has exactly one
        // address.
        for (const QString& alias :
             {QStringLiteral("+") + id, QStringLiteral("%20") + id, id + QStringLiteral("%20"),
              QStringLiteral("0") + id, id + QStringLiteral(".0")})
            QVERIFY2(demo.get(preview + alias).status == 404, qPrintable(alias));

        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>1</script></svg>";
        const auto picture = demo.upload(QStringLiteral("/api/file-service/file/upload"),
                                         QStringLiteral("a.svg"), svg);
        const auto served =
            demo.get(preview + picture.data().toObject().value(u"fileId").toString());
        // The markup is returned as it was uploaded, script element included; the server does not
        // rewrite content.
        QCOMPARE(served.body, svg);
        // With this header a browser keeps to the declared type and does not guess another from
        // the bytes.
        QCOMPARE(served.header("X-Content-Type-Options"), QByteArray("nosniff"));
    }

    void expiredCodesArePurged() {
        ApiProbe api = p->api();
        for (int i = 0; i < 5; ++i) QVERIFY(!captcha(api).isEmpty());
        QVERIFY(!sendSms(api, kDemo, QStringLiteral("login")).isEmpty());
        // Rows are counted directly in the tables, because expired codes are refused whether or
        // not they have been deleted.
        auto& db = p->server().database();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM captchas")).toInt(), 5);
        // Two hours are well past the five minutes an SMS code lives. The single row left in each
        // table afterwards is the one requested after the shift.
        p->server().clock().shift(2 * 3600);
        QVERIFY(!captcha(api).isEmpty());
        QVERIFY(!sendSms(api, kDemo, QStringLiteral("login")).isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM captchas")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sms_codes")).toInt(), 1);
    }

    void automaticLoginGuessesAreThrottled() {
        p->signIn(kDemo, QStringLiteral("desk-A"));
        ApiProbe api = p->api();
        const QString fast = kApp + QStringLiteral("/peopleMediateFastLogin?mobile=%1&deviceId=%2");
        // Five wrong devices in a row for one phone, each answered with an ordinary 401. The sixth
        // request is the first to be held, although its device is right.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(api.get(fast.arg(kDemo, QStringLiteral("guess-%1").arg(i))).code(), 401);
        // Even the right device now waits; an SMS sign-in is still open to it.
        const auto held = api.get(fast.arg(kDemo, QStringLiteral("desk-A")));
        QCOMPARE(held.code(), 429);
        QVERIFY(held.msg().contains(QStringLiteral("过于频繁")));
        // 901 seconds, one more than a quarter of an hour. The device was never signed out by the
        // guessing, so it gets in again without a new code.
        p->server().clock().shift(15 * 60 + 1);
        QCOMPARE(api.get(fast.arg(kDemo, QStringLiteral("desk-A"))).code(), 200);

        // One address trying many phones is held too.
        for (int i = 0; i < 29; ++i)
            QCOMPARE(api.get(fast.arg(QStringLiteral("139%1").arg(i, 8, 10, QChar(u'0')),
                                      QStringLiteral("x")))
                         .code(),
                     401);
        // The loop above used 29 different numbers, 13900000000 to 13900000028, so no single phone
        // had many failures. This phone and device are a valid pair, and the hold comes from the
        // shared address.
        QCOMPARE(api.get(fast.arg(kDemo, QStringLiteral("desk-A"))).code(), 429);
        // This hold is over after 61 seconds, while the test gives the one on a single phone 15
        // minutes and a second.
        p->server().clock().shift(61);
        QCOMPARE(api.get(fast.arg(kDemo, QStringLiteral("desk-A"))).code(), 200);
    }

    void automaticLoginEndsDaysAfterTheLastCodeSignIn_data() {
        QTest::addColumn<int>("days");
        // Zero is a mark for the test itself: it leaves the server option untouched, so the
        // built-in period is what gets measured.
        QTest::newRow("default of 30 days") << 0;
        QTest::newRow("configured 2 days") << 2;
    }

    void automaticLoginEndsDaysAfterTheLastCodeSignIn() {
        QFETCH(int, days);
        // The options have to be changed before the server starts, so this test builds its own
        // platform and does not use the one from init().
        TestPlatform platform([&](ServerOptions& o) {
            if (days > 0) o.autoLoginDays = days;
        });
        QVERIFY(platform.ok());
        const int limit = days > 0 ? days : 30;
        platform.signIn(kDemo, QStringLiteral("desk-A"));
        ApiProbe api = platform.api();
        const QString fast =
            kApp + QStringLiteral("/peopleMediateFastLogin?mobile=%1&deviceId=desk-A").arg(kDemo);
        // Renewals along the way do not move the end.
        platform.server().clock().shift(qint64(limit) * 86400 - 3600);
        // One hour before the end. For 2 days the shift is 172800 - 3600 = 169200 seconds, and the
        // login still works and renews the session.
        QCOMPARE(api.get(fast).code(), 200);
        platform.server().clock().shift(7200);
        // Another two hours lead to one hour past the end. The renewal just made did not extend
        // the period, which counts from the sign-in with a code.
        QCOMPARE(api.get(fast).code(), 401);
        // A new sign-in with a code starts the period again.
        platform.signIn(kDemo, QStringLiteral("desk-A"));
        QCOMPARE(api.get(fast).code(), 200);
    }

    void testControlRoutesNeedTheFlag() {
        // The second argument switches the control routes off; the other tests here run with them
        // available.
        TestPlatform plain(5000, /*testControl=*/false);
        QVERIFY(plain.ok());
        ApiProbe api = plain.api();
        // The answer is 404, as for a path that does not exist, and not a refusal that would admit
        // the route is there.
        QCOMPARE(api.get(QStringLiteral("/test-control/sms?mobile=13800000001")).status, 404);
        QCOMPARE(api.post(QStringLiteral("/test-control/clock?seconds=60")).status, 404);
    }
};

QTEST_GUILESS_MAIN(TstHttpApi)
#include "tst_http_api.moc"
