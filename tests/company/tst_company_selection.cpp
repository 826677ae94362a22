/*
 * Checks how CompanySelectModel chooses, stores and announces the selected organisation. One group
 * of tests hands lists straight to setSelectedCompanies without a service, then compares places
 * that have to agree: the model, the Session singleton and the StorageManager keys that end in the
 * user's phone number. The other group lets the model load through AddressService and BaseHttp
 * from a CraftedServer, to see what an unreadable, late or repeated answer does. Session and
 * storage are shared by the whole process, so init puts a new store and a signed-in user in place
 * before each test.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "crafted_server.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/address_service.h"
#include "test_timing.h"
#include "util/my_toast.h"
#include "view_model/company_select_model.h"

namespace {
// Doubles as the suffix of the per-user storage keys, so the selection of this user is looked up
// under "kSelectCompanyId_13900000009".
const QString kPhone = QStringLiteral("13900000009");

// The role defaults to "1" so that two records built from the same id and name compare as
// unchanged. A test that wants a changed record passes another role, as the "0" further down.
Company company(const QString& id, const QString& name, const QString& role = "1") {
    Company c;
    c.id = id;
    c.companyName = name;
    c.role = role;
    return c;
}

QStringList ids(const QList<Company>& list) {
    QStringList out;
    for (const auto& c : list) out << c.id;
    return out;
}
}  // namespace

// The selection rules, driven directly and through a crafted server.
class TestCompanySelection : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs before each test. The old preferences file goes first, so no selection or cached list
    // of an earlier test survives; the first reload then makes the session drop what it held in
    // memory.
    void init() {
        QFile::remove(m_dir.filePath("prefs.ini"));
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
        UserInfo u;
        u.id = "u1";
        u.mobile = kPhone;
        u.accessToken = "t";
        QVERIFY(StorageManager::putObject(SpHelper::kUser, u.toJson()));
        // The user was written to storage behind the session's back, so a second reload is needed
        // before the session knows the phone number that the keys are built from.
        Session::instance().reload();
    }

    // With nothing stored beforehand, the first entry becomes the selection, and model, session
    // and store all have to show it after a single call.
    void firstListSelectsFirstAndNotifiesOnce() {
        CompanySelectModel model(nullptr);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        QSignalSpy changed(&model, &BaseModel::changed);
        model.setSelectedCompanies({company("1", "甲"), company("2", "乙")});
        QCOMPARE(model.selectedCompany()->id, QString("1"));
        QCOMPARE(Session::instance().selectedCompany()->id, QString("1"));
        // The selected id and the whole list are kept under separate keys, both ending in the
        // phone number. resetForgetsMemoryOnly relies on the same two keys outliving the model's
        // memory.
        QCOMPARE(StorageManager::getString("kSelectCompanyId_" + kPhone), QString("1"));
        QCOMPARE(StorageManager::getObjectList("kCompanyList_" + kPhone)->size(), 2);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.revision(), 1);
        QCOMPARE(model.list()->rowCount(), 2);
        QCOMPARE(model.selectedIndex(), 0);
        QCOMPARE(model.selectedName(), QString("甲"));

        // The same list again, same selection: nobody hears of it.
        model.setSelectedCompanies({company("1", "甲"), company("2", "乙")});
        QVERIFY(model.sameList());
        // The count is still the 1 from the first call, so the second call added no notification.
        QCOMPARE(notified.count(), 1);
    }

    // A new role or name of the selected organisation is the session's from the next list on.
    void detailsOfTheSelectedChangeTakeTheFreshRecord() {
        CompanySelectModel model(nullptr);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSelectedCompanies({company("1", "甲"), company("2", "乙")});
        // The spy is attached after the first list, so the count of 1 below belongs to the second
        // list alone.
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        // Id "1" stays selected while its name and its role differ, which is enough for the list
        // to count as changed and for the selection to be announced again.
        model.setSelectedCompanies({company("1", "甲（新）", "0"), company("2", "乙")});
        QVERIFY(!model.sameList());
        QCOMPARE(notified.count(), 1);
        QCOMPARE(model.selectedCompany()->companyName, QString("甲（新）"));
        QVERIFY(model.selectedCompany()->role == QString("0"));
        QVERIFY(Session::instance().selectedCompany()->role == QString("0"));
    }

    void emptyListClearsTheSelection() {
        CompanySelectModel model(nullptr);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A selection has to exist first, otherwise clearing it would not be a change and the
        // single notification below would prove nothing.
        model.setSelectedCompanies({company("1", "甲")});
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        model.setSelectedCompanies({});
        QVERIFY(!model.selectedCompany());
        QVERIFY(!Session::instance().selectedCompany());
        // The stored id is overwritten with an empty text when the selection goes, so the earlier
        // "1" cannot be picked up again.
        QCOMPARE(StorageManager::getString("kSelectCompanyId_" + kPhone), QString(""));
        QCOMPARE(notified.count(), 1);
        // Without a selection the index is -1 and the name is empty, so a view can ask for both
        // without checking for a selection first.
        QCOMPARE(model.selectedIndex(), -1);
        QCOMPARE(model.selectedName(), QString());
    }

    // Leaving the selected organisation: the next list picks the first remaining one.
    void selectedOrganisationGoneFallsBackToFirst() {
        CompanySelectModel model(nullptr);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSelectedCompanies({company("1", "甲"), company("2", "乙"), company("3", "丙")});
        model.select(1);
        QCOMPARE(model.selectedCompany()->id, QString("2"));
        // The new list lacks "2" and is in another order on purpose: the fallback is the entry at
        // the front, "3", and not the lowest id or the organisation that was selected before.
        model.setSelectedCompanies({company("3", "丙"), company("1", "甲")});
        QCOMPARE(model.selectedCompany()->id, QString("3"));
        QCOMPARE(StorageManager::getString("kSelectCompanyId_" + kPhone), QString("3"));
    }

    // Walks one model through the rules of upSelectedCompany. The steps build on each other, and
    // the running notification count is part of each check, so inserting or moving a step shifts
    // the numbers after it.
    void upSelectedCompanyRules() {
        CompanySelectModel model(nullptr);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);

        // Nothing to choose from.
        model.upSelectedCompany(company("1", "甲"));
        QVERIFY(!model.selectedCompany());

        // Twice: an unchanged list lets a repeated choice pass unnoticed.
        model.setSelectedCompanies({company("1", "甲"), company("2", "乙")});
        model.setSelectedCompanies({company("1", "甲"), company("2", "乙")});
        // Drops the notification of the first list, so that the counts from here on start at zero.
        notified.clear();
        // Unknown organisation: the first one.
        model.select(1);
        model.upSelectedCompany(company("9", "外"));
        QCOMPARE(model.selectedCompany()->id, QString("1"));
        // A record with a known id is kept as passed.
        model.upSelectedCompany(company("2", "别名"));
        QCOMPARE(model.selectedCompany()->companyName, QString("别名"));
        // The three are select(1) moving from "1" to "2", the unknown "9" falling back to "1", and
        // the renamed "2".
        QCOMPARE(notified.count(), 3);
        // Choosing the selected one again changes nothing.
        model.upSelectedCompany(company("2", "别名"));
        QCOMPARE(notified.count(), 3);
        // Without notification the selection and store still change.
        model.upSelectedCompany(company("1", "甲"), false);
        QCOMPARE(model.selectedCompany()->id, QString("1"));
        QCOMPARE(SpHelper::getSelectCompanyId(), QString("1"));
        QCOMPARE(notified.count(), 3);
        // None: cleared and "" stored.
        model.upSelectedCompany(std::nullopt);
        QVERIFY(!model.selectedCompany());
        QCOMPARE(SpHelper::getSelectCompanyId(), QString(""));
        // The silent switch to "1" left the count at 3, and clearing the selection with
        // notification on makes it 4.
        QCOMPARE(notified.count(), 4);

        model.selectById("2");
        QCOMPARE(model.selectedCompany()->id, QString("2"));
        // Index 7 lies outside the two rows and "nope" matches no id. Both calls leave "2"
        // selected, unlike upSelectedCompany, which falls back to the first entry for an unknown
        // organisation.
        model.select(7);
        model.selectById("nope");
        QCOMPARE(model.selectedCompany()->id, QString("2"));
    }

    void resetForgetsMemoryOnly() {
        CompanySelectModel model(nullptr);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSelectedCompanies({company("1", "甲"), company("2", "乙")});
        // Moves off the default first entry, so the "2" found in the store at the end can only
        // come from this choice.
        model.select(1);
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        model.reset();
        QVERIFY(model.companies().isEmpty());
        QVERIFY(!model.selectedCompany());
        QVERIFY(!Session::instance().selectedCompany());
        QVERIFY(!model.sameList());
        QCOMPARE(model.list()->rowCount(), 0);
        // The selection disappears from model and session without a notification, so whoever calls
        // reset cannot count on selectedCompanyChanged to refresh a view.
        QCOMPARE(notified.count(), 0);
        // Storage keeps the choice and both records, which lets the same user find them again
        // after the memory has been cleared.
        QCOMPARE(SpHelper::getSelectCompanyId(), QString("2"));
        QCOMPARE(StorageManager::getObjectList("kCompanyList_" + kPhone)->size(), 2);
    }

    void unreadableAnswerChangesNothing() {
        CraftedServer server;
        BaseHttp::Options options;
        options.baseUrl = server.baseUrl();
        BaseHttp http(options);
        AddressService service(&http);
        CompanySelectModel model(&service);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setSelectedCompanies({company("1", "甲")});
        // The id is a number here, while the readable replies in the later tests send it as the
        // text "1". That alone makes the record fail to read, although the envelope says 200.
        server.replyJson("/user-service/companyI/getLoginUserFirmAndMediationOrg",
                         R"({"code":200,"msg":"","data":[{"id":1,"companyName":"甲"}]})");
        QSignalSpy finished(&model, &CompanySelectModel::loadFinished);
        QSignalSpy toast(&MyToast::instance(), &MyToast::overlayRequested);
        model.loadData();
        QVERIFY(finished.wait(scaledMs(5000)));
        // loadFinished carries the outcome as its first argument. It is emitted for a failure too,
        // so a waiting caller is released either way.
        QCOMPARE(finished.first().first().toBool(), false);
        // A reply that does not read says so, in Chinese, never the reader's English.
        QCOMPARE(toast.count(), 1);
        QCOMPARE(toast.first().at(1).toString(), QString("数据格式错误"));
        // The list and the selection set before the load are still there, so a failed load does
        // not pass through an empty state.
        QCOMPARE(ids(model.companies()), QStringList{"1"});
        QCOMPARE(model.selectedCompany()->id, QString("1"));
    }

    // A reply that comes back after sign-out belongs to the previous session: it must not
    // refill the model nor overwrite the cache of whoever is stored by then. Dropped by the
    // model alone, its transfer is cancelled; while preLoad still waits for it, the answer
    // arrives and must be ignored.
    void replyAfterResetIsDropped_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("cancelled") << false;
        QTest::newRow("answered late") << true;
    }
    void replyAfterResetIsDropped() {
        // Both rows share the same steps up to the reset and differ in who else waits for the
        // answer: nobody in the first row, the future of preLoad in the second.
        QFETCH(bool, answered);
        CraftedServer server;
        BaseHttp::Options options;
        options.baseUrl = server.baseUrl();
        BaseHttp http(options);
        AddressService service(&http);
        server.replyJson("/user-service/companyI/getLoginUserFirmAndMediationOrg",
                         R"({"code":200,"msg":"","data":[{"id":"1","companyName":"甲"}]})");
        CompanySelectModel model(&service);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy finished(&model, &CompanySelectModel::loadFinished);
        QSignalSpy notified(&model, &CompanySelectModel::selectedCompanyChanged);
        // Kept at function level so the future is still held when it is awaited after the reset.
        // In the cancelled row it stays empty and is not touched.
        std::optional<Future<Done>> preLoaded;
        if (answered)
            preLoaded = model.preLoad();
        else
            model.loadData();
        model.reset();
        // With the user gone the phone part of the keys is empty, which is why the checks below
        // look under the bare "kCompanyList_" and "kSelectCompanyId_". A late answer written for
        // the next session would land there.
        QVERIFY(StorageManager::remove(SpHelper::kUser));
        Session::instance().reload();
        // The checks that follow are about things that must not happen, so they mean something
        // only once the requests in flight have come to an end.
        QVERIFY(drain(http));
        if (answered) {
            // The future still completes with a true value although the model threw the answer
            // away, so a caller waiting on preLoad is not left hanging by a sign-out.
            QVERIFY(await(*preLoaded).value);
            QCOMPARE(server.requestCount(), 1);
        }
        QCOMPARE(finished.count(), 0);
        QCOMPARE(notified.count(), 0);
        QVERIFY(model.companies().isEmpty());
        QVERIFY(!StorageManager::getObjectList("kCompanyList_"));
        QCOMPARE(StorageManager::getString("kSelectCompanyId_"), QString());

        // The model still works for the next session.
        model.loadData();
        QVERIFY(finished.wait(scaledMs(5000)));
        QCOMPARE(ids(model.companies()), QStringList{"1"});
    }

    void menuOpensOnlyWithOrganisations() {
        CraftedServer server;
        BaseHttp::Options options;
        options.baseUrl = server.baseUrl();
        BaseHttp http(options);
        AddressService service(&http);
        server.replyJson("/user-service/companyI/getLoginUserFirmAndMediationOrg",
                         R"({"code":200,"msg":"","data":[{"id":"1","companyName":"甲"}]})");
        CompanySelectModel model(&service);
        QAbstractItemModelTester modelRows(model.list(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy finished(&model, &CompanySelectModel::loadFinished);
        // Opening reloads in any case; with nothing known yet the menu stays shut.
        QVERIFY(!model.openMenu());
        QVERIFY(finished.wait(scaledMs(5000)));
        QCOMPARE(server.requestCount(), 1);
        QVERIFY(model.openMenu());
        QVERIFY(finished.wait(scaledMs(5000)));
        // One request for each call shows that a known list does not spare the reload.
        QCOMPARE(server.requestCount(), 2);
    }
};

// Nothing here draws, so a core application without a GUI is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestCompanySelection)
#include "tst_company_selection.moc"
