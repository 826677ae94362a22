/*
 * Runs the account page models against an HTTP server inside the test process. A call goes from
 * the model through UserService or AppVersionService and ApiClient to a route, whose handler
 * records the request in answer() and replies with success or a refusal depending on m_fails; the
 * model then reports back through its signals. Session, toasts, event bus and stored settings are
 * process-wide, so initTestCase prepares them once and init clears the recorded results before
 * each test. Replies need the event loop, so tests create their spies first, then make the call,
 * then wait.
 */
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/app_version_service.h"
#include "net/service/user_service.h"
#include "test_timing.h"
#include "ui/pages/mine/account_models.h"
#include "util/event_bus.h"
#include "util/my_toast.h"

namespace {
// The data is pasted in as raw JSON and must already be valid: "null" gives an envelope whose data
// is null, and a bare word would break the whole reply.
QByteArray envelope(const QByteArray& data) {
    return R"({"code":200,"msg":"ok","data":)" + data + "}";
}
// The HTTP status stays OK and the refusal is just the code 500 in the body, so the client has to
// read the envelope to notice it. The message is inserted without escaping, so it must not contain
// quotes or backslashes.
QByteArray refusal(const QString& msg) {
    return QStringLiteral(R"({"code":500,"msg":"%1","data":null})").arg(msg).toUtf8();
}
// The day of the login time is the last character of the id, so d1 logs in on day 01 and d3 on day
// 03. An id should therefore end in a digit from 1 to 9.
RecentLoginDevice device(const QString& id, const QString& brand) {
    RecentLoginDevice d;
    d.deviceId = id;
    d.brand = brand;
    d.model = brand + QStringLiteral("-M");
    d.loginTime = QStringLiteral("2026-12-0") + id.right(1) + QStringLiteral(" 09:00:00");
    return d;
}
// Writes the order and the mark into one list: "d3*" is d3 marked as this device, so a single
// comparison checks both.
QStringList ids(const QList<RecentLoginDevice>& list) {
    QStringList out;
    for (const auto& d : list) out << d.deviceId + (d.isThisDevice ? "*" : "");
    return out;
}
}  // namespace

