/*
 * Drives the case list and the transfer form against a running local platform and checks where
 * cases end up after being received, given back or transferred. A test typically builds a list for
 * one status and organisation, loads it, acts on it, waits for the model's signal and then looks
 * in a second list for the case. One platform and one client serve the whole run, so moved cases
 * stay moved for the tests declared later. The acting user is shared as well: actAs swaps the
 * stored record, and a test that changes it must change it back.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "await.h"
#include "local_platform.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/address_service.h"
#include "net/service/mediate_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/case/external_mediation_distribute_model.h"
#include "ui/pages/case/external_mediation_list_model.h"

namespace {
const QString kDemo = QStringLiteral("13800000001");    // administrator ("0") of 10001
const QString kMember = QStringLiteral("13800000003");  // member ("1") of 10001

// The role belongs to the company record and not to the user: "0" lets the list offer transfers,
// "1" does not.
Company org(const char* id, const char* role) {
    return Company::fromJson(Json{{"id", id},
                                  {"companyName", "岚川市江北区人民调解委员会"},
                                  {"role", role},
                                  {"businessType", "4.2"}});
}

// Returns at once when nothing is loading, so the load must have been started before the call.
// True says only that loading has ended; a refused request ends it too, and the caller has to look
// at isError() or the rows.
bool waitLoaded(ExternalMediationListModel& model) {
    if (!model.loading()) return true;
    QSignalSpy spy(&model, &BaseRefreshListModelBase::loadingChanged);
    return QTest::qWaitFor([&] { return !model.loading(); }, scaledMs(15000));
}

// The ids are in row order, so comparing two of these lists also compares the order of the rows.
QStringList caseIds(const ExternalMediationListModel& model) {
    QStringList ids;
    for (const auto& c : model.rows()->rows()) ids << c.caseId;
    return ids;
}
}  // namespace

// The case desk against the local platform, as the demo mediator (administrator of 10001)
// and as a plain member of the same organisation.
class TestCasePlatform : public QObject {
    Q_OBJECT
    LocalPlatform m_platform;
    // Owns the client that both services below are built on. Being declared before them, it is
    // destroyed after them, and the platform goes last.
    std::unique_ptr<SignedInSession> m_session;
    // Borrowed from the session, and kept to check that a refused action has sent no request.
    ApiClient* m_http = nullptr;
    std::unique_ptr<MediateService> m_cases;
    std::unique_ptr<AddressService> m_members;
    UserInfo m_demo;
    UserInfo m_member;

    // Changes the user without signing in again, by overwriting the stored record and making the
    // session read it. QVERIFY returns from this helper alone: if the write fails, the failure is
    // recorded and the reload is skipped, but the calling test goes on.
    void actAs(const UserInfo& user) {
        QVERIFY(StorageManager::putObject(SpHelper::kUser, user.toJson()));
        Session::instance().reload();
    }
    // Prepares a list without loading it, for tests that set a filter first. The company is
    // captured by value because the model asks for it long after this call has returned.
    std::unique_ptr<ExternalMediationListModel> list(CaseStatus status, Company company) {
        auto model = std::make_unique<ExternalMediationListModel>(
            m_cases.get(), [company] { return std::optional<Company>(company); });
        model->setStatus(status);
        return model;
    }
    std::unique_ptr<ExternalMediationListModel> loaded(CaseStatus status,
                                                       Company company = org("10001", "0")) {
        auto model = list(status, company);
        model->initData();
        // Null means that the load took too long. A load that ended in an error still returns the
        // model.
        if (!waitLoaded(*model)) return nullptr;
        return model;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_platform.start());
        m_session = std::make_unique<SignedInSession>(m_platform);
        m_http = &m_session->client();
        m_cases = std::make_unique<MediateService>(m_http);
        m_members = std::make_unique<AddressService>(m_http);
        // The member signs in first, just to keep a copy of that user record for actAs. The
        // administrator signs in last and is the user the tests start with.
        QVERIFY2(m_session->signIn(kMember), qPrintable(m_session->error()));
        m_member = *m_session->user();
        QVERIFY2(m_session->signIn(kDemo), qPrintable(m_session->error()));
        m_demo = *m_session->user();
        actAs(m_demo);
    }

    void noOrganisationAsksNothing() {
        ExternalMediationListModel model(m_cases.get(), [] { return std::optional<Company>(); });
        model.setStatus(CaseStatus::Doing);
        model.initData();
        // Checked before the event loop runs again, so a request sent by initData would still be
        // counted as in flight.
        QCOMPARE(m_http->requestsInFlight(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(model.isEmpty(), scaledMs(5000));
        QCOMPARE(model.rows()->rowCount(), 0);
    }

    // The session's organisation switches: the rows, the chosen cases and the total of the
    // old one go at once (nothing of it can be shown or acted on), in place, and a list on
    // screen loads the new one's cases; a list not on screen loads when shown again. The
    // same organisation's record refreshed keeps the rows.
    void organisationSwitchEmptiesTheTable() {
        Session::instance().setSelectedCompany(org("10001", "0"));
        // With no company provider given, these two lists follow the organisation selected in the
        // session, which is what this test switches.
        ExternalMediationListModel shown(m_cases.get(), {});
        ExternalMediationListModel away(m_cases.get(), {});
        // Checks on every change that the list announces its row insertions and removals in
        // keeping with its contents.
        QAbstractItemModelTester tester(shown.list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (auto* model : {&shown, &away}) {
            model->setStatus(CaseStatus::Doing);
            model->setActive(true);
            // There is no initData() here: putting the list on screen is enough to get its rows.
            QVERIFY(waitLoaded(*model));
            QVERIFY(model->rows()->rowCount() > 0);
        }
        away.setActive(false);
        // Gives the switch a selection to clear; without it the later check for no selected case
        // would prove nothing.
        shown.setSelectState(shown.itemAt(0), true);
        QVERIFY(shown.hasSelectedCase());
        const QStringList before = caseIds(shown);

        Session::instance().setSelectedCompany(org("10001", "0"));  // refreshed, same id
        QCOMPARE(caseIds(shown), before);

        // A different id and also a different kind of organisation, so its cases share none with
        // the rows collected above.
        Company lawFirm = Company::fromJson(Json{{"id", "10004"},
                                                 {"companyName", "岚川明正律师事务所"},
                                                 {"role", "1"},
                                                 {"businessType", "2"}});
        QVERIFY(!lawFirm.isPeopleMediation());
        // Attached after the first loads, so it counts just what the switches do.
        QSignalSpy reset(shown.list(), &QAbstractItemModel::modelReset);
        Session::instance().setSelectedCompany(lawFirm);
        // From here to the loading checks no event is processed: the old rows must be gone by the
        // time setSelectedCompany returns, not when the new answer arrives.
        QCOMPARE(shown.rows()->rowCount(), 0);
        QCOMPARE(away.rows()->rowCount(), 0);
        QVERIFY(!shown.hasSelectedCase());
        QCOMPARE(shown.totalCount(), 0);
        QCOMPARE(reset.count(), 0);  // rows removed, not a reset
        QVERIFY(shown.loading());
        QVERIFY(!away.loading());
        QVERIFY(waitLoaded(shown));
        for (const QString& id : caseIds(shown)) QVERIFY(!before.contains(id));

        Session::instance().setSelectedCompany(org("10001", "0"));
        QVERIFY(waitLoaded(shown));
        away.setActive(true);
        // The list off screen did not load at the switch; coming back on screen is what starts it.
        QVERIFY(away.loading());
        QVERIFY(waitLoaded(away));
        QVERIFY(away.rows()->rowCount() > 0);
        // Leaves no organisation selected, since the tests after this one pass their company to
        // the list themselves.
        Session::instance().setSelectedCompany(std::nullopt);
    }

    // 100 to a page; the second page is appended, then nothing more is offered.
    void pagesOfHundred() {
        auto model = list(CaseStatus::Doing, org("10001", "0"));
        QAbstractItemModelTester tester(model->list(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model->initData();
        QVERIFY(waitLoaded(*model));
        QCOMPARE(model->rows()->rowCount(), 100);
        QVERIFY2(model->totalCount() > 100, qPrintable(QString::number(model->totalCount())));
        QCOMPARE(model->refreshController()->footerState(),
                 RefreshController::FooterState::CanLoad);
        const QStringList first = caseIds(*model);
        model->loadMore();
        QVERIFY(waitLoaded(*model));
        QCOMPARE(model->pageNumber(), 2);
        // With 130 cases in total the second page brings the rows to 130; with 250 it stops at
        // 200.
        QCOMPARE(model->rows()->rowCount(), std::min(model->totalCount(), 200));
        // The first hundred must keep their places, as the second page is added behind them.
        QCOMPARE(caseIds(*model).mid(0, 100), first);
        const QStringList all = caseIds(*model);
        // A set drops duplicates, so equal sizes mean that no case came back on both pages.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), model->rows()->rowCount());
        // Only when two pages hold everything is a third request pointless; it must then leave the
        // page number at 2. With more than 200 cases a third page would really load.
        if (model->totalCount() <= 200) {
            model->loadMore();
            QVERIFY(waitLoaded(*model));
            QCOMPARE(model->refreshController()->footerState(),
                     RefreshController::FooterState::NoMore);
            QCOMPARE(model->pageNumber(), 2);
        }
    }

    // A page of fewer than 20 means the end, whatever the page size asked.
    void shortListHasNoMore() {
        auto model = loaded(CaseStatus::Reclaimed);
        QVERIFY(model);
        // Without at least one row the date check in the loop below would pass without testing
        // anything.
        QVERIFY(model->rows()->rowCount() > 0);
        QVERIFY(model->rows()->rowCount() < 20);
        QCOMPARE(model->totalCount(), model->rows()->rowCount());
        QCOMPARE(model->refreshController()->footerState(), RefreshController::FooterState::NoMore);
        for (const auto& c : model->rows()->rows()) QVERIFY(!c.recycleDate().isEmpty());
    }

    void filters_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("field");
        QTest::newRow("pending debtor") << int(CaseStatus::Pending) << "debtor";
        QTest::newRow("pending package") << int(CaseStatus::Pending) << "package";
        QTest::newRow("pending area") << int(CaseStatus::Pending) << "area";
        QTest::newRow("doing debtor") << int(CaseStatus::Doing) << "debtor";
        QTest::newRow("doing mediator") << int(CaseStatus::Doing) << "mediator";
        QTest::newRow("doing area") << int(CaseStatus::Doing) << "area";
        QTest::newRow("completed mediator") << int(CaseStatus::Completed) << "mediator";
        QTest::newRow("reclaimed debtor") << int(CaseStatus::Reclaimed) << "debtor";
        QTest::newRow("reclaimed area") << int(CaseStatus::Reclaimed) << "area";
    }
    // Each filter narrows the list to matching cases and keeps the case it was taken from.
    void filters() {
        QFETCH(int, status);
        QFETCH(QString, field);
        auto model = loaded(CaseStatus(status));
        QVERIFY(model);
        const int before = model->totalCount();
        QVERIFY(before > 1);
        // A copy of the last loaded row, still usable after the filter has replaced the rows.
        const auto sample = model->rows()->at(model->rows()->rowCount() - 1);
        // Picks the column that the filter under test works on; any other field name falls through
        // to the area.
        auto valueOf = [&](const ExternalMediationInfo& c) {
            if (field == "debtor") return c.debtorName;
            if (field == "package") return c.assetPkgName;
            if (field == "mediator") return c.mediator;
            return c.debtorDomicileArea;
        };
        const bool area = field == "area";
        // The area filter names a county of the demo tree; the others a part of the sample.
        const QString value = area ? QStringLiteral("临溪区") : valueOf(sample);
        QVERIFY2(!value.isEmpty(), qPrintable(field));
        // Drops the first character, so a name of three is searched by its last two and the filter
        // must match inside a value, not just at its start. A value of one character is kept
        // whole.
        const QString part = area ? value : value.right(std::max<qsizetype>(1, value.size() - 1));
        // One filter is set and the other three stay empty, so a narrower result can come from
        // that one alone. The call also starts the reload. The area is sent as a full path,
        // province, city and county joined by hyphens.
        model->applyFilter(field == "debtor" ? part : QString(),
                           field == "package" ? part : QString(),
                           field == "mediator" ? part : QString(),
                           area ? QStringLiteral("东川省-岚川市-") + part : QString());
        QVERIFY(waitLoaded(*model));
        QVERIFY(model->rows()->rowCount() > 0);
        // One mediator may hold the whole list, so for that filter the total need not fall.
        QVERIFY(model->totalCount() < before || field == "mediator");
        for (const auto& c : model->rows()->rows())
            QVERIFY2(valueOf(c).contains(part), qPrintable(valueOf(c) + " / " + part));
        // The area is a fixed county and not taken from the sample, so the sample may rightly be
        // missing from that result.
        if (!area) QVERIFY(caseIds(*model).contains(sample.caseId));
    }

    // Received from the pending list, the case shows in mediation for the receiver.
    void receiveMovesCase() {
        auto pending = loaded(CaseStatus::Pending);
        QVERIFY(pending);
        // A copy, because the list reloads once the case is received and the row is gone by then.
        const auto info = pending->rows()->at(0);
        const int total = pending->totalCount();
        QSignalSpy received(pending.get(), &ExternalMediationListModel::received);
        QVERIFY(pending->caseReceiving(info));
        QVERIFY(received.wait(scaledMs(15000)));
        // The model reloads by itself after receiving; the test waits for that reload and does not
        // ask for one.
        QVERIFY(waitLoaded(*pending));
        QCOMPARE(pending->totalCount(), total - 1);
        QVERIFY(!caseIds(*pending).contains(info.caseId));

        auto doing = list(CaseStatus::Doing, org("10001", "0"));
        // Filtering by the administrator's own name shows that the case is now assigned to the
        // user who received it.
        doing->applyFilter(info.debtorName, {}, m_demo.employeeName.value_or(QString()), {});
        QVERIFY(waitLoaded(*doing));
        QVERIFY(caseIds(*doing).contains(info.caseId));

        // The same order cannot be received twice.
        QSignalSpy failed(pending.get(), &BaseModel::actionFailed);
        // True means only that the request was sent. The platform's refusal comes later, through
        // actionFailed.
        QVERIFY(pending->caseReceiving(info));
        QVERIFY(failed.wait(scaledMs(15000)));
    }

    // The case has a caseId but no id, and receiving needs both. The model refuses by itself, so
    // no request may be in flight afterwards.
    void receiveNeedsIds() {
        auto pending = list(CaseStatus::Pending, org("10001", "0"));
        ExternalMediationInfo broken;
        broken.caseId = QStringLiteral("60001");
        QVERIFY(!pending->caseReceiving(broken));
        QCOMPARE(m_http->requestsInFlight(), 0);
    }

    void batchReceive() {
        auto pending = loaded(CaseStatus::Pending);
        QVERIFY(pending);
        // Rows 1 and 2 are received together, which needs at least three rows to be loaded.
        QVERIFY(pending->rows()->rowCount() >= 3);
        const auto a = pending->rows()->at(1);
        const auto b = pending->rows()->at(2);
        pending->setSelectState(a, true);
        pending->setSelectState(b, true);
        QCOMPARE(pending->selectedCount(), 2);
        QSignalSpy received(pending.get(), &ExternalMediationListModel::received);
        QVERIFY(pending->caseBatchReceiving());
        QVERIFY(received.wait(scaledMs(15000)));
        QVERIFY(waitLoaded(*pending));
        QVERIFY(!caseIds(*pending).contains(a.caseId));
        QVERIFY(!caseIds(*pending).contains(b.caseId));
        QCOMPARE(pending->selectedCount(), 0);

        // One order already taken: nothing of the batch is received.
        const auto c = pending->rows()->at(0);
        ExternalMediationInfo taken = a;
        QSignalSpy failed(pending.get(), &BaseModel::actionFailed);
        // Sent through the service and not the model, since the order already taken is no longer
        // in the list to be chosen. It is paired with one still pending to see whether that one
        // slips through.
        const auto outcome =
            await(m_cases->externalMediateBatchReceiving({c.id, taken.id}, org("10001", "0")));
        QVERIFY(outcome.error);
        // The model had no part in that call, so it has to be told to load again before its rows
        // say anything.
        pending->reload();
        QVERIFY(waitLoaded(*pending));
        QVERIFY(caseIds(*pending).contains(c.caseId));
    }

    // Select-all covers what is loaded; a closed case cannot be chosen.
    void selectionRules() {
        auto doing = loaded(CaseStatus::Doing);
        QVERIFY(doing);
        doing->setAllSelectState(true);
        // "All" means every case that can be chosen: this holds although closed cases stay
        // unselected.
        QVERIFY(doing->hasSelectedAll());
        int closed = 0;
        for (const auto& c : doing->rows()->rows()) {
            QCOMPARE(doing->isSelected(c.caseId), !c.isClosed());
            // The bool adds 1 for a closed case, so 100 rows with 3 closed ones must give 97
            // selected.
            closed += c.isClosed();
        }
        QCOMPARE(doing->selectedCount(), doing->rows()->rowCount() - closed);
        doing->loadMore();
        QVERIFY(waitLoaded(*doing));
        QVERIFY(doing->hasSelectedCase());
        // The new page arrives unselected: the earlier choice is kept, but it no longer covers
        // everything loaded.
        QVERIFY(!doing->hasSelectedAll());
        doing->reload();
        QVERIFY(waitLoaded(*doing));
        // Loading from the start drops the selection, unlike loading a further page.
        QVERIFY(!doing->hasSelectedCase());
    }

    void closedCaseRefused() {
        auto doing = list(CaseStatus::Doing, org("10001", "0"));
        doing->initData();
        QVERIFY(waitLoaded(*doing));
        // A closed case may be on any page, so pages are loaded until the footer offers no more.
        while (doing->refreshController()->footerState() ==
               RefreshController::FooterState::CanLoad) {
            doing->loadMore();
            QVERIFY(waitLoaded(*doing));
        }
        QString closedId;
        for (const auto& c : doing->rows()->rows())
            if (c.isClosed()) closedId = c.caseId;
        QVERIFY(!closedId.isEmpty());
        // The list does not let a closed case be chosen, so the service is called directly to see
        // the platform itself refuse. An empty id, further down, is refused as well.
        QVERIFY(await(m_cases->giveUpExternalMediation({closedId})).error);
        QVERIFY(await(m_cases->distributionCase({closedId}, m_member.id, {})).error);
        QVERIFY(await(m_cases->giveUpExternalMediation({QString()})).error);
    }

    void giveBack() {
        auto doing = loaded(CaseStatus::Doing);
        QVERIFY(doing);
        std::optional<ExternalMediationInfo> own;
        // Looks for an open case held by the acting user; the test needs one among the rows of the
        // first page.
        for (const auto& c : doing->rows()->rows())
            if (!c.isClosed() && c.mediator == m_demo.employeeName.value_or(QString())) {
                own = c;
                break;
            }
        QVERIFY(own);
        QVERIFY(!doing->giveUpCase());  // nothing chosen
        doing->setSelectState(*own, true);
        QSignalSpy givenUp(doing.get(), &ExternalMediationListModel::givenUp);
        QVERIFY(doing->giveUpCase());
        QVERIFY(givenUp.wait(scaledMs(15000)));
        auto pending = list(CaseStatus::Pending, org("10001", "0"));
        // Debtor names may repeat, so the name just narrows the list and the case is then
        // recognised by its id.
        pending->applyFilter(own->debtorName, {}, {}, {});
        QVERIFY(waitLoaded(*pending));
        QVERIFY(caseIds(*pending).contains(own->caseId));
    }

    void transfer() {
        auto doing = loaded(CaseStatus::Doing);
        QVERIFY(doing);
        QVERIFY(doing->canTransfer());
        QList<ExternalMediationInfo> chosen;
        // Takes the first two open cases in list order, which is the order the selection is
        // expected to come back in.
        for (const auto& c : doing->rows()->rows())
            if (!c.isClosed() && chosen.size() < 2) chosen << c;
        // Chosen in reverse; sent in list order.
        doing->setSelectState(chosen[1], true);
        doing->setSelectState(chosen[0], true);
        const QVariantList cases = doing->transferSelection();
        QCOMPARE(cases.size(), 2);
        QCOMPARE(cases[0].toMap().value("caseId").toString(), chosen[0].caseId);

        // Needs both services: one supplies the members to choose from, the other carries out the
        // transfer.
        ExternalMediationDelayOrDistributeModel form(m_members.get(), m_cases.get());
        form.setCases(cases);
        QVERIFY(!form.save());  // no mediator yet
        form.getAllPerson(QStringLiteral("10001"));
        // Idle alone would not do, as a form that has not begun to load could be idle too; the
        // members must have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(form.isIdle() && !form.members().isEmpty(), scaledMs(5000));
        // The member list must not carry the access tokens or identity card numbers of other
        // users.
        for (const UserInfo& u : form.members()) {
            QVERIFY(!u.accessToken.has_value());
            QVERIFY(!u.idCard.has_value());
        }
        const int li = form.memberNames().indexOf(QStringLiteral("李静"));
        QVERIFY(li >= 0);
        // A member is chosen by position, so the index has to come from the names of the list now
        // loaded.
        form.chooseMember(li);
        QCOMPARE(form.mediatorText(), QStringLiteral("李静"));
        QSignalSpy saved(&form, &ExternalMediationDelayOrDistributeModel::saved);
        QVERIFY(form.save());
        QVERIFY(saved.wait(scaledMs(15000)));

        auto check = list(CaseStatus::Doing, org("10001", "0"));
        check->applyFilter(chosen[0].debtorName, {}, QStringLiteral("李静"), {});
        QVERIFY(waitLoaded(*check));
        QVERIFY(caseIds(*check).contains(chosen[0].caseId));
    }

    // A plain member is offered no transfer and the platform refuses one all the same; an
    // organisation the caller does not belong to is refused.
    void memberRefused() {
        actAs(m_member);
        // The company is passed with role "1", which is what takes the transfer away in the model;
        // the platform's own refusal is tested separately below.
        auto doing = loaded(CaseStatus::Doing, org("10001", "1"));
        QVERIFY(doing);
        QVERIFY(!doing->canTransfer());
        QVERIFY(doing->rows()->rowCount() > 0);
        const auto c = doing->rows()->at(0);
        QVERIFY(await(m_cases->distributionCase({c.caseId}, m_member.id, {})).error);
        auto foreign = loaded(CaseStatus::Doing, org("10003", "0"));
        // The request is refused, yet loaded() returns a model, because it gives null just for a
        // timeout. The refusal shows in isError().
        QVERIFY(foreign);
        QVERIFY(foreign->isError());
        // The stored user is shared by the whole run, so the administrator is put back.
        actAs(m_demo);
    }
};

QTEST_GUILESS_MAIN(TestCasePlatform)
#include "tst_case_platform.moc"
