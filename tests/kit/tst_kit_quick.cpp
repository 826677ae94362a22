/*
 * Runs Qt Quick tests against the app's QML module and gives them a KitTest 1.0 import whose
 * models change state on command. The two list models hand their base class a future and queue the
 * matching promise. The QML test later settles the oldest one, so a loading state lasts exactly as
 * long as the test wants. Setup registers these types when the engine becomes available, before
 * any test QML is loaded.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QtQuickTest>
#include <algorithm>
#include <optional>

#include "manager/app_root.h"
#include "net/api/reachability.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/base_refresh_list_model.h"

// The QML module is linked in as a static plugin. Without this reference the linker could drop it,
// and its QML types would be unknown at run time.
Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

namespace {
// A page model whose state the test sets.
class TestPageModel : public BaseModel {
    Q_OBJECT
public:
    using BaseModel::BaseModel;
    Q_INVOKABLE void failWithTimeout() {
        setError(AppError::timeout(AppError::Kind::receiveTimeout));
    }
    Q_INVOKABLE void failRefused() { setError(AppError::notSuccess(QStringLiteral("无权限"))); }
};

// A paged list whose pages arrive when the test says: answer(n) gives the oldest page asked
// for n rows, fail() fails it.
class TestPagedList : public BaseRefreshListModelBase {
    Q_OBJECT
    Q_PROPERTY(int asked READ asked NOTIFY askedChanged)
    Q_PROPERTY(int lastPage READ lastPage NOTIFY askedChanged)
    Q_PROPERTY(int waiting READ waiting NOTIFY askedChanged)
public:
    using BaseRefreshListModelBase::BaseRefreshListModelBase;

    int asked() const { return m_asked; }
    int lastPage() const { return m_lastPage; }
    // Cancelled requests stay queued until takeOldest reaches them, so they are filtered out here
    // instead of returning the queue's size.
    int waiting() const {
        return int(std::count_if(m_held.cbegin(), m_held.cend(),
                                 [](const auto& held) { return !held.second.isCancelled(); }));
    }

    // Each row names its page and its position counted from 1: answer(2) for page 3 gives 第3页第1行
    // and 第3页第2行. answer(0) resolves with an empty page, and with nothing waiting the call does
    // nothing and emits no signal.
    Q_INVOKABLE void answer(int rows) {
        const auto held = takeOldest();
        if (!held) return;
        QList<QString> items;
        for (int i = 0; i < rows; ++i)
            items << QStringLiteral("第%1页第%2行").arg(held->first).arg(i + 1);
        held->second.resolve(items);
        emit askedChanged();
    }
    Q_INVOKABLE void fail() {
        const auto held = takeOldest();
        if (!held) return;
        held->second.reject(AppError::timeout(AppError::Kind::receiveTimeout));
        emit askedChanged();
    }

signals:
    void askedChanged();

private:
    // The queue keeps a copy of the promise whose future the model receives, so settling the copy
    // later settles what the model waits for.
    Future<QList<QString>> loadData(int pageNumber) {
        Promise<QList<QString>> promise;
        m_held.append({pageNumber, promise});
        ++m_asked;
        m_lastPage = pageNumber;
        emit askedChanged();
        return promise.future();
    }

    // A request the model dropped (superseded) is no longer answered.
    std::optional<std::pair<int, Promise<QList<QString>>>> takeOldest() {
        while (!m_held.isEmpty() && m_held.first().second.isCancelled()) m_held.removeFirst();
        if (m_held.isEmpty()) return std::nullopt;
        return m_held.takeFirst();
    }

    // Page number and promise of each unsettled request, oldest first.
    QList<std::pair<int, Promise<QList<QString>>>> m_held;
    int m_asked = 0;
    int m_lastPage = 0;
    // Its loader uses the queue and counters above. Declared after them, it is built last and
    // destroyed first.
    PagedRows<QString> m_rows{
        this, [this](int page) { return PagedRows<QString>::rowsOnly(loadData(page)); }};
};

// An unpaged list whose rows arrive when the test says: answer(n) gives n rows.
class TestWholeList : public BaseListModelBase {
    Q_OBJECT
    Q_PROPERTY(int asked READ asked NOTIFY askedChanged)
public:
    using BaseListModelBase::BaseListModelBase;
    int asked() const { return m_asked; }
    // Settles requests strictly in the order they were asked. The asked count does not change, so
    // no signal is needed.
    Q_INVOKABLE void answer(int rows) {
        if (m_held.isEmpty()) return;
        QList<QString> items;
        for (int i = 0; i < rows; ++i) items << QStringLiteral("第%1行").arg(i + 1);
        m_held.takeFirst().resolve(items);
    }

signals:
    void askedChanged();

private:
    Future<QList<QString>> loadData() {
        Promise<QList<QString>> promise;
        m_held.append(promise);
        ++m_asked;
        emit askedChanged();
        return promise.future();
    }
    QList<Promise<QList<QString>>> m_held;
    int m_asked = 0;
    ListRows<QString> m_rows{this, [this] { return loadData(); }};
};

// The platform going away and coming back, as the requests would find it.
class TestPlatform : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The state belongs to a shared instance and not to this object, so it carries over into later
    // test cases until an answer is reported, as back() does.
    Q_INVOKABLE void lose() { Reachability::instance().unanswered(); }
    Q_INVOKABLE void back() { Reachability::instance().answered(); }
};
}  // namespace

class Setup : public QObject {
    Q_OBJECT
public slots:
    // Qt Quick Test finds this slot by its name and argument, so renaming it would silently leave
    // the types unregistered.
    void qmlEngineAvailable(QQmlEngine* engine) {
        installEngineSupport(*engine);
        qmlRegisterType<TestPageModel>("KitTest", 1, 0, "TestPageModel");
        qmlRegisterType<TestPagedList>("KitTest", 1, 0, "TestPagedList");
        qmlRegisterType<TestWholeList>("KitTest", 1, 0, "TestWholeList");
        qmlRegisterType<TestPlatform>("KitTest", 1, 0, "TestPlatform");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(kestrelmed_kit, Setup)
#include "tst_kit_quick.moc"
