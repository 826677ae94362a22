/*
 * Turns the movements of a scrolling view and the states of a list model into reloads, further
 * pages and the texts of a header and a footer. View signals lead to viewMoved(), dragEnded() or
 * atEndMaybe(); model signals lead to changed(), on which the displayed values are read afresh
 * from view and model. Only the pull flags and the queued check are remembered between signals.
 * The three model setters share one list of connections, so the tracker is meant to follow one
 * model at a time.
 */
#include "refresh_tracker.h"

#include <QMetaMethod>
#include <QTimer>

namespace {
using Footer = RefreshController::FooterState;
using Header = RefreshController::HeaderState;
}  // namespace

RefreshTracker::RefreshTracker(QObject* parent) : QObject(parent) {}

void RefreshTracker::setView(QQuickItem* view) {
    if (view == m_view) return;
    // View and model connections are kept in separate lists, so a new view leaves the model's
    // signals connected.
    for (const auto& c : std::as_const(m_viewConnections)) disconnect(c);
    m_viewConnections.clear();
    m_view = view;
    if (view) {
        // Any Flickable: its properties are reached by name.
        for (const char* moved :
             {"contentYChanged", "originYChanged", "topMarginChanged", "bottomMarginChanged",
              "draggingChanged", "contentHeightChanged", "heightChanged"})
            connectAll(moved, "viewMoved()");
        // Each of these can bring the end of the rows into sight without a drag: a taller view,
        // shorter content, or a tab being shown.
        for (const char* reach :
             {"atYEndChanged", "contentHeightChanged", "heightChanged", "visibleChanged"})
            connectAll(reach, "atEndMaybe()");
        connectAll("dragEnded", "dragEnded()");
    }
    emit viewChanged();
    emit changed();
    atEndMaybe();
}

void RefreshTracker::setPageModel(BaseRefreshListModelBase* model) {
    if (model == m_model) return;
    for (const auto& c : std::as_const(m_modelConnections)) disconnect(c);
    m_modelConnections.clear();
    m_model = model;
    if (model) {
        RefreshController* controller = model->refreshController();
        m_modelConnections << connect(controller, &RefreshController::headerStateChanged, this,
                                      &RefreshTracker::changed);
        m_modelConnections << connect(controller, &RefreshController::footerStateChanged, this,
                                      &RefreshTracker::changed);
        // A page arrived: its footer state says whether another may follow.
        m_modelConnections << connect(controller, &RefreshController::footerStateChanged, this,
                                      &RefreshTracker::atEndMaybe);
        // Rows are watched as well as states, because the footer depends on whether there are any.
        watchRows(model->list());
    }
    emit pageModelChanged();
    emit changed();
    // The model may already hold a first page that does not fill the view, and no signal would
    // then follow to start the check.
    atEndMaybe();
}

void RefreshTracker::setListModel(BaseListModelBase* model) {
    if (model == m_list) return;
    for (const auto& c : std::as_const(m_modelConnections)) disconnect(c);
    m_modelConnections.clear();
    m_list = model;
    m_listPulled = false;
    if (model) {
        m_modelConnections << connect(model, &BaseListModelBase::loadingChanged, this, [this] {
            // The flag falls when loading ends, so that a later reload not started by a pull does
            // not show the header.
            if (m_list && !m_list->loading()) m_listPulled = false;
            emit changed();
        });
        watchRows(model->list());
    }
    emit pageModelChanged();
    emit changed();
}

void RefreshTracker::setPullModel(BaseModel* model) {
    if (model == m_pull) return;
    for (const auto& c : std::as_const(m_modelConnections)) disconnect(c);
    m_modelConnections.clear();
    m_pull = model;
    m_pullRunning = false;
    if (model) {
        const QMetaObject* meta = model->metaObject();
        // BaseModel is searched by name for the two members needed. If either is missing the model
        // is dropped after a warning, so dragEnded() can call refresh() without checking again.
        const int finished = meta->indexOfSignal("refreshFinished()");
        if (finished < 0 || meta->indexOfMethod("refresh()") < 0) {
            qWarning("RefreshTracker: %s has no refresh() and refreshFinished()",
                     meta->className());
            m_pull = nullptr;
        } else {
            m_modelConnections << QMetaObject::connect(model, finished, this,
                                                       metaObject()->indexOfSlot("pullSettled()"));
        }
    }
    emit pageModelChanged();
    emit changed();
}

void RefreshTracker::pullSettled() {
    m_pullRunning = false;
    emit changed();
}

void RefreshTracker::watchRows(QAbstractItemModel* rows) {
    // These two signals have the same argument types and can share a loop; modelReset has none and
    // is connected apart.
    for (auto rowsChanged : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        m_modelConnections << connect(rows, rowsChanged, this, &RefreshTracker::changed);
    m_modelConnections << connect(rows, &QAbstractItemModel::modelReset, this,
                                  &RefreshTracker::changed);
}

void RefreshTracker::setPullThreshold(qreal threshold) {
    if (qFuzzyCompare(threshold, m_pullThreshold)) return;
    m_pullThreshold = threshold;
    emit changed();
}

// Every signal of that name: TableView declares its own contentHeightChanged beside the
// Flickable's, and sets the size through the Flickable's.
void RefreshTracker::connectAll(const char* signal, const char* slot) {
    const QMetaObject* meta = m_view->metaObject();
    const int slotIndex = metaObject()->indexOfSlot(slot);
    // Runs over inherited methods too and compares names without arguments, so overloads and
    // redeclared signals are all connected. The connection is made by index, and the slots take no
    // arguments.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == signal)
            m_viewConnections << QMetaObject::connect(m_view, i, this, slotIndex);
    }
}

