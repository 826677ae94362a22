#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "net/api/async.h"
#include "view_model/base/base_model.h"
#include "view_model/base/item_list_model.h"
#include "view_model/base/refresh_controller.h"

// What one load of a list gives: its rows, and the count of every row of the query when the
// platform tells it.
template <typename T>
struct Page {
    QList<T> items;
    std::optional<qint64> total;
};

namespace detail {
// The typed rows of a list model, seen from its QObject base.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual ItemListModel* list() const = 0;
    virtual void request(int pageNumber, bool replace, bool init) = 0;
    virtual void clear() = 0;
};
}  // namespace detail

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
//
// A list model derives from this QObject class (or the search variant) and holds its rows as
// a PagedRows<T> member, which asks the model's loadData for each page.
class BaseRefreshListModelBase : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(ItemListModel* list READ list CONSTANT)
    Q_PROPERTY(RefreshController* refreshController READ refreshController CONSTANT)
    Q_PROPERTY(int pageNumber READ pageNumber NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The count of every row of the query, as page 1 last told it; 0 before, and after an
    // organisation switch.
    Q_PROPERTY(qint64 total READ total NOTIFY totalChanged)
    // Whether the list is on screen. A page that binds it lets the list load when first shown
    // (and reload on an organisation switch only while shown); a list whose page never sets
    // it counts as shown.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    static constexpr int kMorePagesThreshold = 19;

    // How a change of the query reloads: with the busy page over the list, or over the rows
    // still shown (a failure then says why in a toast).
    enum class Reload { BusyPage, Silent };
    Q_ENUM(Reload)

    explicit BaseRefreshListModelBase(QObject* parent = nullptr);

    bool active() const { return m_active.value_or(true); }
    void setActive(bool active);

    ItemListModel* list() const { return m_source ? m_source->list() : nullptr; }
    RefreshController* refreshController() const { return m_controller; }
    int pageNumber() const { return m_pageNumber; }
    bool loading() const { return m_load.running(); }
    qint64 total() const { return m_total; }

    // First load: the busy page, then page 1.
    Q_INVOKABLE void initData();
    // Pull-down: page 1 without the busy page (init: as on a first load, a failure empties
    // the list).
    Q_INVOKABLE void refresh(bool init = false);
    Q_INVOKABLE void loadMore();
    // What a pull-to-refresh does: page 1 again (a search list may first drop its keyword).
    virtual void pullRefresh() { refresh(false); }

signals:
    void loadingChanged();
    void activeChanged();
    void totalChanged();
    // A page did not arrive: page 1 (replace) or a further one; init for a first load.
    void pageLoadFailed(bool replace, bool init);
    // The rows went with the organisation they belonged to.
    void organisationSwitched();

protected:
    // The list shows data of the selected organisation: when it switches, the rows, the
    // request in flight, the page number and the total go at once, so nothing of the old
    // organisation stays on screen or can be acted on; the list then loads again, now if
    // shown, else when it is next shown.
    void followSelectedOrganisation();
    // The list became shown: first (never loaded) or stale (its organisation switched while
    // away) call for a load, by default initData(). Lists that reload on every showing
    // override it.
    virtual void shown(bool firstOrStale);
    // The query changed: reload from page 1 as the policy says.
    void queryChanged(Reload policy = Reload::BusyPage);

private:
    template <typename, typename>
    friend class PagedRows;

    void setSource(detail::PageSource* source) { m_source = source; }
    void requestPage(int pageNumber, bool replace, bool init);
    void pageArrived(int pageNumber, bool replace, qsizetype count, std::optional<qint64> total);
    void pageFailed(bool replace, bool init, const AppError& error);
    void setTotal(qint64 total);
    void selectedOrganisationChanged();

    RefreshController* m_controller;
    detail::PageSource* m_source = nullptr;
    RequestSlot m_load{this};
    int m_pageNumber = 1;
    qint64 m_total = 0;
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
    // A new keyword reloads as keywordReload says (the busy page unless set otherwise);
    // replies for the old one are dropped.
    void setKeyword(const QString& keyword);
    // A submitted search: the keyword, loaded again even when it is the one shown.
    Q_INVOKABLE void search(const QString& keyword);
    // A pull drops the keyword first when the list asks for it (setPullClearsKeyword).
    void pullRefresh() override;

signals:
    void keywordChanged();

protected:
    void setKeywordReload(Reload policy) { m_keywordReload = policy; }
    void setPullClearsKeyword(bool clears) { m_pullClearsKeyword = clears; }

private:
    QString m_keyword;
    Reload m_keywordReload = Reload::BusyPage;
    bool m_pullClearsKeyword = false;
};

// The typed rows of a paged list model: a member of the model, built with the model's loader.
// A page's rows go in together with its total. A list that shows more than its rows beside
// them (the status counts of a toolbar) declares them as extras of page 1: every load of page 1
// asks for them at the same time, they are not waited for, a newer load of page 1 or an
// organisation switch drops them, and a failure keeps the extras shown.
template <typename T, typename Extras = std::nullptr_t>
class PagedRows final : public detail::PageSource {
public:
    using Loaded = Page<T>;
    using Loader = std::function<Future<Loaded>(int pageNumber)>;
    // None when there is nothing to ask for (no organisation).
    using ExtrasLoader = std::function<std::optional<Future<Extras>>()>;

    PagedRows(BaseRefreshListModelBase* owner, Loader load, ExtrasLoader loadExtras = {},
              std::function<void(const Extras&)> onExtras = {})
        : m_owner(owner),
          m_rows(new RecordListModel<T>(owner)),
          m_load(std::move(load)),
          m_loadExtras(std::move(loadExtras)),
          m_onExtras(std::move(onExtras)),
          m_extras(owner) {
        owner->setSource(this);
    }
    ~PagedRows() override { m_owner->setSource(nullptr); }
    PagedRows(const PagedRows&) = delete;
    PagedRows& operator=(const PagedRows&) = delete;

    // A page of rows alone, for a service that tells no total.
    static Future<Loaded> rowsOnly(const Future<QList<T>>& rows) {
        return rows.map([](const QList<T>& items) { return Loaded{items, std::nullopt}; });
    }

    ItemListModel* list() const override { return m_rows; }
    RecordListModel<T>* rows() const { return m_rows; }
    T at(int row) const { return m_rows->at(row); }
    void clear() override {
        m_rows->clear();
        m_extras.clear();
    }

    void request(int pageNumber, bool replace, bool init) override {
        if (replace && m_loadExtras) {
            if (const auto extras = m_loadExtras())
                m_extras.start<Extras>(*extras, [this](const Extras& e) {
                    if (m_onExtras) m_onExtras(e);
                });
            else
                m_extras.clear();
        }
        m_owner->m_load.template start<Loaded>(
            m_load(pageNumber),
            [this, pageNumber, replace](const Loaded& page) {
                if (replace)
                    m_rows->replaceAll(page.items);
                else
                    m_rows->append(page.items);
                m_owner->pageArrived(pageNumber, replace, page.items.size(), page.total);
            },
            [this, replace, init](const AppError& error) {
                if (replace && init) m_rows->clear();
                m_owner->pageFailed(replace, init, error);
            });
    }

private:
    BaseRefreshListModelBase* m_owner;
    RecordListModel<T>* m_rows;
    Loader m_load;
    ExtrasLoader m_loadExtras;
    std::function<void(const Extras&)> m_onExtras;
    RequestSlot m_extras;
};
