/*
 * Runs the preference store, the session token and the signed-in user together over a temporary
 * ini file, with a local scripted server in place of the platform. The store and the session are
 * shared by the whole process, so init() resets both before every test function. Tests that need
 * the network build ApiClient, UserService and UserModel in that order, each from the one before,
 * and wait for the returned result with await(). A second UserModel made on the same store plays
 * the part of a restarted program.
 */
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "crafted_server.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/user_service.h"
#include "view_model/user_model.h"

namespace {
// The id is derived from the number: "13800000001" gives "u-13800000001", the id the scripted
// replies carry, so a reply describes the same person as the stored user.
UserInfo user(const QString& mobile, const QString& token = "tok") {
    UserInfo u;
    u.id = "u-" + mobile;
    u.mobile = mobile;
    u.accessToken = token;
    u.role = "0";
    return u;
}
}  // namespace

class TestStorageSession : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void init() {
        // The order matters: the old file goes first, then an empty store is opened, and the
        // session reloads last so that it does not keep the user of the previous test.
        QFile::remove(m_dir.filePath("prefs.ini"));
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
    }

    void fileIsOwnerOnly() {
        QVERIFY(StorageManager::putString("k", "v"));
        const QFileInfo info(StorageManager::filePath());
        QVERIFY(info.exists());
        // On Unix Qt reports the current user's rights a second time as the User flags. They are
        // masked out, so a file of mode 0600 leaves exactly the two Owner flags.
        QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!(info.permissions() & (QFile::ReadGroup | QFile::ReadOther)));
    }

    void valuesSurviveReopening() {
        QVERIFY(StorageManager::putBool("flag", true));
        // The keys are not in alphabetical order, and the text compared below has b before a: a
        // Json type that sorts its keys would fail here.
        const Json object = {{"b", 1}, {"a", "x"}};
        QVERIFY(StorageManager::putObject("obj", object));
        // The second id holds a comma and quotes, which a list joined with commas or written
        // without escaping would not bring back.
        const QList<Json> list0 = {Json{{"id", "1"}}, Json{{"id", "2, \"quoted\""}}};
        QVERIFY(StorageManager::putObjectList("list", list0));
        // The same path is opened again, this time without removing the file, so the values
        // written above have to come back from it.
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
        QCOMPARE(StorageManager::getBool("flag"), true);
        // The second argument is the answer for a missing key; true is used because false could
        // not be told from the plain default.
        QCOMPARE(StorageManager::getBool("missing", true), true);
        QCOMPARE(JsonText::dump(*StorageManager::getObject("obj")),
                 QByteArray(R"({"b":1,"a":"x"})"));
        const auto list = *StorageManager::getObjectList("list");
        QCOMPARE(list.size(), 2);
        QCOMPARE(JsonText::dump(list[1]), QByteArray("{\"id\":\"2, \\\"quoted\\\"\"}"));
        // An absent key gives no value at all, which callers must check before dereferencing; it
        // differs from a stored empty list.
        QVERIFY(!StorageManager::getObjectList("absent"));
        QVERIFY(!StorageManager::getObject("absent"));
    }

    void closedStoreReadsAbsentAndRefusesWrites() {
        // Opening with an empty path leaves the store closed: writes report false and reads fall
        // back to the caller's default. The next init() opens it again.
        StorageManager::initAt(QString());
        Session::instance().reload();
        QVERIFY(!StorageManager::putString("k", "v"));
        QCOMPARE(StorageManager::getString("k"), QString());
        QCOMPARE(StorageManager::getBool("k", true), true);
        QVERIFY(!StorageManager::remove("k"));
    }

    void noUser() {
        QCOMPARE(SpHelper::getUserToken(), QString());
        QCOMPARE(SpHelper::getUserId(), QString());
        // With nobody stored there is no phone number to tell the keys apart, and only the bare
        // prefixes remain.
        QCOMPARE(SpHelper::selectCompanyKey(), QString("kSelectCompanyId_"));
        QCOMPARE(SpHelper::companyListKey(), QString("kCompanyList_"));
        QCOMPARE(SpHelper::getNewsStatus(), true);
        QCOMPARE(SpHelper::getUserAgree(), false);
        // An unreadable stored user counts as none.
        StorageManager::putString(SpHelper::kUser, R"({"mobile":"1"})");
        // This is valid JSON, but a mobile number alone does not make a user; the next value is
        // not JSON at all. Both read as nobody.
        QVERIFY(!SpHelper::getUserInfo());
        StorageManager::putString(SpHelper::kUser, "not json");
        QVERIFY(!SpHelper::getUserInfo());
        // A null service is enough as long as the test makes no call that goes to the server.
        UserModel model(nullptr);
        QVERIFY(!model.isLogin());
    }

    void saveAndClearUser() {
        UserModel model(nullptr);
        QSignalSpy changed(&model, &BaseModel::changed);
        UserInfo u = user("13800000001");
        // Without a user getNewsStatus() answers true, so the false expected below can only come
        // from this saved record.
        u.pushFlag = false;
        model.saveUser(u);
        QCOMPARE(changed.count(), 1);
        QVERIFY(model.isLogin());
        QCOMPARE(SpHelper::getUserToken(), QString("tok"));
        QCOMPARE(SpHelper::getNewsStatus(), false);

        UserModel restarted(nullptr);  // a new process reads the store
        QVERIFY(restarted.isLogin());
        QCOMPARE(*restarted.user(), u);

        model.clearUser();
        QVERIFY(!model.isLogin());
        QVERIFY(!SpHelper::getUserInfo());
        // One signal for the save and one for the clear.
        QCOMPARE(changed.count(), 2);
    }

    void selectionIsPerPhoneNumber() {
        UserModel model(nullptr);
        model.saveUser(user("13800000001"));
        // Both setters file their value under the number signed in at that moment, so they must
        // run between saveUser and clearUser of the owner.
        SpHelper::setSelectCompanyId("c-7");
        SpHelper::setCompanyList({Json{{"id", "c-7"}}});
        model.clearUser();  // sign-out keeps the per-user keys
        model.saveUser(user("13800000002"));
        // The second number looks under its own keys and finds nothing, while the first number's
        // values are untouched and return once it signs in again.
        QCOMPARE(SpHelper::getSelectCompanyId(), QString());
        QVERIFY(SpHelper::getCompanyList().isEmpty());
        model.clearUser();
        model.saveUser(user("13800000001"));
        QCOMPARE(SpHelper::getSelectCompanyId(), QString("c-7"));
        QCOMPARE(SpHelper::getCompanyList().size(), 1);
    }

    void autoLogin() {
        CraftedServer server;
        server.replyJson(
            "/user-service/employeeAppI/peopleMediateFastLogin",
            R"({"code":200,"data":{"id":"u-13800000001","mobile":"13800000001","accessToken":"fresh"}})");
        ApiClient client(server.baseUrl());
        UserService service(&client);
        UserModel model(&service);

        QCOMPARE(*await(model.autoLogin()).value, false);  // nobody stored: no request
        QCOMPARE(server.requestCount(), 0);

        model.saveUser(user("13800000001", "old"));
        QCOMPARE(*await(model.autoLogin()).value, true);
        QCOMPARE(server.last().query.queryItemValue("mobile"), QString("13800000001"));
        QVERIFY(server.last().query.queryItemValue("deviceId").startsWith("linux-"));
        // The token from the reply has replaced "old" in the store too, not just in the model.
        QCOMPARE(SpHelper::getUserToken(), QString("fresh"));
    }

    // The refusal here is code 500 in the reply's JSON: the result is false, but user and token
    // stay. A 401 is the case that ends the session.
    void autoLoginFailureKeepsUser() {
        CraftedServer server;
        server.replyJson("/user-service/employeeAppI/peopleMediateFastLogin",
                         R"({"code":500,"msg":"请重新登录"})");
        ApiClient client(server.baseUrl());
        UserService service(&client);
        UserModel model(&service);
        model.saveUser(user("13800000001", "old"));
        QCOMPARE(*await(model.autoLogin()).value, false);
        QCOMPARE(SpHelper::getUserToken(), QString("old"));
        QVERIFY(model.isLogin());
    }

    // A 401 before any page listens (automatic login at start) still ends the session: the
    // refused token leaves the preference file and is never sent again. With the root frame
    // there to tell the user, the session waits for it, but the token is withheld at once.
    void refusedTokenIsNeverSentAgain() {
        CraftedServer server;
        server.reply("/user-service/employeeAppI/peopleMediateFastLogin", 401,
                     R"({"code":401,"msg":"登录已失效"})");
        server.replyJson("/sms", R"({"code":200,"data":null})");
        ApiClient client(server.baseUrl());
        UserService service(&client);
        UserModel model(&service);

        model.saveUser(user("13800000001", "stale"));
        QCOMPARE(*await(model.autoLogin()).value, false);
        QVERIFY(!model.isLogin());
        QVERIFY(!SpHelper::getUserInfo());
        // The address is of no importance; the request is made to see which Authorization header
        // goes out. An empty value means none was sent.
        await(client.get(QStringLiteral("/sms")));
        QCOMPARE(server.last().header("Authorization"), QByteArray());

        QObject rootFrame;
        // The outer optional tells whether the handler ran, the inner one whether the server gave
        // a text.
        std::optional<std::optional<QString>> told;
        Session::instance().setRefusalHandler(
            &rootFrame, [&](const std::optional<QString>& text) { told = text; });
        model.saveUser(user("13800000001", "stale"));
        await(model.autoLogin());
        QVERIFY(told && *told == QString("登录已失效"));
        QVERIFY(model.isLogin());  // until the user has read why
        await(client.get(QStringLiteral("/sms")));
        QCOMPARE(server.last().header("Authorization"), QByteArray());
        // The token decides: saving "stale" again leaves the session without one, while a
        // different token, "fresh", is taken up at once.
        model.saveUser(*model.user());  // a late save of the same record does not revive it
        QCOMPARE(Session::instance().token(), QString());
        model.saveUser(user("13800000001", "fresh"));
        QCOMPARE(Session::instance().token(), QString("fresh"));
        model.clearUser();
    }

    void refreshUserKeepsToken() {
        CraftedServer server;
        // refreshUser merges two replies: the certification status from this one and the personal
        // data from the next.
        server.replyJson("/user-service/certification/getByEmployee",
                         R"({"code":200,"data":{"status":"2"}})");
        server.replyJson(
            "/user-service/employeeI/getEmployeeInfo",
            R"({"code":200,"data":{"id":"u-13800000001","mobile":"13800000001","employeeName":"李四",
                             "pushFlag":"1","role":"9","idCard":"x"}})");
        ApiClient client(server.baseUrl());
        UserService service(&client);
        UserModel model(&service);
        // Token, role and idCard are set to values the reply lacks or contradicts (role "9",
        // idCard "x"), so the checks show which side wins for each field.
        UserInfo u = user("13800000001", "keep-me");
        u.idCard = "110101";
        model.saveUser(u);
        QCOMPARE(*await(model.refreshUser()).value, true);
        const UserInfo& now = *model.user();
        QCOMPARE(now.accessToken, std::optional<QString>("keep-me"));
        QCOMPARE(now.role, std::optional<QString>("0"));         // kept
        QCOMPARE(now.idCard, std::optional<QString>("110101"));  // kept
        QCOMPARE(now.employeeName, std::optional<QString>("李四"));
        QCOMPARE(now.certificationStatus, QString("2"));
        // A pushFlag of "1" in the reply means off, and the stored setting follows it.
        QCOMPARE(now.pushFlag, false);
        QCOMPARE(SpHelper::getNewsStatus(), false);
        QCOMPARE(SpHelper::getUserToken(), QString("keep-me"));
    }

    void refreshUserFailureChangesNothing() {
        CraftedServer server;
        server.replyJson("/user-service/certification/getByEmployee",
                         R"({"code":200,"data":{"status":"2"}})");
        // The first request succeeds and the second fails. The status "2" already received must
        // not be saved by itself, hence the comparison of the whole record.
        server.reply("/user-service/employeeI/getEmployeeInfo", 500, "{}");
        ApiClient client(server.baseUrl());
        UserService service(&client);
        UserModel model(&service);
        const UserInfo u = user("13800000001");
        model.saveUser(u);
        QCOMPARE(*await(model.refreshUser()).value, false);
        QCOMPARE(*model.user(), u);
    }
};

QTEST_GUILESS_MAIN(TestStorageSession)
#include "tst_storage_session.moc"
