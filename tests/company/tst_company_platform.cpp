/*
 * Follows the list of organisations and the selected one between the platform, CompanySelectModel,
 * the Session and the stored preferences. initTestCase starts the platform and signs in two users
 * once; init() then gives each test an empty store with the demo user in it. The tests load
 * through loadData(), which reports by signal, or preLoad(), which shows cached data at once and
 * returns a future for the rest. Stored lists and selections have the phone number in their key,
 * so new model objects over the same store can play restarts and changes of user.
 */
#include <QAbstractItemModelTester>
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
#include "test_timing.h"
#include "util/my_toast.h"
#include "view_model/company_select_model.h"

namespace {
// The phone numbers are also the suffixes of the storage keys that the tests read directly, such
// as kSelectCompanyId_13800000001.
const QString kDemo = QStringLiteral("13800000001");
const QString kOther = QStringLiteral("13800000006");

// Keeps the order of the list, so the comparisons check the order of the organisations as well as
// which ones are there.
QStringList ids(const QList<Company>& list) {
    QStringList out;
    for (const auto& c : list) out << c.id;
    return out;
}

// Signs in with the SMS flow (the platform fixes the SMS code).
std::optional<UserInfo> signIn(BaseHttp& http, const QString& phone) {
    // Three requests in a fixed order: image code, SMS code, login. The login has to name the ids
    // returned by the first two, and the first step without a value ends the sign-in with nullopt.
    const QString base = QStringLiteral("/user-service/employeeAppI/");
    const auto captcha = await(http.postQuery(base + "getImgCode", {}));
    if (!captcha.value) return std::nullopt;
    QUrlQuery sms;
    sms.addQueryItem("mobile", phone);
    sms.addQueryItem("flag", "login");
    const auto code = await(http.postQuery(base + "getVCode", sms));
    if (!code.value) return std::nullopt;
    QUrlQuery login;
    login.addQueryItem("mobile", phone);
    login.addQueryItem("code", LocalPlatform::kFixedSmsCode);
    login.addQueryItem("codeId", JsonText::fromStd(code.value->value("id", std::string())));
    login.addQueryItem("imgCodeId", JsonText::fromStd(captcha.value->value("id", std::string())));
    // The answer to the first request contains the image code as text, so it can be sent back
    // without reading a picture.
    login.addQueryItem("imgCode",
                       JsonText::fromStd(captcha.value->value("imgCode", std::string())));
    login.addQueryItem("deviceId", "company-tests");
    const auto user = await(http.postQuery(base + "peopleMediateLoginWithCode", login));
    if (!user.value) return std::nullopt;
    return UserInfo::fromJson(*user.value);
}

// Changes the user without a new sign-in: the record goes into the store and reload() brings it
// into the Session. From then on the model reads and writes the keys of that user's phone.
void storeUser(const UserInfo& user) {
    QVERIFY(StorageManager::putObject(SpHelper::kUser, user.toJson()));
    Session::instance().reload();
}
}  // namespace

// The selected organisation against the local platform: demo user 13800000001 belongs to
// 10001 (administrator), 10002 and 10004 (member); 13800000006 to 10003 only.
class TestCompanyPlatform : public QObject {
    Q_OBJECT
    LocalPlatform m_platform;
    QTemporaryDir m_dir;
    // The service keeps working through the raw client pointer it is given, so the client is
    // declared first and destroyed last. The platform, declared above both, outlives them.
    std::unique_ptr<ApiClient> m_http;
    std::unique_ptr<AddressService> m_service;
    UserInfo m_demo;
    UserInfo m_other;

private slots:
    void initTestCase() {
        QVERIFY(m_platform.start());
        // Signing in uses a store file of its own, apart from the prefs.ini that init() deletes
        // before each test.
        StorageManager::initAt(m_dir.filePath("signin.ini"));
        Session::instance().reload();
        m_http = std::make_unique<ApiClient>(m_platform.baseUrl());
        m_service = std::make_unique<AddressService>(m_http.get());
        const auto demo = signIn(*m_http, kDemo);
        QVERIFY(demo);
        // The record is kept so that init() can store it again for each test without repeating the
        // three requests.
        m_demo = *demo;
        const auto other = signIn(*m_http, kOther);
        QVERIFY(other);
        m_other = *other;
    }

    void init() {
        // The file has to go before initAt() opens the path, or the list and selection cached by
        // the previous test would still be there.
        QFile::remove(m_dir.filePath("prefs.ini"));
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        // Lets the Session read the emptied store first, so the demo user is added to a clean
        // state and not on top of the last test's user.
        Session::instance().reload();
        storeUser(m_demo);
    }

