#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "local_platform.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/user_service.h"
#include "ui/pages/login/login_model.h"
#include "ui/widgets/my_toast.h"
#include "view_model/user_model.h"

// Sign-in and registration against the local platform.
class TestLoginModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    LocalPlatform m_platform;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<UserService> m_service;
    std::unique_ptr<UserModel> m_users;
    QStringList m_toasts;

    std::unique_ptr<LoginModel> newModel() {
        return std::make_unique<LoginModel>(m_service.get(), m_users.get());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_platform.start());
        m_client = std::make_unique<ApiClient>(m_platform.baseUrl());
        m_service = std::make_unique<UserService>(m_client.get());
        connect(&MyToast::instance(), &MyToast::toastRequested, this, [this](const QString& t) { m_toasts << t; });
        connect(&MyToast::instance(), &MyToast::overlayRequested, this,
                [this](MyToast::OverlayKind, const QString& t) { m_toasts << t; });
    }
    void init() {
        QFile::remove(m_dir.filePath("prefs.ini"));
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        m_users = std::make_unique<UserModel>(m_service.get());
        m_toasts.clear();
    }

    void formChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("img");
        QTest::addColumn<QString>("sms");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("registration");
        QTest::newRow("all empty") << "" << "" << "" << "" << false << "请输入手机号！" << "请输入真实姓名！";
        QTest::newRow("blank phone") << "张三" << "  " << "AB12" << "1" << true << "请输入手机号！" << "请输入手机号！";
        QTest::newRow("latin name") << "Tom" << "138" << "AB12" << "1" << true << "" << "请输入中文姓名！";
        QTest::newRow("mixed name passes") << "Tom张" << "138" << "AB12" << "1" << true << "" << "";
        QTest::newRow("no picture code") << "张三" << "138" << "" << "1" << true << "请输入图形验证码！"
                                         << "请输入图形验证码！";
        QTest::newRow("no sms code") << "张三" << "138" << "AB12" << "" << true << "请输入手机验证码！"
                                     << "请输入手机验证码！";
        QTest::newRow("not agreed") << "张三" << "138" << "AB12" << "1" << false << "" << "请阅读并同意协议！";
    }
    void formChecks() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, img);
        QFETCH(QString, sms);
        QFETCH(bool, agreed);
        QTEST(LoginModel::checkLogin(phone, img, sms), "login");
        QTEST(LoginModel::checkRegister(name, phone, img, sms, agreed), "registration");
    }

    void signIn() {
        auto model = newModel();
        QVERIFY(*await(model->getImgCode()).value);
        QVERIFY(model->hasCaptcha());
        QVERIFY(model->captchaSource().startsWith("data:image/png;base64,"));
        const QString phone = LocalPlatform::demoPhone();

        QCOMPARE(model->checkSms("", model->imgCode()), QString("请输入手机号！"));
        QCOMPARE(model->checkSms(phone, "zzzz"), QString("请输入正确的图形验证码！"));
        // The picture code is compared without regard to case.
        QCOMPARE(model->checkSms(phone, model->imgCode().toLower()), QString());

        QVERIFY(*await(model->sendLoginSmsCode(phone)).value);
        QVERIFY(!model->codeId().isEmpty());
        QVERIFY(*await(model->loginByCode(phone, m_platform.lastSmsCode(phone, "login"),
                                          model->imgCode().toLower())).value);
        QVERIFY(m_users->isLogin());
        QVERIFY(!SpHelper::getUserToken().isEmpty());
        QCOMPARE(StorageManager::getString(SpHelper::kLoginName), phone);
        QCOMPARE(model->viewState(), ViewState::idle);

        // A later start signs in again on this device with a fresh token...
        const QString firstToken = SpHelper::getUserToken();
        UserModel restarted(m_service.get());
        QVERIFY(*await(restarted.autoLogin()).value);
        QVERIFY(SpHelper::getUserToken() != firstToken);
        QVERIFY(!SpHelper::getUserToken().isEmpty());

        // ...but never on a device that did not sign in with a code; the user stays stored.
        const QString kept = SpHelper::getUserToken();
        StorageManager::putString(SpHelper::kDeviceId, "linux-a-device-that-never-signed-in");
        QCOMPARE(*await(restarted.autoLogin()).value, false);
        QCOMPARE(SpHelper::getUserToken(), kept);
        QVERIFY(restarted.isLogin());
    }

    // Three failures bring a new picture and reset the count; the fourth failure does not.
    void failuresBringNewPicture() {
        auto model = newModel();
        QVERIFY(*await(model->getImgCode()).value);
        const QString firstPicture = model->imgCodeId();
        const QString phone = LocalPlatform::demoPhone();
        // No SMS code was asked for: an empty codeId is sent and the server refuses.
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(*await(model->loginByCode(phone, "000000", model->imgCode())).value, false);
            QCOMPARE(model->errorCount(), i);
            QCOMPARE(model->imgCodeId(), firstPicture);
        }
        QCOMPARE(model->viewState(), ViewState::error);
        QVERIFY(!model->errorText().isEmpty());
        QCOMPARE(*await(model->loginByCode(phone, "000000", model->imgCode())).value, false);
        QCOMPARE(model->errorCount(), 0);
        QVERIFY(model->imgCodeId() != firstPicture);
        const QString second = model->imgCodeId();
        QCOMPARE(*await(model->loginByCode(phone, "000000", model->imgCode())).value, false);
        QCOMPARE(model->errorCount(), 1);
        QCOMPARE(model->imgCodeId(), second);
        QVERIFY(!m_users->isLogin());
    }

    void sendSmsRefusesBeforeAnyRequest() {
        auto model = newModel();
        QSignalSpy finished(model.get(), &LoginModel::smsSendFinished);
        model->sendSms("", "", false);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(m_toasts, QStringList({"请输入手机号！"}));
        QVERIFY(model->codeId().isEmpty());
    }

    void registration() {
        auto model = newModel();
        QVERIFY(*await(model->getImgCode()).value);
        const QString phone = "13900000123";
        QVERIFY(*await(model->sendRegisterSmsCode(phone)).value);
        QVERIFY(*await(model->registerUser("林晓", phone, m_platform.lastSmsCode(phone, "register"), "")).value);
        QVERIFY(m_users->isLogin());
        QCOMPARE(m_users->user()->mobile, std::optional<QString>(phone));
        QCOMPARE(m_users->user()->employeeName, std::optional<QString>("林晓"));
        QCOMPARE(StorageManager::getString(SpHelper::kLoginName), phone);
    }

    void wrongSmsCodeShowsServerMessage() {
        auto model = newModel();
        QVERIFY(*await(model->getImgCode()).value);
        const QString phone = "13800000003";
        QVERIFY(*await(model->sendLoginSmsCode(phone)).value);
        model->login(phone, model->imgCode(), "999999");
        QTRY_VERIFY(!m_toasts.isEmpty());
        QVERIFY(!m_users->isLogin());
        QVERIFY(m_toasts.last().contains("验证码"));
    }
};

QTEST_GUILESS_MAIN(TestLoginModel)
#include "tst_login_model.moc"
