/*
 * Drives paged and whole-list view models with page results the test supplies, then checks rows,
 * page number, page state and the header and footer states. The small models near the top derive
 * from the list bases and plug a page source into a rows member, so initData, refresh or loadMore
 * reaches the source through that member's lambda. Scripted sources return futures that are
 * already complete, while held sources keep a promise per request so a test picks the order of the
 * answers. Tests call settle to deliver results before checking them. The last tests check state
 * and error wording.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <deque>
#include <type_traits>
#include <variant>

#include "util/my_toast.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/base_refresh_list_model.h"

// Lets an AppError travel in a QVariant, which the AppError column of pageWording_data needs. The
// macro has to stand at global scope, so it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(AppError)

namespace {
using Scripted = std::variant<QStringList, AppError>;

// Rows are numbered from zero: items(3) gives i0, i1, i2, and items(0) an empty list. The prefix
// tells a test which reply a row came from.
QStringList items(int n, const QString& prefix = "i") {
    QStringList out;
    for (int i = 0; i < n; ++i) out << prefix + QString::number(i);
    return out;
}

// Answers each load with the next scripted page and remembers which page was asked for.
class ScriptedPages {
public:
    // Answers are used front to back. A test must queue one entry for each load it triggers,
    // because next() takes the front without looking whether there is one.
    std::deque<Scripted> script;
    QList<int> asked;
    QStringList keywords;
    Future<QList<QString>> next(int page, const QString& keyword = {}) {
        // Page and keyword are recorded together on each call, so the same index in both lists
        // describes the same request.
        asked << page;
        keywords << keyword;
        // Copied before the pop, which destroys the queued element.
        Scripted p = script.front();
        script.pop_front();
        // get_if yields null when the entry holds an error, which leaves the failed future below
        // as the other case.
        if (auto* list = std::get_if<QStringList>(&p)) return Future<QList<QString>>::ready(*list);
        return Future<QList<QString>>::failed(std::get<AppError>(p));
    }
};

// Templated on the base so that the plain and the searchable list run on the same scripted source.
template <typename Base>
class ScriptedModel : public Base {
public:
    ScriptedPages pages;
    QString itemAt(int row) const { return m_rows.at(row); }

private:
    // Declared after pages and therefore destroyed before it, so the loader goes before the source
    // it calls. rowsOnly adapts a bare list of rows to the page form, which can also carry a total
    // as in CountedModel.
    PagedRows<QString> m_rows{this, [this](int page) {
                                  return PagedRows<QString>::rowsOnly(pages.next(page, keyword()));
                              }};
    // The constexpr test drops the first branch for the plain base, which then needs no keyword().
    // The Base:: qualifier matters: this function hides the inherited one, so an unqualified call
    // would call itself.
    QString keyword() const {
        if constexpr (std::is_base_of_v<BaseRefreshListSearchModelBase, Base>)
            return Base::keyword();
        else
            return {};
    }
};
using PagedModel = ScriptedModel<BaseRefreshListModelBase>;
using SearchModel = ScriptedModel<BaseRefreshListSearchModelBase>;

// Pages that arrive when the test says so, in any order; remembers which were cancelled.
template <typename T>
class Held {
public:
    // Requests are copied into the list and out of it again. Copies of the promise refer to the
    // same pending work, so resolving the copy in the list answers the future that next()
    // returned.
    struct Request {
        int page;
        QString query;
        Promise<T> promise;
        // Shared between copies, so a test that took a copy still sees the cancellation after the
        // model and its request list are gone.
        std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    };
    // Entries are only appended, so an index is the order of asking: requests[2] is the third
    // load, whether or not the earlier ones were answered or cancelled.
    QList<Request> requests;
    Future<T> next(int page, const QString& query = {}) {
        Request r{page, query, {}};
        // The handler holds the shared flag by value. It must not refer to r, a local that is gone
        // by the time a cancellation can come.
        r.promise.onCancel([flag = r.cancelled] { *flag = true; });
        requests << r;
        return r.promise.future();
    }
};
using HeldPages = Held<QList<QString>>;

// A list with a filter of its own, as later list pages have.
class FilteredModel : public BaseRefreshListModelBase {
public:
    HeldPages pages;
    // The status is stored before queryChanged(), because the loader reads m_status while the
    // request is made; the other order would send the old filter.
    void setStatus(const QString& status) {
        m_status = status;
        queryChanged();
    }
    QString itemAt(int row) const { return m_rows.at(row); }

private:
    QString m_status;
    // The filter is read at each load rather than captured once, so a further page is asked for
    // with the status set at that moment.
    PagedRows<QString> m_rows{this, [this](int page) {
                                  return PagedRows<QString>::rowsOnly(pages.next(page, m_status));
                              }};
};

class HeldSearchModel : public BaseRefreshListSearchModelBase {
public:
    // The policy decides what the page shows while a new keyword loads. keywordReloadPolicy runs
    // both values; other tests take the busy page.
    explicit HeldSearchModel(Reload keywordReload = Reload::BusyPage) {
        setKeywordReload(keywordReload);
    }
    HeldPages pages;
    QString itemAt(int row) const { return m_rows.at(row); }

private:
    PagedRows<QString> m_rows{this, [this](int page) {
                                  return PagedRows<QString>::rowsOnly(pages.next(page, keyword()));
                              }};
};

// Page 1 tells the total and asks for status counts beside its rows, as a toolbar list does.
class CountedModel : public BaseRefreshListModelBase {
public:
    using Counts = QList<int>;
    Held<Page<QString>> pages;
    Held<Counts> counts;
    // Each counts reply that gets through is appended, so the size tells how many were delivered
    // and not dropped.
    QList<Counts> heard;
    // While false, the extras function returns nullopt and no counts request is made at all, which
    // differs from a request that fails.
    bool organisation = true;

private:
    // The first function loads a page, the second asks for the extras that go with page 1, and the
    // third receives them when they arrive.
    PagedRows<QString, Counts> m_rows{this, [this](int page) { return pages.next(page); },
                                      [this]() -> std::optional<Future<Counts>> {
                                          if (!organisation) return std::nullopt;
                                          return counts.next(1);
                                      },
                                      [this](const Counts& c) { heard << c; }};
};

class WholeModel : public BaseListModelBase {
public:
    ScriptedPages pages;

private:
    // The loader takes no page number, since the list comes in one piece. The 1 only satisfies the
    // scripted source.
    ListRows<QString> m_rows{this, [this] { return pages.next(1); }};
};

// Runs what is already queued, with extra passes for work that a delivery queues in turn. It does
// not wait, so a request still held stays unanswered.
void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

using Footer = RefreshController::FooterState;
using Header = RefreshController::HeaderState;
}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name, one run per row. Tests build their own models, so nothing carries over
// from one to the next.
class TestListModels : public QObject {
    Q_OBJECT

private slots:
    // The sizes lie on both sides of a full page: 20 rows leave the footer ready to load, 19 end
    // the list.
    void firstPageSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<Footer>("footer");
        QTest::addColumn<ViewState>("state");
        QTest::newRow("20: more may follow") << 20 << Footer::CanLoad << ViewState::Idle;
        QTest::newRow("100 per page asks for more too")
            << 100 << Footer::CanLoad << ViewState::Idle;
        QTest::newRow("19: no more") << 19 << Footer::NoMore << ViewState::Idle;
        // With no rows the page state says Empty and the footer stays Idle, not NoMore.
        QTest::newRow("empty") << 0 << Footer::Idle << ViewState::Empty;
    }
    void firstPageSize() {
        QFETCH(int, size);
        PagedModel model;
        QAbstractItemModelTester tester(model.list());
        model.pages.script = {items(size)};
        model.initData();
        // Still busy although the scripted answer is ready: a result is delivered through the
        // event loop, not from inside initData().
        QCOMPARE(model.viewState(), ViewState::Busy);
        settle();
        QTEST(model.viewState(), "state");
        QTEST(model.refreshController()->footerState(), "footer");
        QCOMPARE(model.list()->rowCount(), size);
    }

    void loadMoreAppendsRows() {
        PagedModel model;
        QAbstractItemModelTester tester(model.list());
        model.pages.script = {items(20, "a"), items(20, "b"), items(5, "c")};
        model.initData();
        settle();
        // The spies start after the first page is in, so they count only what the two load-more
        // calls do.
        QSignalSpy inserted(model.list(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(model.list(), &QAbstractItemModel::modelReset);
        model.loadMore();
        settle();
        model.loadMore();
        settle();
        QCOMPARE(model.pages.asked, QList<int>({1, 2, 3}));
        // 20 + 20 + 5 rows, with the last page short of 20 and so ending the list.
        QCOMPARE(model.list()->rowCount(), 45);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(reset.count(), 0);  // the scroll position survives
        // Argument 1 of rowsInserted is the first new row. The third page starts after two pages
        // of 20, at row 40.
        QCOMPARE(inserted.at(1).at(1).toInt(), 40);
        QCOMPARE(model.itemAt(44), QString("c4"));
        QCOMPARE(model.refreshController()->footerState(), Footer::NoMore);
        QCOMPARE(model.pageNumber(), 3);
    }

    // An empty page and a failure both leave the rows and page number alone; only the footer tells
    // them apart.
    void emptyOrFailedLoadMoreKeepsPage_data() {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<Footer>("footer");
        QTest::newRow("empty page") << false << Footer::NoMore;
        QTest::newRow("failure") << true << Footer::Failed;
    }
    void emptyOrFailedLoadMoreKeepsPage() {
        QFETCH(bool, fails);
        PagedModel model;
        QAbstractItemModelTester tester(model.list());
        // Both arms are wrapped because a QStringList and an AppError have no common type for the
        // conditional.
        const Scripted second =
            fails ? Scripted(AppError::socket("reset")) : Scripted(QStringList());
        model.pages.script = {items(20), second, items(3, "x")};
        model.initData();
        settle();
        model.loadMore();
        settle();
        QTEST(model.refreshController()->footerState(), "footer");
        // The number moves only when a further page brings rows, which is what makes the next
        // pull-up ask for page 2 again.
        QCOMPARE(model.pageNumber(), 1);
        QCOMPARE(model.viewState(), ViewState::Idle);  // load-more never changes the page state
        QCOMPARE(model.list()->rowCount(), 20);
        model.loadMore();  // the next pull-up asks for the same page again
        settle();
        QCOMPARE(model.pages.asked, QList<int>({1, 2, 2}));
        QCOMPARE(model.list()->rowCount(), 23);
    }

    void refreshFailure() {
        PagedModel model;
        QAbstractItemModelTester tester(model.list());
        model.pages.script = {items(20), AppError::notSuccess("服务繁忙")};
        model.initData();
        settle();
        model.refresh();  // a pull-down
        // The header changes within refresh() itself, before any reply is delivered.
        QCOMPARE(model.refreshController()->headerState(), Header::Refreshing);
        settle();
        QCOMPARE(model.viewState(), ViewState::Error);
        QCOMPARE(model.errorText(), QString("服务繁忙"));
        QCOMPARE(model.list()->rowCount(), 20);  // old items stay
        QCOMPARE(model.refreshController()->headerState(), Header::Failed);

        // The same failure path with no earlier rows to keep: the list stays empty, and a time-out
        // gets the network error type where the page can tell it from a refusal.
        PagedModel first;
        QAbstractItemModelTester tester2(first.list());
        first.pages.script = {AppError::timeout(AppError::Kind::connectTimeout)};
        first.initData();
        settle();
        QCOMPARE(first.viewState(), ViewState::Error);
        QCOMPARE(first.errorType(), ViewStateErrorType::NetworkTimeOutError);
        QCOMPARE(first.list()->rowCount(), 0);
    }

    void refreshReplacesAndResetsPage() {
        PagedModel model;
        QAbstractItemModelTester tester(model.list());
        model.pages.script = {items(20, "a"), items(20, "b"), items(2, "n")};
        model.initData();
        settle();
        model.loadMore();
        settle();
        // Two pages, 40 rows, are loaded by now. The refresh must ask for page 1 and replace all
        // of them with its two rows, not append or merge.
        model.refresh();
        settle();
        QCOMPARE(model.pages.asked, QList<int>({1, 2, 1}));
        QCOMPARE(model.list()->rowCount(), 2);
        QCOMPARE(model.itemAt(0), QString("n0"));
        QCOMPARE(model.pageNumber(), 1);
        QCOMPARE(model.refreshController()->headerState(), Header::Completed);
    }

    void searchCarriesKeywordAndShowsBusy() {
        SearchModel model;
        QAbstractItemModelTester tester(model.list());
        model.pages.script = {items(20), items(1)};
        // Setting a keyword starts the first load by itself; initData() is not called here.
        model.setKeyword("张");
        QCOMPARE(model.viewState(), ViewState::Busy);
        settle();
        model.loadMore();
        settle();
        QCOMPARE(model.pages.keywords, QStringList({"张", "张"}));
        QCOMPARE(model.pages.asked, QList<int>({1, 2}));
        // 20 rows from the first page and one from the second, both asked for with the same
        // keyword.
        QCOMPARE(model.list()->rowCount(), 21);
    }

    // A pull-down while a further page is on its way: that page's transfer is cancelled and
    // whatever it brings later (rows or a failure) is dropped; the list is what the refresh
    // brought and the next load-more asks for page 2.
    void refreshOvertakesLoadMore_data() {
        QTest::addColumn<bool>("lateFails");
        QTest::newRow("late page") << false;
        QTest::newRow("late failure") << true;
    }
    void refreshOvertakesLoadMore() {
        QFETCH(bool, lateFails);
        FilteredModel model;
        QAbstractItemModelTester tester(model.list());
        // The requests in order are the first load at index 0, the further page at 1 and the
        // refresh at 2.
        model.initData();
        model.pages.requests[0].promise.resolve(items(20, "a"));
        settle();
        model.loadMore();
        model.refresh();
        QCOMPARE(model.pages.requests.size(), 3);
        QVERIFY(*model.pages.requests[1].cancelled);
        // The refresh is answered first and the overtaken page after it, so a late answer that was
        // let through would show in the final state.
        model.pages.requests[2].promise.resolve(items(20, "b"));
        if (lateFails)
            model.pages.requests[1].promise.reject(AppError::socket("reset"));
        else
            model.pages.requests[1].promise.resolve(items(20, "late"));
        settle();
        // A late page taken in would give 40 rows and page number 2; a late failure would leave
        // the footer at Failed instead of CanLoad.
        QCOMPARE(model.list()->rowCount(), 20);
        QCOMPARE(model.itemAt(0), QString("b0"));
        QCOMPARE(model.pageNumber(), 1);
        QCOMPARE(model.viewState(), ViewState::Idle);
        QCOMPARE(model.refreshController()->footerState(), Footer::CanLoad);
        model.loadMore();
        QCOMPARE(model.pages.requests.last().page, 2);
    }

    // Load-more waits for nothing: while a page is being asked for, it asks for none.
    void loadMoreRefusedWhileLoading() {
        FilteredModel model;
        model.initData();
        QVERIFY(model.loading());
        model.loadMore();
        // Still the one request from initData(): the refused call is neither sent nor queued for
        // later.
        QCOMPARE(model.pages.requests.size(), 1);
        model.pages.requests[0].promise.resolve(items(20));
        settle();
        QVERIFY(!model.loading());
        model.loadMore();
        QCOMPARE(model.pages.requests.size(), 2);
    }

    // Two keywords typed in a row, answered in the wrong order: only the last one counts.
    void twoKeywordsInARow() {
        HeldSearchModel model;
        QAbstractItemModelTester tester(model.list());
        model.setKeyword("张");
        model.setKeyword("李");
        QCOMPARE(model.pages.requests.size(), 2);
        // Setting the second keyword cancels the first transfer at once, before any event is
        // processed.
        QVERIFY(*model.pages.requests[0].cancelled);
        model.pages.requests[1].promise.resolve(items(3, "李"));
        model.pages.requests[0].promise.resolve(items(20, "张"));
        settle();
        QCOMPARE(model.list()->rowCount(), 3);
        QCOMPARE(model.itemAt(0), QString("李0"));
        QCOMPARE(model.viewState(), ViewState::Idle);
        // Three rows: nothing more to ask for, whatever the old reply said.
        QCOMPARE(model.refreshController()->footerState(), Footer::NoMore);
    }

    // A reply for a filter that is no longer set, arriving after the new filter's reply.
    void staleFilterReply() {
        FilteredModel model;
        QAbstractItemModelTester tester(model.list());
        model.setStatus("0");
        model.setStatus("1");
        // Each request keeps the filter it was made with, so index 1 belongs to the status now
        // set.
        QCOMPARE(model.pages.requests[1].query, QString("1"));
        model.pages.requests[1].promise.resolve(QStringList());
        settle();
        QCOMPARE(model.viewState(), ViewState::Empty);
        // If these 20 rows were accepted, the page would leave Empty and show rows of the old
        // filter.
        model.pages.requests[0].promise.resolve(items(20, "old"));
        settle();
        QCOMPARE(model.viewState(), ViewState::Empty);
        QCOMPARE(model.list()->rowCount(), 0);
    }

    // One row changes or goes without the others being touched.
    void rowsChangeOneAtATime() {
        RecordListModel<QString> rows;
        QAbstractItemModelTester tester(&rows);
        rows.replaceAll(items(3));
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        // indexWhere finds row 1, and updateAt reports a data change for that row alone.
        rows.updateAt(rows.indexWhere([](const QString& v) { return v == "i1"; }), "changed");
        rows.removeAt(0);
        QCOMPARE(rows.rows(), QStringList({"changed", "i2"}));
        QCOMPARE(changed.count(), 1);
        // The signal recorded the index as it was when sent. It still says row 1, although
        // removing row 0 has since moved the changed row to 0.
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(rows.get(0).toString(), QString("changed"));
    }

    // Extras go with page 1: asked for with it, not waited for, dropped with a superseded
    // load, kept when they fail; a further page asks for none and keeps the total.
    void extrasBesidePageOne() {
        CountedModel model;
        QAbstractItemModelTester tester(model.list());
        QSignalSpy totals(&model, &BaseRefreshListModelBase::totalChanged);
        model.initData();
        // The counts are asked for within initData(), together with page 1 and before it is
        // answered.
        QCOMPARE(model.counts.requests.size(), 1);
        // The total comes from the reply and not from the rows present: 57 against the 20 loaded.
        model.pages.requests.at(0).promise.resolve({items(20), qint64(57)});
        settle();
        QCOMPARE(model.viewState(), ViewState::Idle);  // the counts are not waited for
        QCOMPARE(model.list()->rowCount(), 20);
        QCOMPARE(model.total(), qint64(57));
        QCOMPARE(totals.count(), 1);
        model.counts.requests.at(0).promise.resolve({3, 4});
        settle();
        QCOMPARE(model.heard, QList<QList<int>>{QList<int>({3, 4})});

        model.refresh();
        // The counts fail before the page arrives. The page must still load, and heard keeps its
        // single entry from the first load.
        model.counts.requests.at(1).promise.reject(AppError::otherInner("counts"));
        model.pages.requests.at(1).promise.resolve({items(2, "n"), qint64(2)});
        settle();
        QCOMPARE(model.heard.size(), 1);
        QCOMPARE(model.list()->rowCount(), 2);
        QCOMPARE(model.total(), qint64(2));

        // The second refresh supersedes the first: page and counts at index 2 are cancelled, and
        // those at index 3 are the live ones.
        model.refresh();
        model.refresh();
        QVERIFY(*model.pages.requests.at(2).cancelled);
        QVERIFY(*model.counts.requests.at(2).cancelled);
        QVERIFY(!*model.counts.requests.at(3).cancelled);
        // Only the superseded counts are answered here. Index 3 stays pending on purpose, for the
        // last step to cancel.
        model.counts.requests.at(2).promise.resolve({9});
        model.pages.requests.at(3).promise.resolve({items(20), qint64(40)});
        settle();
        QCOMPARE(model.heard.size(), 1);  // the superseded counts are not heard

        model.loadMore();
        QCOMPARE(model.counts.requests.size(), 4);
        // A further page without a total leaves the 40 from page 1 in place, and the rows grow to
        // 20 + 20.
        model.pages.requests.at(4).promise.resolve({items(20, "m"), std::nullopt});
        settle();
        QCOMPARE(model.list()->rowCount(), 40);
        QCOMPARE(model.total(), qint64(40));

        // Nothing to ask for: the counts on their way go too.
        model.organisation = false;
        model.refresh();
        // The refresh makes no counts request of its own, yet it still cancels the pending one, so
        // old counts cannot arrive beside the new rows.
        QVERIFY(*model.counts.requests.at(3).cancelled);
        QCOMPARE(model.counts.requests.size(), 4);
    }

    // A keyword typed into a list that reloads silently keeps the rows on screen meanwhile.
    void keywordReloadPolicy_data() {
        QTest::addColumn<BaseRefreshListModelBase::Reload>("policy");
        QTest::addColumn<ViewState>("meanwhile");
        QTest::newRow("busy page") << BaseRefreshListModelBase::Reload::BusyPage << ViewState::Busy;
        QTest::newRow("silent") << BaseRefreshListModelBase::Reload::Silent << ViewState::Idle;
    }
    void keywordReloadPolicy() {
        QFETCH(BaseRefreshListModelBase::Reload, policy);
        HeldSearchModel model(policy);
        model.initData();
        model.pages.requests.at(0).promise.resolve(items(5));
        settle();
        model.setKeyword("张");
        QTEST(model.viewState(), "meanwhile");
        // Under both policies the model keeps the five old rows until the reply comes; only the
        // page state differs.
        QCOMPARE(model.list()->rowCount(), 5);
        QCOMPARE(model.pages.requests.last().query, QString("张"));
        model.pages.requests.last().promise.resolve(items(1, "张"));
        settle();
        QCOMPARE(model.itemAt(0), QString("张0"));
    }

    void wholeList() {
        WholeModel model;
        QAbstractItemModelTester tester(model.list());
        // One load for each outcome: rows give Idle, an empty list gives Empty, a failure gives
        // Error.
        model.pages.script = {items(3), QStringList(), AppError::otherInner("x")};
        model.initData();
        settle();
        QCOMPARE(model.viewState(), ViewState::Idle);
        QCOMPARE(model.list()->rowCount(), 3);
        model.refresh();
        settle();
        QCOMPARE(model.viewState(), ViewState::Empty);
        QCOMPARE(model.list()->rowCount(), 0);
        model.refresh();
        settle();
        QCOMPARE(model.viewState(), ViewState::Error);
        QCOMPARE(model.errorText(), QString("x"));
    }

    // A page closed while loading: its transfer is cancelled and the late result ignored.
    void resultAfterDestructionIsDropped() {
        // On the heap so that the test can end the page's life in the middle of a load.
        auto* model = new FilteredModel;
        QSignalSpy changed(model, &BaseModel::changed);
        model->initData();
        // A copy, because the model's own request list dies with it. The copy keeps the promise
        // and the cancelled flag usable after the delete.
        const auto request = model->pages.requests.at(0);
        QVERIFY(!*request.cancelled);
        delete model;
        QVERIFY(*request.cancelled);
        request.promise.resolve(
            items(20));  // must not touch freed memory (the sanitizer build checks)
        settle();
        // The spy keeps its record after the sender is gone, so a change reported during or after
        // the destruction would raise the count.
        QCOMPARE(changed.count(), 1);  // the busy state only
    }

    void stateTexts() {
        // The base model is used directly, as state and error handling need no list. The exact
        // text is compared, so a change to the toString() format has to be made here too.
        BaseModel model;
        QCOMPARE(model.toString(),
                 QString("BaseModel{_viewState: ViewState.idle, _viewStateError: null}"));
        model.setError(AppError::notSuccess("无此案件"));
        QCOMPARE(
            model.toString(),
            QString(
                "BaseModel{_viewState: ViewState.error, _viewStateError: ViewStateError{errorType: "
                "ViewStateErrorType.defaultError, message: 无此案件, errorMessage: HttpError "
                "[other]: "
                "NotExpectedException{respData: 无此案件}}}"));
        QCOMPARE(model.errorTitle(), QString("加载失败"));
        model.setBusy();  // any new state clears the error
        QVERIFY(!model.viewStateError());
        QCOMPARE(model.toString(),
                 QString("BaseModel{_viewState: ViewState.busy, _viewStateError: null}"));
    }

    // Each row gives one error and its four results: the page's error type, the message on the
    // page, the toast from the page and the toast after an action. The last two often differ for
    // the same error.
    void pageWording_data() {
        QTest::addColumn<AppError>("error");
        QTest::addColumn<ViewStateErrorType>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("pageToast");
        QTest::addColumn<QString>("actionToast");
        // The page toast of the rows typed NetworkTimeOutError; the other rows repeat their
        // message there.
        const QString net = "网络连接异常,请检查网络或稍后重试";
        QTest::newRow("connect time-out")
            << AppError::timeout(AppError::Kind::connectTimeout)
            << ViewStateErrorType::NetworkTimeOutError << "连接超时" << net << "网络连接超时";
        QTest::newRow("send time-out")
            << AppError::timeout(AppError::Kind::sendTimeout)
            << ViewStateErrorType::NetworkTimeOutError << "连接超时" << net << "网络连接超时";
        QTest::newRow("receive time-out")
            << AppError::timeout(AppError::Kind::receiveTimeout)
            << ViewStateErrorType::NetworkTimeOutError << "连接超时" << net << "网络连接超时";
        // On the page a cancellation is a default error with its own message, but the action toast
        // words it like a time-out.
        QTest::newRow("cancelled")
            << AppError::cancelled() << ViewStateErrorType::DefaultError << "请求已取消"
            << "请求已取消"
            << "网络连接超时";
        QTest::newRow("bad response")
            << AppError::badResponse(502) << ViewStateErrorType::DefaultError << "服务器错误（502）"
            << "服务器错误（502）"
            << "服务器错误（502）";
        QTest::newRow("unreadable reply")
            << AppError::unreadable("数据格式错误", "expected an object")
            << ViewStateErrorType::DefaultError << "数据格式错误"
            << "数据格式错误"
            << "数据格式错误";
        QTest::newRow("refusal") << AppError::notSuccess("余额不足")
                                 << ViewStateErrorType::DefaultError << "余额不足"
                                 << "余额不足"
                                 << "余额不足";
        // A refusal that says nothing still gets a sentence, never the error's internals.
        QTest::newRow("silent refusal")
            << AppError::notSuccess(QString()) << ViewStateErrorType::DefaultError
            << "请求失败，请稍后重试"
            << "请求失败，请稍后重试"
            << "请求失败，请稍后重试";
        QTest::newRow("socket") << AppError::socket("Connection refused")
                                << ViewStateErrorType::NetworkTimeOutError << "网络错误" << net
                                << "网络连接超时";
        // The page shows the inner text as it is, while the action toast replaces it with a
        // general sentence.
        QTest::newRow("other inner") << AppError::otherInner("TLS handshake failed")
                                     << ViewStateErrorType::DefaultError << "TLS handshake failed"
                                     << "TLS handshake failed"
                                     << "出现未知错误";
        // The one row where the action toast is the fallback sentence that pageWording passes to
        // errorText().
        QTest::newRow("not the HTTP client")
            << AppError::notHttp("missing required key 'id'") << ViewStateErrorType::DefaultError
            << "missing required key 'id'"
            << "missing required key 'id'"
            << "保存失败";
    }
    void pageWording() {
        QFETCH(AppError, error);
        // Fetched by hand because QCOMPARE needs a variable; QTEST looks up its column by name.
        QFETCH(QString, actionToast);
        const auto page = ViewStateError::fromError(error);
        QTEST(page.errorType, "type");
        QTEST(page.message, "message");
        QTEST(page.toastText(), "pageToast");
        QCOMPARE(MyToast::errorText(&error, "保存失败"), actionToast);
    }
};

// Creates a QCoreApplication without a GUI, enough for the event loop that settle() runs. A test
// that needs windows or widgets does not fit in this program.
QTEST_GUILESS_MAIN(TestListModels)
#include "tst_list_models.moc"
