// The contract every page model relies on: who keeps work alive, what a cancellation stops,
// and what reaches a page that is gone.
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "manager/session.h"
#include "manager/storage_manager.h"
#include "net/api/async.h"
#include "test_timing.h"
#include "ui/dialog/dialogs.h"
#include "util/my_toast.h"
#include "view_model/base/base_model.h"
#include "view_model/base/session_request_slot.h"

namespace {

// Work that records whether it was told to stop.
template <typename T>
struct Work {
    Promise<T> promise;
    std::shared_ptr<bool> stopped = std::make_shared<bool>(false);
    Work() {
        promise.onCancel([s = stopped] { *s = true; });
    }
    Future<T> future() const { return promise.future(); }
};

// A page with one action, run owned or detached.
class ActionPage : public BaseModel {
public:
    int heard = 0;
    // As the pages do: a second press while one runs is refused before anything is sent.
    bool run(const Future<Done>& action, bool detached) {
        if (actionRunning()) return false;
        auto onValue = [this](const Done&) { ++heard; };
        if (detached)
            return runDetachedAction<Done>(showProgressDialog(action), QStringLiteral("提交成功"),
                                           onValue, {}, [this](const Done&) { ++settled; });
        return runAction<Done>(showProgressDialog(action), onValue);
    }
    static inline int settled = 0;
};

// Lets queued deliveries (a cancellation's failure, a result already there) happen.
void settleEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

UserInfo user(const QString& id) {
    UserInfo u;
    u.id = id;
    u.accessToken = QStringLiteral("token-") + id;
    return u;
}

}  // namespace

