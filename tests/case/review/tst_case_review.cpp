/*
 * Drives the review list model and the review detail model through real HTTP requests to a
 * ReviewServer and checks both what they show and what they sent. init() builds server, client and
 * service anew for every test and data row, with default answers of two rows and counts 1, 2 and
 * 3. A test then replaces answers, acts on a model, waits with settled(), drain() or a signal spy,
 * and compares the model's state with the requests the server recorded. The selected organisation
 * lives in singletons, so cleanup() has to clear it between tests.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "await.h"
#include "manager/session.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/mediate_service.h"
#include "review_server.h"
#include "test_timing.h"
#include "ui/pages/case/review/case_review_list_model.h"
#include "ui/pages/case/review/case_review_model.h"
#include "util/my_toast.h"
#include "view_model/company_select_model.h"

namespace {
// The tests vary just the id, which is what the requests are expected to carry as lawyerCoId.
Company org(const char* id) {
    return Company::fromJson(Json{{"id", id},
                                  {"companyName", "岚川市江北区人民调解委员会"},
                                  {"role", "1"},
                                  {"businessType", "4.2"}});
}

// Builds the "data" part of a list answer. page(2) gives rows with ids r0 and r1 and totalElements
// 2; another prefix gives a second page whose ids don't collide with the first.
QByteArray page(int n, const char* prefix = "r") {
    QByteArray rows;
    for (int i = 0; i < n; ++i) {
        // The comma goes before every row but the first, so page(0) still yields the valid empty
        // array.
        if (i) rows += ',';
        rows += QByteArray(R"({"id":")") + prefix + QByteArray::number(i) +
                R"(","debtorName":"债务人)" + QByteArray::number(i) +
                R"(","reviewStatus":"0","caseStage":"383"})";
    }
    return R"({"content":[)" + rows + R"(],"totalElements":)" + QByteArray::number(n) + "}";
}

// The review before a cancellation. kCancelled below has the same id and case with status "3", so
// swapping one for the other plays the change on the server.
const QByteArray kUnderReview = R"({"id":"r1","caseId":"c1","caseNo":"TJ-1","caseStage":"385",
    "reviewStatus":"0","createTime":"2024-05-01 10:00:00",
    "oldDelegationEndTime":"2024-06-01 00:00:00","delegationEndTime":"2024-09-01 00:00:00"})";
const QByteArray kCancelled = R"({"id":"r1","caseId":"c1","caseNo":"TJ-1","caseStage":"385",
    "reviewStatus":"3","cancelTime":"2024-05-02 09:00:00"})";

QStringList texts(const CaseReviewListModel& model) {
    QStringList out;
    for (const QVariant& e : model.toolbarEntries()) out << e.toMap().value("text").toString();
    return out;
}

// Returns all selected indexes rather than the first, so a comparison with a one-element list also
// proves that no second entry is highlighted.
QList<int> highlighted(const CaseReviewListModel& model) {
    QList<int> out;
    const auto entries = model.toolbarEntries();
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).toMap().value("selected").toBool()) out << i;
    return out;
}

// The filter fields sit in the nested "searchExample" object of the latest list request. Without
// such a request the map is empty and its values read as empty strings, so check the request count
// as well where that matters.
QVariantMap search(const ReviewServer& server) {
    return server.lastBody(ReviewServer::List).value("searchExample").toMap();
}

// Every page state the model passes through.
struct StateLog {
    // Repeats in a row are folded into one entry. The log starts empty and does not take the state
    // at construction, so the first changed signal is recorded even if the state was the same
    // before.
    QList<ViewState> states;
    QMetaObject::Connection c;
    explicit StateLog(BaseModel& model) {
        c = QObject::connect(&model, &BaseModel::changed, [this, &model] {
            if (states.isEmpty() || states.last() != model.viewState()) states << model.viewState();
        });
    }
    // The lambda holds this log's address while the model lives longer, as the log is declared
    // after it. Without the disconnect, a late signal would write into a destroyed list.
    ~StateLog() { QObject::disconnect(c); }
};
}  // namespace

// The review list and the review detail against canned answers of a loopback server.
class TestCaseReview : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The client is built from the server's address and the service gets a raw pointer to the
    // client, so creation has to follow this order and cleanup() the reverse.
    std::unique_ptr<ReviewServer> m_server;
    std::unique_ptr<ApiClient> m_http;
    std::unique_ptr<MediateService> m_service;

    // The model is handed a raw service pointer that cleanup() invalidates. Tests keep the model
    // in a local variable, so it is gone before cleanup() runs.
    std::unique_ptr<CaseReviewListModel> listModel() {
        return std::make_unique<CaseReviewListModel>(m_service.get(),
                                                     CaseReviewListModel::CompanyProvider{});
    }
    // Shown, its first page in and every request over.
    bool settled(CaseReviewListModel& model) {
        // loading() turns false with the list page, while the counts may still be on their way;
        // drain() covers those. While counts are held back, wait on loading() alone, as
        // countsBesidePageOne does.
        if (!QTest::qWaitFor([&] { return !model.loading(); }, scaledMs(15000))) return false;
        return drain(*m_http);
    }

private slots:
    // The storage file lies in the temporary directory, which is removed when this test object is
    // destroyed.
    void initTestCase() { StorageManager::initAt(m_dir.filePath("review.ini")); }
    void init() {
        m_server = std::make_unique<ReviewServer>();
        m_http = std::make_unique<ApiClient>(m_server->baseUrl());
        m_service = std::make_unique<MediateService>(m_http.get());
        m_server->answer(ReviewServer::List, page(2));
        // Status codes mapped to counts. They total 6, which is the "全部(6)" several tests expect.
        m_server->answer(ReviewServer::Counts, R"({"0":1,"1":2,"2":3})");
        // Set before a test creates its model, so the first load already has an organisation.
        // noOrganisation replaces it.
        Session::instance().setSelectedCompany(org("10001"));
    }
    void cleanup() {
        // Answers whatever a test left held, while the client and the server still exist.
        m_server->releaseCounts();
        // Both singletons outlive the test. An organisation left in them would leak into the next
        // one, for instance after the rows of reloads that switch to 10002.
        CompanySelectModel::instance().reset();
        Session::instance().setSelectedCompany(std::nullopt);
        m_service.reset();
        m_http.reset();
        m_server.reset();
    }

    // "全部" sums the recognised counts; entries follow the server's order; "99+" from 100.
    void toolbarCounts_data() {
        QTest::addColumn<QByteArray>("counts");
        QTest::addColumn<QStringList>("expected");
        // 4 + 3 + 0 + 12 = 19, with the "3" given as text. A zero count is still listed, and the
        // order is that of the JSON text, not of the codes.
        QTest::newRow("server's order, numbers and numeric text")
            << QByteArray(R"({"2":4,"0":"3","3":0,"1":12})")
            << QStringList{"全部(19)", "审核不通过(4)", "审核中(3)", "已取消(0)", "审核通过(12)"};
        // 99 is the last number written out; 100 and "250" both become "99+", and so does their
        // sum of 449.
        QTest::newRow("99+ from 100")
            << QByteArray(R"({"0":99,"1":100,"2":"250"})")
            << QStringList{"全部(99+)", "审核中(99)", "审核通过(99+)", "审核不通过(99+)"};
        // Codes "9" and "abc" are dropped before summing: 2 + 1 = 3, not 60.
        QTest::newRow("unrecognised codes neither listed nor added")
            << QByteArray(R"({"9":50,"0":2,"abc":7,"1":"1"})")
            << QStringList{"全部(3)", "审核中(2)", "审核通过(1)"};
        QTest::newRow("no counts") << QByteArray("{}") << QStringList{"全部(0)"};
    }
    void toolbarCounts() {
        QFETCH(QByteArray, counts);
        m_server->answer(ReviewServer::Counts, counts);
        auto model = listModel();
        model->setActive(true);
        QVERIFY(settled(*model));
        QCOMPARE(m_server->count(ReviewServer::Counts), 1);
        QTEST(texts(*model), "expected");
        // With no status filter applied, the total in entry 0 is the highlighted one.
        QCOMPARE(highlighted(*model), QList<int>{0});
        QCOMPARE(model->selectedEntry(), 0);
    }

    // The highlight is the entry of the applied status wherever the counts put it.
    void highlightFollowsStatus() {
        auto model = listModel();
        model->setActive(true);
        QVERIFY(settled(*model));
        QCOMPARE(texts(*model),
                 (QStringList{"全部(6)", "审核中(1)", "审核通过(2)", "审核不通过(3)"}));

        // Entry 2 is "审核通过" in the default order, so the request has to carry status "1". The
        // index is a place in the toolbar, not a status code.
        model->selectEntry(2);
        QCOMPARE(model->statusFilter(), CaseReviewStatus::Passed);
        QVERIFY(settled(*model));
        QCOMPARE(search(*m_server).value("reviewStatus").toString(), QStringLiteral("1"));
        QCOMPARE(highlighted(*model), QList<int>{2});

        // Same filter, new order: "2", "3", "1", "0" take entries 1 to 4, so status "1" moves from
        // entry 2 to entry 3. A model that remembered the index would now highlight "已取消".
        m_server->answer(ReviewServer::Counts, R"({"2":3,"3":0,"1":2,"0":1})");
        model->keywordReload();
        QVERIFY(settled(*model));
        QCOMPARE(texts(*model).at(3), QStringLiteral("审核通过(2)"));
        QCOMPARE(highlighted(*model), QList<int>{3});
        QCOMPARE(model->selectedEntry(), 3);
        QCOMPARE(search(*m_server).value("reviewStatus").toString(), QStringLiteral("1"));

        // A status no longer counted: the filter stays, nothing is highlighted.
        m_server->answer(ReviewServer::Counts, R"({"0":1})");
        model->keywordReload();
        QVERIFY(settled(*model));
        QCOMPARE(highlighted(*model), QList<int>{});
        // -1 stands for "no entry" while statusFilter() still holds Passed: the highlight is
        // derived from the counts, the filter is not.
        QCOMPARE(model->selectedEntry(), -1);
        QCOMPARE(model->statusFilter(), CaseReviewStatus::Passed);

        model->selectEntry(0);
        QVERIFY(settled(*model));
        QCOMPARE(model->statusFilter(), std::nullopt);
        // isNull() holds both for a JSON null and for a missing key, so either way of sending "no
        // status" passes.
        QVERIFY(search(*m_server).value("reviewStatus").isNull());
        QCOMPARE(highlighted(*model), QList<int>{0});

        // Out of range: nothing changes, nothing is asked.
        const int asked = m_server->count(ReviewServer::List);
        // The counts are still {"0":1}, which makes two entries, 0 and 1; index 2 is the first one
        // past the end.
        model->selectEntry(2);
        QVERIFY(settled(*model));
        QCOMPARE(m_server->count(ReviewServer::List), asked);
    }

    void noOrganisation_data() {
        QTest::addColumn<bool>("selected");
        QTest::newRow("none selected") << false;
        // An organisation without an id has to count as none at all, or requests would go out with
        // an empty lawyerCoId.
        QTest::newRow("selected without id") << true;
    }
    void noOrganisation() {
        QFETCH(bool, selected);
        Session::instance().setSelectedCompany(selected ? std::optional(org(""))
                                                        : std::optional<Company>());
        auto model = listModel();
        // The tester watches the list model's signals and fails the test on an inconsistency, such
        // as rows changing without the matching begin and end calls.
        QAbstractItemModelTester tester(model->list());
        model->setActive(true);
        QVERIFY(settled(*model));
        QVERIFY(model->isEmpty());
        QCOMPARE(model->list()->rowCount(), 0);
        // Neither a list nor a counts request may have gone out; the empty view comes from the
        // model alone.
        QVERIFY(m_server->seen().isEmpty());
    }

    // What each reload sends, starting from a list shown with "张" in the search box.
    void reloads_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("debtorName");
        // Whether the action makes the model ask for the search box to be emptied. The rows that
        // clear are those that also expect an empty debtorName.
        QTest::addColumn<bool>("clears");
        QTest::newRow("search submitted") << "search" << 1 << "李" << false;
        QTest::newRow("pull-down or retry") << "keyword" << 1 << "张" << false;
        QTest::newRow("toolbar") << "toolbar" << 1 << "" << true;
        QTest::newRow("organisation changed") << "organisation" << 1 << "" << true;
        QTest::newRow("shown again") << "show" << 1 << "张" << false;
        QTest::newRow("shown after an organisation change")
            << "organisationAway" << 1 << "" << true;
        // With 0 requests the test returns before it looks at a body, so the empty debtorName of
        // this row is not compared.
        QTest::newRow("search while hidden") << "hiddenSearch" << 0 << "" << false;
    }
    void reloads() {
        QFETCH(QString, action);
        QFETCH(int, requests);
        QFETCH(bool, clears);
        auto model = listModel();
        QAbstractItemModelTester tester(model->list());
        QSignalSpy firstClear(model.get(), &CaseReviewListModel::clearSearchRequested);
        model->setActive(true);
        QVERIFY(settled(*model));
        // Showing the list for the first time also asks once for an empty search box. This spy
        // proves that; clearSpy below starts afterwards and counts the action alone.
        QCOMPARE(firstClear.count(), 1);
        QCOMPARE(search(*m_server).value("debtorName").toString(), QString());
        // Setting the text is enough to start a search; no separate submit call follows.
        model->setSearchText("张");
        QVERIFY(settled(*model));
        QCOMPARE(search(*m_server).value("debtorName").toString(), QStringLiteral("张"));

        // Log, spy and request counts start once the "张" list stands, so everything they gather
        // belongs to the action under test.
        StateLog log(*model);
        QSignalSpy clearSpy(model.get(), &CaseReviewListModel::clearSearchRequested);
        const int before = m_server->count(ReviewServer::List);
        const int countsBefore = m_server->count(ReviewServer::Counts);
        if (action == "search") {
            model->setSearchText("李");
        } else if (action == "keyword") {
            model->keywordReload();
        } else if (action == "toolbar") {
            // Entry 0 is selected already, yet a press on it is expected to reload and to clear
            // the search text.
            model->selectEntry(0);
        } else if (action == "organisation") {
            // The change goes in through CompanySelectModel, while the checks below read the id
            // from Session, so the row also covers the way from one to the other.
            CompanySelectModel::instance().setSelectedCompanies({org("10002")});
        } else if (action == "show") {
            model->setActive(false);
            model->setActive(true);
        } else if (action == "organisationAway") {
            model->setActive(false);
            CompanySelectModel::instance().setSelectedCompanies({org("10002")});
            QVERIFY(settled(*model));
            // A hidden list notes the change without asking the server. The one request this row
            // expects comes from showing the list again.
            QCOMPARE(m_server->count(ReviewServer::List), before);
            model->setActive(true);
        } else if (action == "hiddenSearch") {
            model->setActive(false);
            model->setSearchText("李");
        }
        QVERIFY(settled(*model));
        QCOMPARE(m_server->count(ReviewServer::List), before + requests);
        // A reload brings exactly one counts request along with its list request, and a hidden
        // search brings neither.
        QCOMPARE(m_server->count(ReviewServer::Counts), countsBefore + requests);
        QCOMPARE(clearSpy.count(), clears ? 1 : 0);
        // A reload keeps the cards on screen, so the busy state must not appear even for a moment;
        // the log would catch it where a check at the end would not.
        QVERIFY(!log.states.contains(ViewState::Busy));
        if (requests == 0) return;
        const QVariantMap body = m_server->lastBody(ReviewServer::List);
        QCOMPARE(body.value("pageNumber").toInt(), 1);
        QCOMPARE(body.value("pageSize").toInt(), 20);
        QTEST(search(*m_server).value("debtorName").toString(), "debtorName");
        // Compared with the session's current id, which is 10002 after the organisation rows and
        // 10001 in the others.
        QCOMPARE(search(*m_server).value("lawyerCoId").toString(),
                 Session::instance().selectedCompany()->id);
        QCOMPARE(m_server->lastBody(ReviewServer::Counts).value("lawyerCoId").toString(),
                 Session::instance().selectedCompany()->id);
        if (clears) QCOMPARE(model->searchText(), QString());
    }

    // The counts go beside page 1, never with a further page, and are not waited for.
    void countsBesidePageOne() {
        // Twenty rows fill a page of the size reloads checks. loadMore() below is expected to ask
        // for page 2 although this answer's totalElements is 20 as well.
        m_server->answer(ReviewServer::List, page(20));
        m_server->holdCounts(true);
        auto model = listModel();
        QAbstractItemModelTester tester(model->list());
        QSignalSpy toolbar(model.get(), &CaseReviewListModel::toolbarChanged);
        model->setActive(true);
        // settled() can't be used here: it would also wait for the counts request that the server
        // is holding.
        QTRY_VERIFY_WITH_TIMEOUT(!model->loading(), scaledMs(5000));
        QCOMPARE(model->list()->rowCount(), 20);
        QVERIFY(model->isIdle());
        // The request has reached the server and waits there, so the idle page above was shown
        // without its reply.
        QCOMPARE(m_server->heldCounts(), 1);
        // Before any counts arrive the toolbar consists of the total alone, at zero, and no change
        // has been signalled.
        QCOMPARE(texts(*model), QStringList{"全部(0)"});
        QCOMPARE(toolbar.count(), 0);

        m_server->releaseCounts();
        QVERIFY(toolbar.wait(scaledMs(5000)));
        QCOMPARE(texts(*model),
                 (QStringList{"全部(6)", "审核中(1)", "审核通过(2)", "审核不通过(3)"}));

        // Lifted before the next reload, since releaseCounts() leaves the hold on and settled()
        // would run into its time limit.
        m_server->holdCounts(false);
        model->setSearchText("张");
        QVERIFY(settled(*model));
        const int counts = m_server->count(ReviewServer::Counts);
        // The prefix "s" gives ids s0 to s2, distinct from r0 to r19, so the list must grow to 20
        // + 3 = 23 rows.
        m_server->answer(ReviewServer::List, page(3, "s"));
        model->loadMore();
        QVERIFY(settled(*model));
        QCOMPARE(m_server->count(ReviewServer::Counts), counts);
        QCOMPARE(m_server->lastBody(ReviewServer::List).value("pageNumber").toInt(), 2);
        // The further page has to repeat the search text, or rows of another search would be
        // appended.
        QCOMPARE(search(*m_server).value("debtorName").toString(), QStringLiteral("张"));
        QCOMPARE(model->list()->rowCount(), 23);
    }

    // A failed counts request keeps the counts shown; the next answer replaces them.
    void countsFailureKeepsOld() {
        auto model = listModel();
        model->setActive(true);
        QVERIFY(settled(*model));
        const QStringList shown = texts(*model);
        QCOMPARE(shown.size(), 4);

        m_server->fail(ReviewServer::Counts);
        model->keywordReload();
        QVERIFY(settled(*model));
        // One counts request from the first load and one from the reload: the second was really
        // sent and failed, so the unchanged texts are not just an omitted request.
        QCOMPARE(m_server->count(ReviewServer::Counts), 2);
        QCOMPARE(texts(*model), shown);
        // A counts failure must not reach the page state, because the list request of the same
        // reload succeeded.
        QVERIFY(model->isIdle());

        m_server->answer(ReviewServer::Counts, R"({"3":7})");
        model->keywordReload();
        QVERIFY(settled(*model));
        // The new answer replaces the old set instead of merging with it: the three former entries
        // vanish and the total is 7, not 13.
        QCOMPARE(texts(*model), (QStringList{"全部(7)", "已取消(7)"}));
    }

    // A reload that fails shows the error view and says why; the cards never give way to
    // the busy view.
    void reloadFailure() {
        auto model = listModel();
        // Created before the list is shown, so the log also covers the first load.
        StateLog log(*model);
        model->setActive(true);
        QVERIFY(settled(*model));
        QCOMPARE(model->list()->rowCount(), 2);

        QSignalSpy toast(&MyToast::instance(), &MyToast::toastRequested);
        m_server->fail(ReviewServer::List);
        model->keywordReload();
        // Waits for the toast, whose arrival marks the end of the failed reload; its text has to
        // equal the one on the error view.
        QVERIFY(toast.wait(scaledMs(5000)));
        QVERIFY(model->isError());
        QCOMPARE(toast.first().first().toString(), model->errorText());

        // A successful answer without rows leads out of the error view into the empty view, not to
        // an idle page without cards.
        m_server->answer(ReviewServer::List, "{\"content\":[]}");
        model->keywordReload();
        QVERIFY(settled(*model));
        QVERIFY(model->isEmpty());
        // No Busy in between, not even at the start: the list goes straight to Idle once its first
        // page is in.
        QCOMPARE(log.states,
                 (QList<ViewState>{ViewState::Idle, ViewState::Error, ViewState::Empty}));
    }

    // Only an item with its own id can be opened.
    void openReview_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("opened");
        QTest::newRow("own id") << QByteArray(R"({"id":"r7","reviewerId":"u9"})") << "r7";
        // Unlike the cancellation, where "reviewerId" may stand in for a missing "id", opening
        // needs the item's own "id".
        QTest::newRow("reviewer's id only") << QByteArray(R"({"reviewerId":"u9"})") << "";
        QTest::newRow("empty id") << QByteArray(R"({"id":"","reviewerId":"u9"})") << "";
    }
    void openReview() {
        QFETCH(QByteArray, item);
        QFETCH(QString, opened);
        m_server->answer(ReviewServer::List, R"({"content":[)" + item + "]}");
        auto model = listModel();
        model->setActive(true);
        QVERIFY(settled(*model));
        // An item that can't be opened is still listed; the refusal comes from openReview() and
        // not from a filter on the list.
        QCOMPARE(model->list()->rowCount(), 1);
        QSignalSpy open(model.get(), &CaseReviewListModel::openRequested);
        // The return value and the signal have to agree: true with one openRequested carrying the
        // id, or false with none.
        QCOMPARE(model->openReview(model->itemAt(0)), !opened.isEmpty());
        QCOMPARE(open.count(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty()) QCOMPARE(open.first().first().toString(), opened);
    }

    // First load: busy, then the review or the error view. A later load never shows busy
    // and a failure leaves the page as it was.
    void detailLoad_data() {
        QTest::addColumn<bool>("isFirst");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QList<ViewState>>("states");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("first, answered")
            << true << true << QList<ViewState>{ViewState::Busy, ViewState::Idle} << true;
        QTest::newRow("first, failed")
            << true << false << QList<ViewState>{ViewState::Busy, ViewState::Error} << false;
        // The page was idle before, so the single Idle here is the change signal of the new data.
        // In the failed case below, the empty list means that no change was signalled at all.
        QTest::newRow("again, answered")
            << false << true << QList<ViewState>{ViewState::Idle} << true;
        QTest::newRow("again, failed") << false << false << QList<ViewState>{} << false;
    }
    void detailLoad() {
        QFETCH(bool, isFirst);
        QFETCH(bool, answered);
        CaseReviewModel model(m_service.get());
        model.setReviewId("r1");
        // For a later load the page first shows the review as under review, so that a success
        // (cancelled) and a failure (still under review) can be told apart.
        if (!isFirst) {
            m_server->answer(ReviewServer::Detail, kUnderReview);
            model.initData();
            QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
            QVERIFY(model.info().underReview());
        }
        if (answered)
            m_server->answer(ReviewServer::Detail, kCancelled);
        else
            m_server->fail(ReviewServer::Detail);
        // Starts after the preparing load, whose Busy and Idle would otherwise appear in the
        // expected states.
        StateLog log(model);
        const int asked = m_server->count(ReviewServer::Detail);
        model.loadReviewInfo(isFirst);
        QVERIFY(drain(*m_http));
        // Lets events still pending after the requests ended reach the model before its states are
        // compared.
        QCoreApplication::processEvents();
        QCOMPARE(m_server->count(ReviewServer::Detail), asked + 1);
        QCOMPARE(m_server->lastPath(ReviewServer::Detail),
                 QStringLiteral("/api/order-service/caseReviewRecord/findById/r1"));
        QTEST(log.states, "states");
        QTEST(model.info().reviewStatus == CaseReviewStatus::Cancelled, "cancelled");
        // A failed later load has to keep the old data as well as the old view state.
        if (!isFirst && !answered) QVERIFY(model.info().underReview());
    }

    void detailWithoutId() {
        CaseReviewModel model(m_service.get());
        model.initData();
        // Checked right after initData() without waiting: a missing id is settled on the spot,
        // without any request.
        QVERIFY(model.isEmpty());
        QVERIFY(drain(*m_http));
        QVERIFY(m_server->seen().isEmpty());
    }

    // Only a review under review and identified ("id", else "reviewerId") offers the
    // cancellation, and a press then always asks the platform.
    void cancelOffered_data() {
        QTest::addColumn<QByteArray>("review");
        QTest::addColumn<bool>("offered");
        QTest::newRow("under review") << QByteArray(R"({"id":"r1","reviewStatus":"0"})") << true;
        QTest::newRow("passed") << QByteArray(R"({"id":"r1","reviewStatus":"1"})") << false;
        QTest::newRow("rejected") << QByteArray(R"({"id":"r1","reviewStatus":"2"})") << false;
        QTest::newRow("cancelled") << QByteArray(R"({"id":"r1","reviewStatus":"3"})") << false;
        QTest::newRow("no status") << QByteArray(R"({"id":"r1"})") << false;
        // The fallback id suffices here, so the cancellation is offered and a request sent.
        QTest::newRow("under review, reviewerId only")
            << QByteArray(R"({"reviewerId":"u9","reviewStatus":"0"})") << true;
        // The model was given "r1" with setReviewId(), yet it refuses: what counts is the id
        // inside the loaded review, not the one used to load it.
        QTest::newRow("under review, no id") << QByteArray(R"({"reviewStatus":"0"})") << false;
    }
    void cancelOffered() {
        QFETCH(QByteArray, review);
        QFETCH(bool, offered);
        m_server->answer(ReviewServer::Detail, review);
        m_server->answer(ReviewServer::Cancel, {});
        CaseReviewModel model(m_service.get());
        model.setReviewId("r1");
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
        QCOMPARE(model.canCancel(), offered);
        // cancelReview() is called even where it isn't offered, to prove that the model itself
        // refuses and doesn't rely on a hidden button.
        QCOMPARE(model.cancelReview(), offered);
        QVERIFY(drain(*m_http));
        QCOMPARE(m_server->count(ReviewServer::Cancel), offered ? 1 : 0);
    }

    // Success: "取消成功", then the review again without the busy view.
    void cancelSucceeds_data() {
        QTest::addColumn<QByteArray>("review");
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QVariant>("caseStage");
        QTest::newRow("delay") << kUnderReview << "c1" << QVariant("385");
        QTest::newRow("no case, default stage")
            << QByteArray(R"({"id":"r1","reviewStatus":"0"})") << "" << QVariant();
    }
    void cancelSucceeds() {
        QFETCH(QByteArray, review);
        m_server->answer(ReviewServer::Detail, review);
        m_server->answer(ReviewServer::Cancel, {});
        CaseReviewModel model(m_service.get());
        model.setReviewId("r1");
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));

        // Swapped before the cancellation, because its success loads the review again at once and
        // has to find the new status.
        m_server->answer(ReviewServer::Detail, kCancelled);
        StateLog log(model);
        QSignalSpy overlay(&MyToast::instance(), &MyToast::overlayRequested);
        QSignalSpy cancelled(&model, &CaseReviewModel::cancelled);
        QVERIFY(model.cancelReview());
        QVERIFY(model.actionRunning());
        // A second press while the first is running is refused, so one cancellation can't send two
        // requests.
        QVERIFY(!model.cancelReview());
        QVERIFY(cancelled.wait(scaledMs(5000)));
        QCOMPARE(m_server->lastPath(ReviewServer::Cancel),
                 QStringLiteral("/api/order-service/personMediate/cancelSubmit/r1"));
        const QVariantMap body = m_server->lastBody(ReviewServer::Cancel);
        QTEST(body.value("caseId").toString(), "caseId");
        // An invalid QVariant in the data row means that "caseStage" must be sent as an explicit
        // null; a body without the key fails the check.
        QFETCH(QVariant, caseStage);
        if (caseStage.isValid())
            QCOMPARE(body.value("caseStage"), caseStage);
        else
            QVERIFY(body.contains("caseStage") && body.value("caseStage").isNull());
        // The overlay opens as progress and ends as success; other requests in between would not
        // disturb this check.
        QCOMPARE(overlay.first().at(0).value<MyToast::OverlayKind>(),
                 MyToast::OverlayKind::Progress);
        QCOMPARE(overlay.last().at(0).value<MyToast::OverlayKind>(), MyToast::OverlayKind::Success);
        QCOMPARE(overlay.last().at(1).toString(), QStringLiteral("取消成功"));
        // The cancelled signal can come before the reload is answered, so the new status is polled
        // for.
        QTRY_COMPARE_WITH_TIMEOUT(model.info().reviewStatus, CaseReviewStatus::Cancelled,
                                  scaledMs(5000));
        QVERIFY(!model.canCancel());
        QVERIFY(!log.states.contains(ViewState::Busy));
        // One request from initData() and one from the reload after the cancellation.
        QCOMPARE(m_server->count(ReviewServer::Detail), 2);
    }

    // Failure: the error toast, the review as it was, nothing loaded again.
    void cancelFails() {
        m_server->answer(ReviewServer::Detail, kUnderReview);
        m_server->fail(ReviewServer::Cancel);
        CaseReviewModel model(m_service.get());
        model.setReviewId("r1");
        model.initData();
        QTRY_VERIFY_WITH_TIMEOUT(model.isIdle(), scaledMs(5000));
        // A full copy, so the comparison after the failure covers the review as a whole and not
        // just its status.
        const CaseReviewInfo before = model.info();

        QSignalSpy failed(&model, &BaseModel::actionFailed);
        QSignalSpy cancelled(&model, &CaseReviewModel::cancelled);
        QVERIFY(model.cancelReview());
        QVERIFY(failed.wait(scaledMs(5000)));
        // Waits out any further request, so that a reload started by mistake would show up in the
        // count below.
        QVERIFY(drain(*m_http));
        QCOMPARE(cancelled.count(), 0);
        QCOMPARE(model.info(), before);
        QVERIFY(model.canCancel());
        QVERIFY(model.isIdle());
        QCOMPARE(m_server->count(ReviewServer::Detail), 1);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in the .cpp itself.
QTEST_MAIN(TestCaseReview)
#include "tst_case_review.moc"