// Settings, recent logins, the phone change, cancellation and the certification prompt
// against a platform whose answers the test decides.
class TestAccountModels : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Lives in the test's own thread, so its handlers run while a test waits on the event loop.
    // They can therefore use the members below without a lock.
    QHttpServer m_server;
    // Both services get a raw pointer to this client. Members are destroyed in reverse order, so
    // it must stay declared before them to outlive them.
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<UserService> m_users;
    std::unique_ptr<AppVersionService> m_versions;
    // Filled together with m_bodies, in the order the requests arrive, so the same index in both
    // belongs to the same request.
    QStringList m_paths;
    QList<QByteArray> m_bodies;
    QString m_lastToast;
    int m_logouts = 0;

    // Read when a request reaches the server, not when the model sends it. A test must leave it
    // unchanged until it has waited for the reply.
    bool m_fails = false;
    // The three JSON texts below are sent as the data of successful replies. init does not reset
    // them, so a test that depends on one sets it or relies on its initial value.
    QByteArray m_devices = "[]";
    QByteArray m_version = R"({"path":"","hasUpdate":true,"content":"","isForce":false})";
    QByteArray m_certification = R"({"status":"1"})";

    // The request is recorded before the outcome is chosen, so refused requests count in asked()
    // too.
    QHttpServerResponse answer(const QHttpServerRequest& r, const QByteArray& data,
                               const QString& refused = QStringLiteral("操作失败")) {
        m_paths << r.url().path();
        m_bodies << r.body();
        if (m_fails) return QHttpServerResponse("application/json", refusal(refused));
        return QHttpServerResponse("application/json", envelope(data));
    }
    // Matches any part of the path, so a short fragment could count several routes at once.
    int asked(const QString& part) const {
        int n = 0;
        for (const QString& p : m_paths) n += p.contains(part) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() {
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        UserInfo u;
        u.id = "u1";
        u.mobile = "13800000001";
        u.accessToken = "t";
        Session::instance().setUser(u);
        connect(&MyToast::instance(), &MyToast::toastRequested, this,
                [this](const QString& t) { m_lastToast = t; });
        // Messages may arrive as plain toasts or as overlays, and both end up in m_lastToast. An
        // overlay without text is skipped so that it does not wipe the message a test is about to
        // check.
        connect(&MyToast::instance(), &MyToast::overlayRequested, this,
                [this](MyToast::OverlayKind, const QString& t) {
                    if (!t.isEmpty()) m_lastToast = t;
                });
        EventBus::instance().addListener(EventBus::kLogout, this,
                                         [this](const std::optional<QString>&) { ++m_logouts; });
        const QString api = "/api/user-service/";
        // The captured part of the path is ignored here because settings() reads the flag from the
        // recorded path instead.
        m_server.route(api + "employeeI/updatePushFlag/<arg>",
                       [this](const QString&, const QHttpServerRequest& r) {
                           return answer(r, "null", "推送设置失败");
                       });
        m_server.route(api + "employeeAppI/getLastEmployeeLogin",
                       [this](const QHttpServerRequest& r) { return answer(r, m_devices); });
        // Plays the platform's side of a removal by rebuilding the list without the given id. The
        // comma is added once rest is longer than its opening bracket: removing d1 from d1, d2, d3
        // leaves d2 and d3, and removing a sole entry leaves "[]".
        m_server.route(api + "employeeAppI/delete/<arg>", [this](const QString& id,
                                                                 const QHttpServerRequest& r) {
            QByteArray rest = "[";
            const auto list =
                RecentLoginDevice::listFromJson(JsonText::parse(m_devices).value_or(Json::array()));
            for (const auto& d : list)
                if (d.deviceId != id)
                    rest += (rest.size() > 1 ? "," : "") + JsonText::dump(d.toJson());
            // A refused removal must leave the stored list alone, or the next reload would show
            // the device as gone.
            if (!m_fails) m_devices = rest + "]";
            return answer(r, "null", "删除失败");
        });
        // Each code request gets the identifier "m1", which phoneChange later expects as msgId in
        // the bodies.
        m_server.route(api + "employeeAppI/getVCode",
                       [this](const QHttpServerRequest& r) { return answer(r, R"({"id":"m1"})"); });
        m_server.route(api + "employeeI/checkCode", [this](const QHttpServerRequest& r) {
            return answer(r, "null", "验证码不正确");
        });
        m_server.route(api + "employeeI/updateMobile", [this](const QHttpServerRequest& r) {
            return answer(r, "null", "该手机号已被其他账户使用");
        });
        m_server.route(api + "employeeAppI/cancelAccount", [this](const QHttpServerRequest& r) {
            return answer(r, "null", "该账户下有正在处置中的案件，无法注销");
        });
        m_server.route(api + "certification/getByEmployee",
                       [this](const QHttpServerRequest& r) { return answer(r, m_certification); });
        m_server.route("/api/version-service/version/checkVersion",
                       [this](const QHttpServerRequest& r) { return answer(r, m_version); });
        // Port 0 lets the system pick a free one, and a result of 0 means that listening failed.
        // The port is needed for the client's base address, so the client and the services are
        // created after this.
        const quint16 port = m_server.listen(QHostAddress::LocalHost, 0);
        QVERIFY(port);
        m_client = std::make_unique<ApiClient>(QStringLiteral("http://127.0.0.1:%1/api").arg(port));
        m_users = std::make_unique<UserService>(m_client.get());
        m_versions = std::make_unique<AppVersionService>(m_client.get());
    }
    // Qt Test calls this before each test function and each data row. The session, the stored
    // settings and the prepared reply data carry over from one test to the next.
    void init() {
        m_paths.clear();
        m_bodies.clear();
        m_lastToast.clear();
        m_fails = false;
        m_logouts = 0;
    }

    // This device first and marked, the former first taking its place; nothing marked when
    // the list does not hold it.
    void devicesOrdered_data() {
        QTest::addColumn<QString>("thisDevice");
        QTest::addColumn<QStringList>("order");
        // The two devices swap places. Moving d3 to the front and shifting the rest would give d3,
        // d1, d2 instead.
        QTest::newRow("third") << "d3" << QStringList{"d3*", "d2", "d1"};
        QTest::newRow("first") << "d1" << QStringList{"d1*", "d2", "d3"};
        QTest::newRow("absent") << "d9" << QStringList{"d1", "d2", "d3"};
        QTest::newRow("no identifier") << "" << QStringList{"d1", "d2", "d3"};
    }
    void devicesOrdered() {
        QFETCH(QString, thisDevice);
        QFETCH(QStringList, order);
        const QList<RecentLoginDevice> list{device("d1", "甲"), device("d2", "乙"),
                                            device("d3", "丙")};
        QCOMPARE(ids(LoginDeviceModel::ordered(list, thisDevice)), order);
    }

    // The rows as shown; removing one reloads the list, this device cannot be removed.
    void deviceListAndRemoval() {
        QList<RecentLoginDevice> list{device("d1", "甲"), device("d2", "乙"),
                                      device("d3", "本机牌")};
        Json array = Json::array();
        for (const auto& d : list) array.push_back(d.toJson());
        m_devices = JsonText::dump(array);
        LoginDeviceModel model(m_users.get());
        // Set before loading, so the first list that arrives is already arranged around d3.
        model.setThisDevice("d3");
        QSignalSpy changed(&model, &BaseModel::changed);
        model.initData();
        // The event loop has not run since the call, so the reply cannot have been handled yet and
        // the model must still be busy.
        QVERIFY(model.isBusy());
        QVERIFY(changed.wait(scaledMs(5000)));
        QVERIFY(model.isIdle());
        const QVariantList rows = model.rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).toMap().value("brandLine").toString(), QString("本机牌 （本机）"));
        QCOMPARE(rows.at(0).toMap().value("detailLine").toString(), QString("当前在线 | 本机牌-M"));
        QVERIFY(!rows.at(0).toMap().value("removable").toBool());
        // The platform sent d1, d2, d3 and d3 changed places with d1, so the third row is d1. It
        // shows its login time, where the row of this device shows the online text.
        QCOMPARE(rows.at(2).toMap().value("detailLine").toString(),
                 QString("2026-12-01 09:00:00 | 甲-M"));
        QVERIFY(rows.at(2).toMap().value("removable").toBool());

        // The return value tells whether a request was started. This device is turned down inside
        // the model, so the delete route sees nothing.
        QVERIFY(!model.removeDevice("d3"));
        QCOMPARE(asked("delete/"), 0);
        QVERIFY(model.removeDevice("d1"));
        // Waits for the list itself rather than for one signal, because a removal takes two
        // requests: the delete and the reload after it.
        QVERIFY(QTest::qWaitFor([&] { return model.devices().size() == 2; }, scaledMs(5000)));
        QCOMPARE(ids(model.devices()), (QStringList{"d3*", "d2"}));

        // A refused removal says so and keeps the list on screen.
        m_fails = true;
        // A failed removal is reported through actionFailed, and the model stays idle, so the page
        // keeps its rows.
        QSignalSpy failed(&model, &BaseModel::actionFailed);
        QVERIFY(model.removeDevice("d2"));
        QVERIFY(failed.wait(scaledMs(5000)));
        QCOMPARE(m_lastToast, QString("删除失败"));
        QVERIFY(model.isIdle());
        QCOMPARE(model.devices().size(), 2);
    }

    // An empty number is reported first, whether or not it must be the own one. The comparison
    // with the own number depends on mustBeOwn: 13900000000 is a problem when it is true and fine
    // when it is false. An empty message in the table stands for no problem.
    void numberChecks_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("mustBeOwn");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << true << "请输入手机号";
        QTest::newRow("another number") << "13900000000" << true << "手机号与原手机号不一致";
        QTest::newRow("own number") << "13800000001" << true << "";
        QTest::newRow("new number") << "13900000000" << false << "";
        QTest::newRow("new number empty") << "" << false << "请输入手机号";
    }
    void numberChecks() {
        QFETCH(QString, phone);
        QFETCH(bool, mustBeOwn);
        QFETCH(QString, message);
        QCOMPARE(
            UpdatePhoneModel::numberProblem(phone, "13800000001", mustBeOwn).value_or(QString()),
            message);
    }

    // No code asked for: "验证码错误" and nothing sent; a failed request for a new code forgets
    // the one before; the check and the change send the code's identifier.
    void phoneChange() {
        UpdatePhoneModel step1(m_users.get());
        // Despite its name, invalidSmsCode returns true when the check has been sent to the
        // platform. False means that it stopped early, here because no code was requested yet.
        QVERIFY(!step1.invalidSmsCode("123456"));
        QCOMPARE(m_lastToast, QString("验证码错误"));
        QCOMPARE(asked("checkCode"), 0);

        QSignalSpy sent(&step1, &UpdatePhoneModel::codeSent);
        QVERIFY(step1.sendSmsCode("13800000001"));
        QVERIFY(sent.wait(scaledMs(5000)));
        QVERIFY(step1.hasCode());
        m_fails = true;
        QSignalSpy failed(&step1, &BaseModel::actionFailed);
        QVERIFY(step1.sendSmsCode("13800000001"));
        // Checked before the reply arrives: the old identifier is dropped as soon as a new request
        // starts, so an entry made meanwhile cannot be matched to the earlier code.
        QVERIFY(!step1.hasCode());
        QVERIFY(failed.wait(scaledMs(5000)));
        QVERIFY(!step1.invalidSmsCode("123456"));
        QCOMPARE(m_lastToast, QString("验证码错误"));

        m_fails = false;
        QVERIFY(step1.sendSmsCode("13800000001"));
        // wait() looks for a new emission, so the same spy works again although it already holds
        // the first one.
        QVERIFY(sent.wait(scaledMs(5000)));
        QSignalSpy checked(&step1, &UpdatePhoneModel::codeChecked);
        QVERIFY(step1.invalidSmsCode("654321"));
        QVERIFY(checked.wait(scaledMs(5000)));
        // msgId is the "m1" from the getVCode reply. A body that cannot be parsed becomes a null
        // Json and fails the comparison.
        QVERIFY(JsonText::parse(m_bodies.last()).value_or(Json()) ==
                Json({{"msgId", "m1"}, {"msgCode", "654321"}}));

        // The second step has its own model and knows nothing of the code from the first, so it
        // needs a request of its own before it can change the number.
        UpdatePhoneModel step2(m_users.get());
        QVERIFY(!step2.updatePhone("13900000000", "111111"));
        QCOMPARE(asked("updateMobile"), 0);
        QSignalSpy sent2(&step2, &UpdatePhoneModel::codeSent);
        QVERIFY(step2.sendSmsCode("13900000000"));
        QVERIFY(sent2.wait(scaledMs(5000)));
        m_fails = true;
        QSignalSpy refused(&step2, &BaseModel::actionFailed);
        QVERIFY(step2.updatePhone("13900000000", "111111"));
        QVERIFY(refused.wait(scaledMs(5000)));
        QCOMPARE(m_lastToast, QString("该手机号已被其他账户使用"));
        QCOMPARE(m_logouts, 0);
        m_fails = false;
        QSignalSpy updated(&step2, &UpdatePhoneModel::phoneUpdated);
        // The second attempt goes through without a new sendSmsCode, so a refused change must not
        // use up the identifier.
        QVERIFY(step2.updatePhone("13900000000", "111111"));
        QVERIFY(updated.wait(scaledMs(5000)));
        QVERIFY(JsonText::parse(m_bodies.last()).value_or(Json()) ==
                Json({{"mobile", "13900000000"}, {"msgId", "m1"}, {"msgCode", "111111"}}));
        QCOMPARE(m_lastToast, QString("修改成功，请重新登录"));
        QCOMPARE(m_logouts, 1);
    }

    // The platform names the condition that fails; success ends the session.
    void cancellation() {
        AccountCancellationModel model(m_users.get());
        m_fails = true;
        QSignalSpy failed(&model, &BaseModel::actionFailed);
        QVERIFY(model.cancelAccount());
        // The first request is still pending, so the second call must be turned down; the count of
        // 1 below confirms that a single request went out. Once the refusal is in, the model
        // accepts a new attempt.
        QVERIFY(!model.cancelAccount());
        QVERIFY(failed.wait(scaledMs(5000)));
        QCOMPARE(m_lastToast, QString("该账户下有正在处置中的案件，无法注销"));
        QCOMPARE(m_logouts, 0);
        QCOMPARE(asked("cancelAccount"), 1);
        m_fails = false;
        QSignalSpy cancelled(&model, &AccountCancellationModel::cancelled);
        QVERIFY(model.cancelAccount());
        QVERIFY(cancelled.wait(scaledMs(5000)));
        QCOMPARE(m_logouts, 1);
    }

    // Off sends "1" and is stored; a refusal keeps the flag; an update without a download
    // address is no update.
    void settings() {
        // The flag is stored outside the model, so it is set to a known value before the model
        // reads it.
        SpHelper::setNewsStatus(true);
        SystemSettingsModel model(m_users.get(), m_versions.get());
        model.setCacheDir(m_dir.filePath("cache"));
        model.initData();
        QVERIFY(model.newsNotify());
        QVERIFY(QTest::qWaitFor([&] { return asked("checkVersion") == 1; }, scaledMs(5000)));
        // The count shows that the request reached the server, not that its reply reached the
        // model. This extra time lets the reply come back.
        QTest::qWait(scaledMs(50));
        QVERIFY(model.versionInfo().has_value());
        QVERIFY(!model.hasNewVersion());

        QSignalSpy changed(&model, &SystemSettingsModel::newsNotifyChanged);
        QVERIFY(model.setNewsNotify(false));
        QVERIFY(changed.wait(scaledMs(5000)));
        QVERIFY(m_paths.last().endsWith("updatePushFlag/1"));
        QVERIFY(!model.newsNotify());
        QVERIFY(!SpHelper::getNewsStatus());
        m_fails = true;
        QVERIFY(model.setNewsNotify(true));
        // The signal is emitted on a refusal as well, carrying the kept value false, so a switch
        // that has already moved can be put back.
        QVERIFY(changed.wait(scaledMs(5000)));
        QCOMPARE(changed.last().first().toBool(), false);
        QVERIFY(!model.newsNotify());
        QCOMPARE(m_lastToast, QString("推送设置失败"));
    }

    // Clearing empties the cache folder and touches nothing beside it.
    void cacheClearing() {
        QDir root(m_dir.path());
        QVERIFY(root.mkpath("cache/sub"));
        QVERIFY(root.mkpath("keep"));
        // Two files lie in the cache, one of them in a subfolder, and two lie outside it. The 4096
        // bytes in each make 8192 in the cache, so its size text must differ from "0K".
        for (const char* name : {"cache/a.bin", "cache/sub/b.bin", "keep/c.bin", "d.bin"}) {
            QFile f(root.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        SystemSettingsModel model(m_users.get(), m_versions.get());
        model.setCacheDir(root.filePath("cache"));
        model.initData();
        QVERIFY(model.cacheSizeText() != "0K");
        QSignalSpy cleared(&model, &SystemSettingsModel::cacheCleared);
        model.clearCacheFile();
        // Checked without waiting, so clearing has to finish and emit its signal before
        // clearCacheFile returns.
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!QFile::exists(root.filePath("cache/a.bin")));
        QVERIFY(!QFile::exists(root.filePath("cache/sub/b.bin")));
        QVERIFY(QFile::exists(root.filePath("keep/c.bin")));
        QVERIFY(QFile::exists(root.filePath("d.bin")));
    }

    // Hidden without an organisation (nothing asked), shown over a pending or failed record,
    // gone once it succeeded; a failed question changes nothing.
    void certificationPrompt() {
        Session::instance().setSelectedCompany(std::nullopt);
        CertificationPromptModel prompt(m_users.get());
        prompt.load();
        QVERIFY(!prompt.shows());
        // Nothing signals that no request was sent, so a short wait gives a stray one time to
        // arrive before the count is checked.
        QTest::qWait(scaledMs(50));
        QCOMPARE(asked("getByEmployee"), 0);

        Company c;
        c.id = "10001";
        Session::instance().setSelectedCompany(c);
        // Choosing an organisation does not show the prompt by itself; load() has to run and its
        // answer has to arrive.
        QVERIFY(!prompt.shows());
        QSignalSpy changed(&prompt, &BaseModel::changed);
        m_certification = R"({"status":"3"})";
        prompt.load();
        QVERIFY(changed.wait(scaledMs(5000)));
        QVERIFY(prompt.shows());
        m_fails = true;
        prompt.load();
        // A failed load should change nothing, so there is no signal to wait for and a fixed delay
        // is used instead.
        QTest::qWait(scaledMs(200));
        QVERIFY(prompt.shows());
        m_fails = false;
        m_certification = R"({"status":"2"})";
        prompt.load();
        QVERIFY(changed.wait(scaledMs(5000)));
        QVERIFY(!prompt.shows());
        // The session is shared by the whole process, so the organisation chosen here is taken
        // back.
        Session::instance().setSelectedCompany(std::nullopt);
    }
};

// Creates the application object whose event loop the server, the client and the spies depend on.
QTEST_MAIN(TestAccountModels)
#include "tst_account_models.moc"