    void firstLoadSelectsTheFirstOrganisation() {
        CompanySelectModel model(m_service.get());
        // The tester stays attached while the model works and reports any breach of the item model
        // rules, such as wrong row signals, as a test failure.
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both spies are attached before loadData(), so they see everything the first load emits.
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        QSignalSpy finished(&model, &CompanySelectModel::loadFinished);
        model.loadData();
        QVERIFY(finished.wait(scaledMs(5000)));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(ids(model.companies()), (QStringList{"10001", "10002", "10004"}));
        QCOMPARE(model.companies()[0].companyName, QString("岚川市江北区人民调解委员会"));
        QCOMPARE(model.companies()[0].myJobRole(), JobRoleType::admin);
        QCOMPARE(model.companies()[1].myJobRole(), JobRoleType::staff);
        // The head count is present because this list came from the server; the cached form
        // checked below has no such key.
        QVERIFY(model.companies()[0].totalPeople > 0);
        // Nothing was stored beforehand, so the first entry is chosen, and the model, the Session
        // and the store must all agree on it.
        QCOMPARE(model.selectedCompany()->id, QString("10001"));
        QCOMPARE(Session::instance().selectedCompany()->id, QString("10001"));
        QCOMPARE(model.selectedRoleLabel(), QString("管理员"));
        // One load fills the list and makes the selection, yet listeners are told once.
        QCOMPARE(notified.count(), 1);
        QCOMPARE(StorageManager::getString("kSelectCompanyId_13800000001"), QString("10001"));
        const auto cached = StorageManager::getObjectList("kCompanyList_13800000001");
        QVERIFY(cached);
        QCOMPARE(cached->size(), 3);
        // The cached record is compared as text: five keys in fixed order, with the code "1"
        // behind the staff role seen above.
        QCOMPARE(JsonText::dump(cached->at(1)),
                 QByteArray(R"({"id":"10002","companyName":"岚川市金融纠纷人民调解中心",)"
                            R"("nickName":"金融调解中心","businessType":"4.2","role":"1"})"));
    }

