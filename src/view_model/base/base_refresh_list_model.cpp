/*
 * Runs a paged list: it decides when to load, which page to ask for, and how a reply moves the
 * page state, page number, total and refresh controller. Requests go through requestPage to the
 * typed source, which changes the rows and then calls pageArrived or pageFailed. Page 1 replaces
 * the rows and sets the page state; further pages append and leave that state as it is. The search
 * variant adds a keyword whose change triggers a reload.
 */
#include "view_model/base/base_refresh_list_model.h"

#include "manager/session.h"
#include "util/log.h"

BaseRefreshListModelBase::BaseRefreshListModelBase(QObject* parent)
    : BaseModel(parent), m_controller(new RefreshController(this)) {}

void BaseRefreshListModelBase::setActive(bool active) {
    // While m_active is unset it equals neither true nor false, so the first call goes through
    // even with true, although active() already answered true. That is what starts the first load.
    if (m_active == active) return;
    m_active = active;
    emit activeChanged();
    if (!active) return;
    // Worked out before m_stale is cleared, since shown() needs to know that the rows were
    // outdated.
    const bool due = !m_started || m_stale;
    m_stale = false;
    shown(due);
}

void BaseRefreshListModelBase::shown(bool firstOrStale) {
    if (firstOrStale) initData();
}

void BaseRefreshListModelBase::followSelectedOrganisation() {
    const auto& selected = Session::instance().selectedCompany();
    // The current id is remembered before connecting, so only a real change of organisation counts
    // as a switch.
    m_organisationId = selected ? selected->id : QString();
    connect(&Session::instance(), &Session::selectedCompanyChanged, this,
            &BaseRefreshListModelBase::selectedOrganisationChanged);
}

void BaseRefreshListModelBase::selectedOrganisationChanged() {
    const auto& selected = Session::instance().selectedCompany();
    const QString id = selected ? selected->id : QString();
    // The same organisation again (its record refreshed) keeps the rows.
    if (id == m_organisationId) return;
    m_organisationId = id;
    if (m_load.running()) {
        // The request is dropped before the rows are cleared, so a late reply for the old
        // organisation cannot fill them again.
        m_load.clear();
        emit loadingChanged();
    }
    if (m_source) m_source->clear();
    m_pageNumber = 1;
    setTotal(0);
    emit organisationSwitched();
    if (!m_started) return;  // it loads when first shown anyway
    if (active()) {
        shown(true);
    } else {
        // Only a list that has loaded before is marked; setActive(true) later sees the mark and
        // reloads.
        m_stale = true;
        setEmpty();
    }
}

void BaseRefreshListModelBase::initData() {
    setBusy();
    refresh(true);
}

void BaseRefreshListModelBase::refresh(bool init) {
    m_started = true;
    // A first load shows the busy page instead, so the pull-down indicator is not started for it.
    if (!init) m_controller->beginRefresh();
    requestPage(1, true, init);
}

void BaseRefreshListModelBase::loadMore() {
    // One request at a time: a refresh in flight will decide what page 2 is.
    if (m_load.running()) return;
    m_controller->beginLoading();
    // m_pageNumber is not advanced yet: at page 3 this asks for 4, and after a failure the next
    // try asks for 4 again.
    requestPage(m_pageNumber + 1, false, false);
}

void BaseRefreshListModelBase::queryChanged(Reload policy) {
    if (policy == Reload::BusyPage)
        initData();
    else
        refresh(false);
}

void BaseRefreshListModelBase::requestPage(int pageNumber, bool replace, bool init) {
    if (!m_source) return;
    m_source->request(pageNumber, replace, init);
    emit loadingChanged();
}

void BaseRefreshListModelBase::setTotal(qint64 total) {
    if (total == m_total) return;
    m_total = total;
    emit totalChanged();
}

void BaseRefreshListModelBase::pageArrived(int pageNumber, bool replace, qsizetype count,
                                           std::optional<qint64> total) {
    emit loadingChanged();
    if (total) setTotal(*total);
    if (replace) {
        m_pageNumber = 1;
        // An empty page 1 means an empty list, while an empty further page only means the end,
        // with rows, page number and page state kept.
        if (count == 0) {
            m_controller->refreshCompleted(true);
            setEmpty();
            return;
        }
        m_controller->refreshCompleted();
    } else if (count == 0) {
        m_controller->loadNoData();
        return;
    } else {
        m_pageNumber = pageNumber;
    }
    // The threshold is exclusive: 20 rows allow another load, 19 end the list.
    if (count > kMorePagesThreshold)
        m_controller->loadComplete();
    else
        m_controller->loadNoData();
    if (replace)
        setIdle();
    else
        notifyListeners();
}

void BaseRefreshListModelBase::pageFailed(bool replace, bool init, const AppError& error) {
    emit loadingChanged();
    if (replace) {
        // The source has already cleared its rows after a failed first load, so the total follows;
        // a failed refresh keeps both.
        if (init) setTotal(0);
        m_controller->refreshFailed();
        setError(error);
    } else {
        // A failed load-more is shown by the controller alone, so the rows already loaded stay on
        // the page.
        m_controller->loadFailed();
        qCDebug(lcModel).noquote() << "error--->" << error.toString() << "\n";
    }
    emit pageLoadFailed(replace, init);
}

void BaseRefreshListSearchModelBase::pullRefresh() {
    // One reload, without the keyword: not a keyword reload followed by the pull's own.
    if (m_pullClearsKeyword && !m_keyword.isEmpty()) {
        m_keyword.clear();
        emit keywordChanged();
    }
    refresh(false);
}

void BaseRefreshListSearchModelBase::search(const QString& keyword) {
    // setKeyword reloads by itself for a new keyword, so returning here avoids a second request.
    if (keyword != m_keyword) return setKeyword(keyword);
    queryChanged(m_keywordReload);
}

void BaseRefreshListSearchModelBase::setKeyword(const QString& keyword) {
    if (keyword == m_keyword) return;
    m_keyword = keyword;
    emit keywordChanged();
    queryChanged(m_keywordReload);
}
