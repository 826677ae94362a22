/*
 * Drives the login page's model against a local server that runs for the whole class: form checks,
 * SMS codes, sign-in, repeated failures and registration. The client and service are shared by all
 * tests, while init gives each test an empty preference file, a reloaded session and a new user
 * model. A full flow has a fixed order: fetch a picture code, enter it with the phone number, send
 * the SMS code, read that code back from the server, then log in or register.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "local_platform.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/user_service.h"
#include "test_timing.h"
#include "ui/pages/login/login_model.h"
#include "util/my_toast.h"
#include "view_model/user_model.h"

// Sign-in and registration against the local platform.
class TestLoginModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The platform, client, service and user model are declared in order of dependence. Each uses
    // the one before it, and destruction runs in reverse, so none outlives what it points to.
    LocalPlatform m_platform;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<UserService> m_service;
    std::unique_ptr<UserModel> m_users;
    // Plain toasts and overlay texts together, in the order they were requested.
    QStringList m_toasts;

    // The model borrows the service and user model. Each test builds its own, so form fields and
    // the failure count start afresh.
    std::unique_ptr<LoginModel> newModel() {
        return std::make_unique<LoginModel>(m_service.get(), m_users.get());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_platform.start());
        m_client = std::make_unique<ApiClient>(m_platform.baseUrl());
        m_service = std::make_unique<UserService>(m_client.get());
        // Connected once for the class, because the toast object is shared; init only empties the
        // collected list.
        connect(&MyToast::instance(), &MyToast::toastRequested, this,
                [this](const QString& t) { m_toasts << t; });
        connect(&MyToast::instance(), &MyToast::overlayRequested, this,
                [this](MyToast::OverlayKind, const QString& t) { m_toasts << t; });
    }
    // Runs before every test and every data row. The old file has to go before storage opens it,
    // and the session is reloaded only when storage points at the empty file. Otherwise a sign-in
    // from an earlier test would carry over.
    void init() {
        QFile::remove(m_dir.filePath("prefs.ini"));
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
        m_users = std::make_unique<UserModel>(m_service.get());
        m_toasts.clear();
    }

    // The last two columns hold the message expected from checkLogin and checkRegister, where an
    // empty text means the form passes. The first failing check decides the message: with
    // everything empty, login names the phone while registration names the employee name.
    void formChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("img");
        QTest::addColumn<QString>("sms");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("registration");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "" << false << "请输入手机号！"
                                   << "请输入真实姓名！";
        // A phone of spaces only counts as empty.
        QTest::newRow("blank phone") << "张三"
                                     << "  "
                                     << "AB12"
                                     << "1" << true << "请输入手机号！"
                                     << "请输入手机号！";
        // Login ignores the name, so only registration objects to it.
        QTest::newRow("latin name") << "Tom"
                                    << "138"
                                    << "AB12"
                                    << "1" << true << ""
                                    << "请输入中文姓名！";
        // One Chinese character is enough: "Tom张" passes where "Tom" does not.
        QTest::newRow("mixed name passes") << "Tom张"
                                           << "138"
                                           << "AB12"
                                           << "1" << true << ""
                                           << "";
        QTest::newRow("no picture code") << "张三"
                                         << "138"
                                         << ""
                                         << "1" << true << "请输入图形验证码！"
                                         << "请输入图形验证码！";
        QTest::newRow("no sms code") << "张三"
                                     << "138"
                                     << "AB12"
                                     << "" << true << "请输入手机验证码！"
                                     << "请输入手机验证码！";
        // The agreement is the last check of registration and plays no part in login.
        QTest::newRow("not agreed") << "张三"
                                    << "138"
                                    << "AB12"
                                    << "1" << false << ""
                                    << "请阅读并同意协议！";
    }
    void formChecks() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, img);
        QFETCH(QString, sms);
        QFETCH(bool, agreed);
        auto model = newModel();
        model->setEmployeeName(name);
        model->setMobile(phone);
        model->setInputImgCode(img);
        model->setSmsCode(sms);
        model->setAgreed(agreed);
        // QTEST compares the result with the named column of the current row.
        QTEST(model->checkLogin(), "login");
        QTEST(model->checkRegister(), "registration");
    }

    void signIn() {
        auto model = newModel();
        QVERIFY(newPicture(*model));
        QVERIFY(model->hasCaptcha());
        QVERIFY(model->captchaSource().startsWith("data:image/png;base64,"));
        const QString phone = LocalPlatform::demoPhone();

        // A picture has been fetched but no phone entered, so the phone is what gets reported
        // first.
        QCOMPARE(model->checkSms(), QString("请输入手机号！"));
        model->setMobile(phone);
        model->setInputImgCode("zzzz");
        QCOMPARE(model->checkSms(), QString("请输入正确的图形验证码！"));
        // The picture code is compared without regard to case.
        model->setInputImgCode(model->imgCode().toLower());
        QCOMPARE(model->checkSms(), QString());

        // Sending stores the codeId that belongs to the SMS code, so it has to come before login.
        QVERIFY(sendSms(*model));
        QVERIFY(!model->codeId().isEmpty());
        QVERIFY(model->smsCountdown()->counting());
        // The platform keeps codes by phone and purpose, so a login code is looked up as "login"
        // and a registration code as "register".
        model->setSmsCode(m_platform.lastSmsCode(phone, "login"));
        QSignalSpy signedIn(model.get(), &LoginModel::signedIn);
        model->login();
        // login() only starts the request. The action is already running before the event loop has
        // had a chance to deliver an answer.
        QVERIFY(model->actionRunning());
        QVERIFY(signedIn.wait(scaledMs(15000)));
        QVERIFY(!model->actionRunning());
        QVERIFY(m_users->isLogin());
        QVERIFY(!Session::instance().token().isEmpty());
        // The token must be in the stored preferences as well as in memory, because a restarted
        // app has only the former.
        QCOMPARE(SpHelper::getUserToken(), Session::instance().token());
        QCOMPARE(StorageManager::getString(SpHelper::kLoginName), phone);
        QCOMPARE(model->viewState(), ViewState::Idle);

        // A later start signs in again on this device with a fresh token...
        const QString firstToken = Session::instance().token();
        // A second user model over the same preferences plays the part of the app after a restart.
        UserModel restarted(m_service.get());
        QVERIFY(*await(restarted.autoLogin()).value);
        QVERIFY(Session::instance().token() != firstToken);
        QVERIFY(!Session::instance().token().isEmpty());

        // ...but never on a device that did not sign in with a code; the user stays stored.
        const QString kept = Session::instance().token();
        // Only the stored device id changes. The refusal then arrives as a value of false, and the
        // stored token and user are left alone.
        StorageManager::putString(SpHelper::kDeviceId, "linux-a-device-that-never-signed-in");
        QCOMPARE(*await(restarted.autoLogin()).value, false);
        QCOMPARE(SpHelper::getUserToken(), kept);
        QVERIFY(restarted.isLogin());
    }

    // Three failures bring a new picture and reset the count; the fourth failure does not.
    // A failure is an action's: the page state stays and the form keeps what was typed.
    void failuresBringNewPicture() {
        auto model = newModel();
        QVERIFY(newPicture(*model));
        const QString firstPicture = model->imgCodeId();
        // No SMS code was asked for: an empty codeId is sent and the server refuses.
        model->setMobile(LocalPlatform::demoPhone());
        // The picture code is right, so the local form check passes and the refusal comes from the
        // server.
        model->setInputImgCode(model->imgCode());
        model->setSmsCode("000000");
        for (int i = 1; i <= 2; ++i) {
            QVERIFY(failLogin(*model));
            QCOMPARE(model->errorCount(), i);
            QCOMPARE(model->imgCodeId(), firstPicture);
        }
        QCOMPARE(model->viewState(), ViewState::Idle);
        QCOMPARE(model->mobile(), LocalPlatform::demoPhone());
        QCOMPARE(model->smsCode(), QString("000000"));
        QVERIFY(!m_toasts.isEmpty());
        // Watched from before the third failure, since that failure is what requests the new
        // picture.
        QSignalSpy picture(model.get(), &LoginModel::captchaFinished);
        QVERIFY(failLogin(*model));
        QVERIFY(picture.wait(scaledMs(15000)));
        // The count runs 1, 2 and then back to 0 at the third failure. The fourth failure makes it
        // 1 again and keeps the second picture.
        QCOMPARE(model->errorCount(), 0);
        QVERIFY(model->imgCodeId() != firstPicture);
        const QString second = model->imgCodeId();
        QVERIFY(failLogin(*model));
        QCOMPARE(model->errorCount(), 1);
        QCOMPARE(model->imgCodeId(), second);
        QVERIFY(!m_users->isLogin());
    }

    void sendSmsRefusesBeforeAnyRequest() {
        auto model = newModel();
        QSignalSpy finished(model.get(), &LoginModel::smsSendFinished);
        model->sendSms();
        // The refusal is reported inside sendSms() itself, so the signal is already there without
        // waiting.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(m_toasts, QStringList({"请输入手机号！"}));
        QVERIFY(model->codeId().isEmpty());
        QVERIFY(!model->smsCountdown()->counting());
    }

    void registration() {
        auto model = newModel();
        // Set before the SMS code is sent, since the code is afterwards looked up under
        // "register".
        model->setRegistration(true);
        QVERIFY(newPicture(*model));
        const QString phone = "13900000123";
        model->setMobile(phone);
        model->setInputImgCode(model->imgCode());
        QVERIFY(sendSms(*model));
        model->setEmployeeName("林晓");
        model->setSmsCode(m_platform.lastSmsCode(phone, "register"));
        model->setAgreed(true);
        QSignalSpy registered(model.get(), &LoginModel::registered);
        QSignalSpy running(model.get(), &BaseModel::actionRunningChanged);
        model->registerAccount();
        model->registerAccount();  // a second press while the first runs does nothing
        // Only the start of the first action has been signalled so far; a second action would have
        // shown up here or in the final count of 2.
        QCOMPARE(running.count(), 1);
        QVERIFY(registered.wait(scaledMs(15000)));
        QCOMPARE(registered.count(), 1);
        QCOMPARE(running.count(), 2);  // one action, started and ended
        QVERIFY(m_users->isLogin());
        QCOMPARE(m_users->user()->mobile, std::optional<QString>(phone));
        QCOMPARE(m_users->user()->employeeName, std::optional<QString>("林晓"));
        QCOMPARE(StorageManager::getString(SpHelper::kLoginName), phone);
    }

    void wrongSmsCodeShowsServerMessage() {
        auto model = newModel();
        QVERIFY(newPicture(*model));
        model->setMobile("13800000003");
        model->setInputImgCode(model->imgCode());
        QVERIFY(sendSms(*model));
        // Unlike the repeated failures above, a code really was sent here, so the server has a
        // codeId to check this wrong code against.
        model->setSmsCode("999999");
        QVERIFY(failLogin(*model));
        QVERIFY(!m_users->isLogin());
        QVERIFY(m_toasts.last().contains("验证码"));
    }

private:
    // True only if the picture request finished in time and reported success in the signal's first
    // argument.
    static bool newPicture(LoginModel& model) {
        QSignalSpy done(&model, &LoginModel::captchaFinished);
        model.refreshCaptcha();
        return done.wait(scaledMs(15000)) && done.at(0).at(0).toBool();
    }
    static bool sendSms(LoginModel& model) {
        QSignalSpy done(&model, &LoginModel::smsSendFinished);
        model.sendSms();
        // A refused form finishes inside sendSms(), before any wait. Waiting alone would miss that
        // signal and run into the timeout, so the count is looked at first.
        return (done.count() > 0 || done.wait(scaledMs(15000))) && done.at(0).at(0).toBool();
    }
    // A login the server refuses: true once its failure has been reported.
    static bool failLogin(LoginModel& model) {
        // If the login succeeds instead, no failure arrives and the result is false after the
        // timeout.
        QSignalSpy failed(&model, &LoginModel::actionFailed);
        model.login();
        return failed.wait(scaledMs(15000));
    }
};

QTEST_GUILESS_MAIN(TestLoginModel)
#include "tst_login_model.moc"