    void selectionSurvivesRestartPerPhone() {
        {
            // The block ends the model's life before the next one is made, so what the next model
            // knows can only come from the store, the Session or the server.
            CompanySelectModel model(m_service.get());
            QAbstractItemModelTester modelRows(
                model.list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            QSignalSpy finished(&model, &CompanySelectModel::loadFinished);
            model.loadData();
            QVERIFY(finished.wait(scaledMs(5000)));
            // This spy starts after the load, so its count covers select() alone and not the
            // automatic first choice.
            QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
            model.select(1);
            QCOMPARE(notified.count(), 1);
            // select() stores the choice itself; no separate save is needed before the model goes
            // away.
            QCOMPARE(StorageManager::getString("kSelectCompanyId_13800000001"), QString("10002"));
        }
        // A restart: the cached list and selection come back at once and silently; the
        // server's identical list then notifies nobody.
        {
            CompanySelectModel model(m_service.get());
            QAbstractItemModelTester modelRows(
                model.list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
            // The future is held back and awaited only further down, so the checks in between see
            // what preLoad() took from the cache before any reply was handled.
            const auto done = model.preLoad();
            QCOMPARE(ids(model.companies()), (QStringList{"10001", "10002", "10004"}));
            QCOMPARE(model.selectedCompany()->id, QString("10002"));
            QCOMPARE(model.selectedName(), QString("岚川市金融纠纷人民调解中心"));
            QVERIFY(await(done).value);
            // True when the server's list matches the cached one. That match is why the count of
            // notifications stays at zero.
            QVERIFY(model.sameList());
            QCOMPARE(model.selectedCompany()->id, QString("10002"));
            QCOMPARE(notified.count(), 0);
        }
        // Another phone number starts with nothing of the demo user's.
        storeUser(m_other);
        {
            CompanySelectModel model(m_service.get());
            QAbstractItemModelTester modelRows(
                model.list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
            const auto done = model.preLoad();
            // This phone has no cached list, so the model is empty until the reply arrives; then
            // it takes 10003, a change from nothing that is notified once.
            QVERIFY(model.companies().isEmpty());
            QVERIFY(!model.selectedCompany());
            QVERIFY(await(done).value);
            QCOMPARE(ids(model.companies()), QStringList{"10003"});
            QCOMPARE(model.selectedCompany()->id, QString("10003"));
            QCOMPARE(notified.count(), 1);
        }
        // Both selections exist side by side under their own keys, so storing 10003 for one phone
        // left 10002 for the other alone.
        QCOMPARE(StorageManager::getString("kSelectCompanyId_13800000006"), QString("10003"));
        QCOMPARE(StorageManager::getString("kSelectCompanyId_13800000001"), QString("10002"));
        // Back to the demo user after a sign-out: the selection is theirs again.
        storeUser(m_demo);
        CompanySelectModel model(m_service.get());
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The future is deliberately not awaited: the selection must be right from the cache
        // alone, before the server answers.
        model.preLoad();
        QCOMPARE(model.selectedCompany()->id, QString("10002"));
    }

    void resetThenSignInAgainRestoresSelection() {
        CompanySelectModel model(m_service.get());
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy finished(&model, &CompanySelectModel::loadFinished);
        model.loadData();
        QVERIFY(finished.wait(scaledMs(5000)));
        // Picks the second organisation, because the first is also the default and could not show
        // that a stored choice was restored.
        model.selectById("10002");
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        // reset() empties the model and the Session's selection but leaves the stored id, and it
        // emits no change signal. That stored id lets the preLoad() below come back to 10002 and
        // not to the first entry, 10001.
        model.reset();
        QVERIFY(model.companies().isEmpty());
        QVERIFY(!model.selectedCompany());
        QVERIFY(!Session::instance().selectedCompany());
        QCOMPARE(notified.count(), 0);
        QCOMPARE(StorageManager::getString("kSelectCompanyId_13800000001"), QString("10002"));
        QVERIFY(await(model.preLoad()).value);
        QCOMPARE(model.selectedCompany()->id, QString("10002"));
        QCOMPARE(Session::instance().selectedCompany()->id, QString("10002"));
    }

    void storedSelectionNoLongerThereFallsBack_data() {
        // The rows differ in whether a list containing the vanished organisation is cached next to
        // its id.
        QTest::addColumn<bool>("cached");
        QTest::newRow("stored identifier only") << false;
        QTest::newRow("cached list and selection") << true;
    }
    void storedSelectionNoLongerThereFallsBack() {
        QFETCH(bool, cached);
        // No organisation on the platform has this id for the demo user, whose list is 10001,
        // 10002 and 10004.
        QVERIFY(SpHelper::setSelectCompanyId("99999"));
        if (cached)
            QVERIFY(SpHelper::setCompanyList({Json{{"id", "99999"}, {"companyName", "已解散"}}}));
        CompanySelectModel model(m_service.get());
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        const auto done = model.preLoad();
        // A stored id alone gives no selection, since there is no list to find it in. With the
        // cached list the dissolved organisation is shown until the server answers.
        QCOMPARE(model.selectedCompany().has_value(), cached);
        QVERIFY(await(done).value);
        QCOMPARE(ids(model.companies()), (QStringList{"10001", "10002", "10004"}));
        QCOMPARE(model.selectedCompany()->id, QString("10001"));
        // The fallback is written back, so the next start does not look for 99999 again.
        QCOMPARE(SpHelper::getSelectCompanyId(), QString("10001"));
        // One notification in both rows: from nothing to 10001, or from 99999 to 10001.
        QCOMPARE(notified.count(), 1);
    }

    void failedLoadKeepsTheCache() {
        {
            // Fills the cache through the working platform and selects 10002, so the second half
            // can tell a kept selection from the default 10001.
            CompanySelectModel model(m_service.get());
            QAbstractItemModelTester modelRows(
                model.list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            QSignalSpy finished(&model, &CompanySelectModel::loadFinished);
            model.loadData();
            QVERIFY(finished.wait(scaledMs(5000)));
            model.select(1);
        }
        // Nothing normally listens on port 1 of the local machine, so the connection is refused
        // quickly and the test does not have to sit out a network timeout.
        ApiClient unreachable(QStringLiteral("http://127.0.0.1:1/api"));
        AddressService service(&unreachable);
        CompanySelectModel model(&service);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        // Attached before preLoad(), so the zero below covers the start-up and the later one
        // counts both steps together.
        QSignalSpy toast(&MyToast::instance(), &MyToast::overlayRequested);

        // Start-up without the server: the cached state, silently.
        QVERIFY(await(model.preLoad()).value);
        // preLoad() gave a true value although the server could not be reached, because there was
        // a cached list to show.
        QCOMPARE(ids(model.companies()), (QStringList{"10001", "10002", "10004"}));
        QCOMPARE(model.selectedCompany()->id, QString("10002"));
        QCOMPARE(toast.count(), 0);

        // A reload that fails: an error toast, nothing else changes.
        QSignalSpy finished(&model, &CompanySelectModel::loadFinished);
        model.loadData();
        QVERIFY(finished.wait(scaledMs(5000)));
        // loadFinished is emitted for a failure too, with false as its argument, so whoever waits
        // for it is not left hanging.
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(toast.count(), 1);
        QCOMPARE(ids(model.companies()), (QStringList{"10001", "10002", "10004"}));
        QCOMPARE(model.selectedCompany()->id, QString("10002"));
        QCOMPARE(notified.count(), 0);
        // The failed reload must leave the store as it was too, or the next start would lose the
        // list or the selection.
        QCOMPARE(StorageManager::getString("kSelectCompanyId_13800000001"), QString("10002"));
        QCOMPARE(StorageManager::getObjectList("kCompanyList_13800000001")->size(), 3);
    }
};

// The models need an event loop for their network replies but no display, which is what this main
// provides.
QTEST_GUILESS_MAIN(TestCompanyPlatform)
#include "tst_company_platform.moc"
