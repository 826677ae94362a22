#pragma once

#include <optional>

#include "net/api/async.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/refresh_controller.h"

// A paged list with pull-down refresh and load-more. The model owns its query (the keyword
// and any filters of a subclass), its page number and the one request in flight:
//  - refresh supersedes whatever is in flight; the superseded reply is dropped and its
//    transfer cancelled;
//  - load-more is refused while any request runs;
//  - the page number moves only when a page arrived, so a failed or empty load-more
//    leaves it where it was;
//  - a change of the query (setKeyword, a filter setter calling queryChanged) reloads, and
//    the replies of the older query are dropped with it.
// A page of more than 19 items means another page may follow, whatever page size the
// service asks for.
class BaseRefreshListModelBase : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(ItemListModel* list READ list CONSTANT)
    Q_PROPERTY(RefreshController* refreshController READ refreshController CONSTANT)
    Q_PROPERTY(int pageNumber READ pageNumber NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Whether the list is on screen. A page that binds it lets the list load when first shown
    // (and reload on an organisation switch only while shown); a list whose page never sets
    // it counts as shown.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    static constexpr int kMorePagesThreshold = 19;

    explicit BaseRefreshListModelBase(QObject* parent = nullptr);

    bool active() const { return m_active.value_or(true); }
    void setActive(bool active);

    virtual ItemListModel* list() const = 0;
    RefreshController* refreshController() const { return m_controller; }
    int pageNumber() const { return m_pageNumber; }
    bool loading() const { return m_load.running(); }

    // First load: the busy page, then page 1.
    Q_INVOKABLE void initData();
    // Pull-down: page 1 without the busy page (init: as on a first load, a failure empties
    // the list).
    Q_INVOKABLE void refresh(bool init = false);
    Q_INVOKABLE void loadMore();

signals:
    void loadingChanged();
    void activeChanged();
    // A page did not arrive: page 1 (replace) or a further one; init for a first load.
    void pageLoadFailed(bool replace, bool init);
    // The rows went with the organisation they belonged to.
    void organisationSwitched();

protected:
    // The list shows data of the selected organisation: when it switches, the rows, the
    // request in flight and the page number go at once, so nothing of the old organisation
    // stays on screen or can be acted on; the list then loads again, now if shown, else when
    // it is next shown.
    void followSelectedOrganisation();
    // The list became shown: first (never loaded) or stale (its organisation switched while
    // away) call for a load, by default initData(). Lists that reload on every showing
    // override it.
    virtual void shown(bool firstOrStale);
    virtual void clearRows() = 0;
    // The query changed: reload from page 1 with the busy page.
    void queryChanged();
    // The typed layer asks for a page and puts its rows in (replace for page 1).
    virtual void requestPage(int pageNumber, bool replace, bool init) = 0;
    void pageArrived(int pageNumber, bool replace, qsizetype count);
    void pageFailed(bool replace, bool init, const AppError& error);
    RequestSlot& slot() { return m_load; }

private:
    void selectedOrganisationChanged();

    RefreshController* m_controller;
    RequestSlot m_load{this};
    int m_pageNumber = 1;
    std::optional<bool> m_active;
    bool m_started = false;  // a page has been asked for
    bool m_stale = false;    // its organisation switched while it was not shown
    QString m_organisationId;
};

// The keyword of a searchable list; part of the query.
class BaseRefreshListSearchModelBase : public BaseRefreshListModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged)
public:
    using BaseRefreshListModelBase::BaseRefreshListModelBase;

    QString keyword() const { return m_keyword; }
    // A new keyword reloads; replies for the old one are dropped.
    void setKeyword(const QString& keyword);

signals:
    void keywordChanged();

private:
    QString m_keyword;
};

// Typed rows over either base.
template <typename T, typename Base = BaseRefreshListModelBase>
class BaseRefreshListModel : public Base {
public:
    explicit BaseRefreshListModel(QObject* parent = nullptr)
        : Base(parent), m_rows(new RecordListModel<T>(this)) {}

    ItemListModel* list() const override { return m_rows; }
    RecordListModel<T>* rows() const { return m_rows; }
    T itemAt(int row) const { return m_rows->at(row); }

protected:
    void clearRows() override { m_rows->clear(); }
    virtual Future<QList<T>> loadData(int pageNumber) = 0;
    // The page the model asked for last has arrived; called before its rows go in.
    virtual void pageLoaded(int pageNumber, const QList<T>& items) {
        Q_UNUSED(pageNumber);
        Q_UNUSED(items);
    }
    void requestPage(int pageNumber, bool replace, bool init) override {
        this->slot().template start<QList<T>>(
            loadData(pageNumber),
            [this, pageNumber, replace](const QList<T>& items) {
                pageLoaded(pageNumber, items);
                if (replace)
                    m_rows->replaceAll(items);
                else
                    m_rows->append(items);
                this->pageArrived(pageNumber, replace, items.size());
            },
            [this, replace, init](const AppError& error) {
                if (replace && init) m_rows->clear();
                this->pageFailed(replace, init, error);
            });
        emit this->loadingChanged();
    }

private:
    RecordListModel<T>* m_rows;
};

template <typename T>
class BaseRefreshListSearchModel : public BaseRefreshListModel<T, BaseRefreshListSearchModelBase> {
public:
    using BaseRefreshListModel<T, BaseRefreshListSearchModelBase>::BaseRefreshListModel;

protected:
    // The keyword the page is asked for with: the one the model holds when it asks.
    virtual Future<QList<T>> loadData(int pageNumber, const QString& keyword) = 0;
    Future<QList<T>> loadData(int pageNumber) final {
        return loadData(pageNumber, this->keyword());
    }
};