qreal RefreshTracker::number(const char* property) const {
    // Without a view, or with a property it lacks, the result is 0; flag() gives false in the same
    // cases.
    return m_view ? m_view->property(property).toReal() : 0;
}

bool RefreshTracker::flag(const char* property) const {
    return m_view && m_view->property(property).toBool();
}

// Dragged down beyond the rest position, where the first row sits under the top margin.
bool RefreshTracker::pulled() const {
    return flag("dragging") && number("contentY") < number("originY") - number("topMargin");
}

bool RefreshTracker::pulledFar() const {
    // Dragging is not asked for, unlike in pulled(), since dragEnded() needs the answer once the
    // drag is over. With originY 0, topMargin 10 and threshold 64 the limit is -74: contentY -80
    // is far enough, -74 is not.
    return number("contentY") < number("originY") - number("topMargin") - m_pullThreshold;
}

bool RefreshTracker::hasRows() const {
    if (m_list) return m_list->list()->rowCount() > 0;
    return m_model && m_model->list()->rowCount() > 0;
}

bool RefreshTracker::refreshing() const {
    if (m_pull) return m_pullRunning;
    // Both are needed: loading alone may be a reload that nobody pulled for.
    if (m_list) return m_listPulled && m_list->loading();
    return m_model && m_model->refreshController()->headerState() == Header::Refreshing;
}

// The view scrolls: the rows and their margins are taller than it.
bool RefreshTracker::fillsView() const {
    return m_view && number("contentHeight") + number("topMargin") + number("bottomMargin") >
                         m_view->height();
}

RefreshController::FooterState RefreshTracker::footerState() const {
    return m_model ? m_model->refreshController()->footerState() : Footer::Idle;
}

bool RefreshTracker::headerShown() const {
    return pulled() || refreshing();
}

QString RefreshTracker::headerText() const {
    // Asked first, so a second pull during a reload does not change the text.
    if (refreshing()) return QStringLiteral("正在刷新...");
    return pulledFar() ? QStringLiteral("释放立即刷新") : QStringLiteral("下拉刷新");
}

bool RefreshTracker::footerShown() const {
    // An unpaged list has all its rows: nothing to load more.
    if (!m_model) return false;
    // Without rows there is no footer, even after a failure.
    return hasRows() && (fillsView() || footerState() == Footer::Failed);
}

QString RefreshTracker::footerText() const {
    switch (footerState()) {
        case Footer::Loading:
            return QStringLiteral("加载中...");
        case Footer::NoMore:
            return QStringLiteral("没有更多数据了");
        case Footer::Failed:
            return QStringLiteral("加载失败，点击重试");
        default:
            return QStringLiteral("上拉加载更多");
    }
}

bool RefreshTracker::footerTappable() const {
    // While a page is loading, or when there are no more, a tap does nothing.
    return footerShown() && (footerState() == Footer::Failed || footerState() == Footer::CanLoad);
}

void RefreshTracker::tapFooter() {
    // A tappable footer implies a page model, since footerShown() is false without one; m_model
    // needs no check of its own.
    if (footerTappable()) m_model->loadMore();
}

void RefreshTracker::viewMoved() {
    emit changed();
}

void RefreshTracker::dragEnded() {
    if (!pulledFar()) return;
    if (m_model) {
        // No changed() is needed in this branch: the header follows the controller's
        // headerStateChanged.
        m_model->pullRefresh();
        emit pulled();
    } else if (m_pull && !m_pullRunning) {
        // Set before the call, so that a refreshFinished() emitted during it clears the flag
        // rather than coming too early and leaving it set.
        m_pullRunning = true;
        QMetaObject::invokeMethod(m_pull, "refresh");
        emit changed();
        emit pulled();
    } else if (m_list && !m_list->loading()) {
        // Set before refresh() for the same reason: the loadingChanged handler must be able to
        // clear it.
        m_listPulled = true;
        m_list->refresh(false);
        emit changed();
        emit pulled();
    }
}

// Checked on a later turn: the view lays out new rows first, and a page's reply has
// finished with the model.
void RefreshTracker::atEndMaybe() {
    // Several signals in one turn, such as a height and a content height change, lead to a single
    // check.
    if (m_checkQueued) return;
    m_checkQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, so that signals raised by loadMore() can queue the next one.
        m_checkQueued = false;
        loadMoreWhenAtEnd();
    });
}

// Asks for one page at most. If the end is still in sight when that page has arrived,
// footerStateChanged queues another check, and so on until the view is filled or the state is no
// longer CanLoad. Requiring CanLoad also prevents a second request during loading and leaves a
// failed page to the user's tap.
void RefreshTracker::loadMoreWhenAtEnd() {
    // A list on a tab not shown loads nothing more.
    if (!m_view || !m_model || !m_view->isVisible() || m_view->height() <= 0) return;
    // Brings pending layout up to date, so that atYEnd speaks of the current rows.
    m_view->ensurePolished();
    // Rows not laid out yet (a TableView lays them out later) are not an end in sight.
    if (flag("atYEnd") && hasRows() && number("contentHeight") > 0 &&
        footerState() == Footer::CanLoad)
        m_model->loadMore();
}