class TestLayerContract : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { StorageManager::initAt(m_dir.filePath("prefs.ini")); }

    // Parallel parts: the values in order once all are there, in whatever order they came.
    void whenAllJoinsInOrder() {
        Work<int> a;
        Work<QString> b;
        QObject page;
        std::optional<std::tuple<int, QString>> heard;
        whenAll(a.future(), b.future()).then(&page, [&](const auto& v) { heard = v; });
        b.promise.resolve("two");
        QVERIFY(!heard);
        a.promise.resolve(1);
        QVERIFY(heard);
        QCOMPARE(std::get<0>(*heard), 1);
        QCOMPARE(std::get<1>(*heard), QStringLiteral("two"));
    }

    // The page goes while both run: both stop; a failed part fails the whole at once and
    // stops the other, whose late value is ignored.
    void whenAllCancelsItsParts() {
        {
            Work<int> a;
            Work<int> b;
            auto* page = new QObject;
            bool heard = false;
            whenAll(a.future(), b.future())
                .then(
                    page, [&](const auto&) { heard = true; },
                    [&](const AppError&) { heard = true; });
            delete page;
            QVERIFY(*a.stopped);
            QVERIFY(*b.stopped);
            settleEvents();
            QVERIFY(!heard);
        }
        {
            Work<int> a;
            Work<int> b;
            QObject page;
            std::optional<AppError> failed;
            bool valued = false;
            whenAll(a.future(), b.future())
                .then(
                    &page, [&](const auto&) { valued = true; },
                    [&](const AppError& e) { failed = e; });
            a.promise.reject(AppError::notSuccess(QStringLiteral("案件不存在")));
            QVERIFY(failed);
            QCOMPARE(failed->message, QStringLiteral("案件不存在"));
            QVERIFY(*b.stopped);
            b.promise.resolve(2);
            settleEvents();
            QVERIFY(!valued);
        }
        {
            // A part someone else still waits for runs on.
            Work<int> a;
            Work<int> b;
            QObject other;
            b.future().then(&other, [](int) {});
            auto* page = new QObject;
            whenAll(a.future(), b.future()).then(page, [](const auto&) {});
            delete page;
            QVERIFY(*a.stopped);
            QVERIFY(!*b.stopped);
        }
    }

    // Step 1 ends after the last party left: step 2 never starts, and the chain fails as
    // cancelled for whoever only watched it.
    void abandonedChainStartsNothing() {
        Promise<int> first;  // work that cannot be stopped, as a reply already on its way
        int secondStarted = 0;
        auto* page = new QObject;
        QObject watcher;
        std::optional<AppError> watched;
        const auto chain = first.future().andThen([&](int) {
            ++secondStarted;
            return Future<int>::ready(2);
        });
        chain.then(page, [](int) {});
        chain.observe(
            &watcher, [](int) {}, [&](const AppError& e) { watched = e; });
        delete page;
        QVERIFY(chain.isCancelled());
        first.resolve(1);
        QCOMPARE(secondStarted, 0);
        QVERIFY(!watched);  // never synchronously from the cancellation
        settleEvents();
        QVERIFY(watched);
        QCOMPARE(watched->kind, AppError::Kind::cancelled);
    }

    // A step started by a chain that is cancelled meanwhile is stopped; recover passes a
    // cancellation on instead of turning it into a value.
    void cancelledChainStopsItsStep() {
        Work<int> second;
        Promise<int> first;
        auto* page = new QObject;
        bool recovered = false;
        first.future()
            .andThen([&](int) { return second.future(); })
            .recover([&](const AppError&) {
                recovered = true;
                return 0;
            })
            .then(page, [](int) {});
        first.resolve(1);
        QVERIFY(!*second.stopped);
        delete page;
        QVERIFY(*second.stopped);
        settleEvents();
        QVERIFY(!recovered);
    }

    // A watcher does not keep work alive: the progress overlay over a page's action goes
    // with the page, and the action with it.
    void overlayActionCancelledWithItsPage() {
        Work<Done> action;
        QSignalSpy shown(&MyToast::instance(), &MyToast::overlayRequested);
        QSignalSpy dismissed(&MyToast::instance(), &MyToast::overlayDismissed);
        auto* page = new ActionPage;
        QVERIFY(page->run(action.future(), false));
        QCOMPARE(shown.count(), 1);
        QVERIFY(page->actionRunning());
        delete page;
        QVERIFY(*action.stopped);
        QVERIFY(dismissed.wait(scaledMs(5000)));
    }

    // A sent submission completes after its page closed: reported by toast, its settling
    // done, nothing of the page called. While the page lives, the page reports.
    // A request of a model that outlives sessions (the unread flag): the sign-out stops it, and
    // its reply never reaches whoever signs in next; that user's own request is heard.
    void sessionRequestEndsWithItsSession() {
        Session::instance().setUser(user("alice"));
        QObject owner;
        SessionRequestSlot slot(&owner);
        QList<int> heard;
        Work<int> alices;
        slot.start<int>(alices.future(), [&heard](int v) { heard << v; });
        Session::instance().clearUser();
        QVERIFY(!slot.running());
        QVERIFY(*alices.stopped);
        Session::instance().setUser(user("bob"));
        alices.promise.resolve(1);
        settleEvents();
        QVERIFY(heard.isEmpty());

        Work<int> bobs;
        slot.start<int>(bobs.future(), [&heard](int v) { heard << v; });
        bobs.promise.resolve(2);
        settleEvents();
        QCOMPARE(heard, QList<int>{2});
        Session::instance().clearUser();
    }

    void detachedSubmissionOutlivesItsPage() {
        ActionPage::settled = 0;
        Work<Done> action;
        QSignalSpy overlays(&MyToast::instance(), &MyToast::overlayRequested);
        QSignalSpy dismissed(&MyToast::instance(), &MyToast::overlayDismissed);
        auto* page = new ActionPage;
        QVERIFY(page->run(action.future(), true));
        QVERIFY(!page->run(action.future(), true));  // one at a time
        delete page;
        QVERIFY(!*action.stopped);
        action.promise.resolve(Done{});
        QCOMPARE(ActionPage::settled, 1);
        QCOMPARE(dismissed.count(), 1);
        const auto success = overlays.last();
        QCOMPARE(success.at(0).value<MyToast::OverlayKind>(), MyToast::OverlayKind::Success);
        QCOMPARE(success.at(1).toString(), QStringLiteral("提交成功"));

        Work<Done> again;
        ActionPage alive;
        overlays.clear();
        QVERIFY(alive.run(again.future(), true));
        again.promise.resolve(Done{});
        QCOMPARE(alive.heard, 1);
        QCOMPARE(ActionPage::settled, 2);
        for (const auto& o : overlays)  // the page's own callback reports, not the keeper
            QVERIFY(o.at(1).toString() != QStringLiteral("提交成功"));
    }
};

QTEST_MAIN(TestLayerContract)
#include "tst_layer_contract.moc"
