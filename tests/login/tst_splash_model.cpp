/*
 * Checks where the splash page sends the user: out of the app, to the login page or to the root
 * frame. The first start has to settle the agreement, and later starts try an automatic login with
 * the stored user. Every test begins with an empty preference file, and an exit hook records exit
 * codes so that declining does not end the test process.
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
#include "net/service/address_service.h"
#include "net/service/user_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/login/splash_model.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

// The first page's decisions: agreement, then automatic login or the login page.
class TestSplashModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Exit codes the model asked for. The hook is set once for the class, so init empties this
    // list between tests.
    QList<int> m_exits;

    QString leaveOf(SplashModel& model) {
        QSignalSpy leave(&model, &SplashModel::leave);
        model.start();
        if (leave.isEmpty() && !leave.wait(scaledMs(15000))) return QStringLiteral("<none>");
        return leave.at(0).at(0).toString();
    }

private slots:
    void initTestCase() {
        SplashModel::setExitHook([this](int code) { m_exits << code; });
    }
    void init() {
        QFile::remove(m_dir.filePath("prefs.ini"));
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
        m_exits.clear();
    }

    void firstStartAsksForTheAgreement_data() {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("declined") << QVariant(false) << true;
        // An invalid QVariant, meaning no answer at all, counts as declined: exit code 0 and no
        // stored agreement.
        QTest::newRow("closed otherwise") << QVariant() << true;
        QTest::newRow("accepted") << QVariant(true) << false;
    }
    void firstStartAsksForTheAgreement() {
        QFETCH(QVariant, answer);
        QFETCH(bool, ends);
        UserInfo stored;
        stored.id = "20001";
        stored.mobile = "13800000001";
        StorageManager::putObject(SpHelper::kUser, stored.toJson());
        Session::instance().reload();
        // No service is needed, because a first start goes no further than the login page.
        UserModel users(nullptr);
        SplashModel model(&users);
        QSignalSpy asked(&model, &SplashModel::agreementNeeded);
        QSignalSpy leave(&model, &SplashModel::leave);
        model.start();
        QCOMPARE(asked.count(), 1);
        model.agreementAnswered(answer);
        QCOMPARE(m_exits, ends ? QList<int>{0} : QList<int>{});
        QCOMPARE(SpHelper::getUserAgree(), !ends);
        // A first start goes to the login page even with a stored user.
        QCOMPARE(leave.count(), ends ? 0 : 1);
        if (!ends) QCOMPARE(leave.at(0).at(0).toString(), QString("login"));
    }

    void laterStarts() {
        LocalPlatform platform;
        QVERIFY(platform.start());
        // With the agreement already stored, start() goes straight to the automatic login.
        SpHelper::setUserAgree();
        ApiClient client(platform.baseUrl());
        UserService service(&client);

        {  // nobody stored: the login page, without the sheet
            UserModel users(&service);
            SplashModel model(&users);
            QSignalSpy asked(&model, &SplashModel::agreementNeeded);
            QCOMPARE(leaveOf(model), QString("login"));
            QCOMPARE(asked.count(), 0);
        }

        SignedInSession session(platform, m_dir.filePath("prefs.ini"));
        QVERIFY2(session.signIn(), qPrintable(session.error()));
        // Set again because signing in worked on the same preference file, and the next start must
        // not stop at the agreement.
        SpHelper::setUserAgree();
        {  // a stored user on the device that signed in: signed in again, the organisations
           // loaded, then the root frame with them in place
            UserModel users(&service);
            AddressService addresses(&client);
            CompanySelectModel companies(&addresses);
            SplashModel model(&users, &companies);
            // Kept to show that a new sign-in took place and the stored token was not simply
            // reused.
            const QString before = Session::instance().token();
            QCOMPARE(leaveOf(model), QString("/"));
            QVERIFY(Session::instance().token() != before);
            QVERIFY(!companies.companies().isEmpty());
            QCOMPARE(companies.selectedId(), QString("10001"));
        }
        {  // the server unreachable: the login page, and the user stays stored
            // No server is expected on this port, so the automatic login fails instead of being
            // refused by an answer.
            ApiClient closed(QStringLiteral("http://127.0.0.1:9/api"));
            UserService unreachable(&closed);
            UserModel users(&unreachable);
            SplashModel model(&users);
            QCOMPARE(leaveOf(model), QString("login"));
            QVERIFY(SpHelper::getUserInfo().has_value());
        }
    }
};

QTEST_GUILESS_MAIN(TestSplashModel)
#include "tst_splash_model.moc"
