#include "view_model/base/base_refresh_list_model.h"

#include "util/log.h"

BaseRefreshListModelBase::BaseRefreshListModelBase(QObject* parent)
    : BaseModel(parent), m_list(new ItemListModel(this)), m_controller(new RefreshController(this)) {}

void BaseRefreshListModelBase::initData() {
    setBusy();
    refresh(true);
}

void BaseRefreshListModelBase::refresh(bool init) { doRefresh(init, QString()); }

void BaseRefreshListModelBase::loadMore() { doLoadMore(QString()); }

void BaseRefreshListModelBase::doRefresh(bool init, const QString& keyword) {
    m_pageNumber = 1;
    if (!init) m_controller->beginRefresh();
    loadPage(1, keyword).then(
        this,
        [this](const QVariantList& items) {
            if (items.isEmpty()) {
                m_controller->refreshCompleted(true);
                m_list->clear();
                setEmpty();
                return;
            }
            m_list->replace(items);
            m_controller->refreshCompleted();
            if (items.size() > kMorePagesThreshold)
                m_controller->loadComplete();
            else
                m_controller->loadNoData();
            setIdle();
        },
        [this, init](const AppError& error) {
            if (init) m_list->clear();
            m_controller->refreshFailed();
            setError(error);
        });
}

void BaseRefreshListModelBase::doLoadMore(const QString& keyword) {
    m_pageNumber += 1;
    m_controller->beginLoading();
    loadPage(m_pageNumber, keyword).then(
        this,
        [this](const QVariantList& items) {
            if (items.isEmpty()) {
                m_pageNumber -= 1;
                m_controller->loadNoData();
                return;
            }
            m_list->append(items);
            if (items.size() > kMorePagesThreshold)
                m_controller->loadComplete();
            else
                m_controller->loadNoData();
            notifyListeners();
        },
        [this](const AppError& error) {
            m_pageNumber -= 1;
            m_controller->loadFailed();
            qCDebug(lcModel).noquote() << "error--->" << error.toString() << "\n";
            notifyListeners();
        });
}

void BaseRefreshListSearchModelBase::refreshSearch(bool init, const QString& keyword) {
    if (init) setBusy();
    doRefresh(init, keyword);
}

void BaseRefreshListSearchModelBase::loadMoreSearch(const QString& keyword) { doLoadMore(keyword); }

void BaseRefreshListSearchModelBase::dispose() {
    BaseRefreshListModelBase::dispose();
    // The controller goes with the model; nothing may drive it afterwards.
    refreshController()->disconnect();
}
