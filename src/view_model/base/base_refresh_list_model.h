#pragma once

#include "net/api/async.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/refresh_controller.h"

// A paged list with pull-down refresh and load-more. A page of more than 19 items means
// another page may follow, whatever page size the service asks for.
class BaseRefreshListModelBase : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(ItemListModel* list READ list CONSTANT)
    Q_PROPERTY(RefreshController* refreshController READ refreshController CONSTANT)
    Q_PROPERTY(int pageNumber READ pageNumber NOTIFY changed)
public:
    static constexpr int kMorePagesThreshold = 19;

    explicit BaseRefreshListModelBase(QObject* parent = nullptr);

    ItemListModel* list() const { return m_list; }
    RefreshController* refreshController() const { return m_controller; }
    int pageNumber() const { return m_pageNumber; }

    Q_INVOKABLE virtual void initData();
    Q_INVOKABLE void refresh(bool init = false);
    Q_INVOKABLE void loadMore();

protected:
    virtual Future<QVariantList> loadPage(int pageNumber, const QString& keyword) = 0;
    void doRefresh(bool init, const QString& keyword);
    void doLoadMore(const QString& keyword);

private:
    ItemListModel* m_list;
    RefreshController* m_controller;
    int m_pageNumber = 1;
};

template <typename T>
class BaseRefreshListModel : public BaseRefreshListModelBase {
public:
    using BaseRefreshListModelBase::BaseRefreshListModelBase;
    T itemAt(int row) const { return list()->items().value(row).template value<T>(); }

protected:
    virtual Future<QList<T>> loadData(int pageNumber) = 0;
    Future<QVariantList> loadPage(int pageNumber, const QString&) final {
        return loadData(pageNumber).map(&toVariantList<T>);
    }
};

// The same with a search keyword; its refresh shows the busy state itself on a first load.
class BaseRefreshListSearchModelBase : public BaseRefreshListModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
public:
    using BaseRefreshListModelBase::BaseRefreshListModelBase;

    Q_INVOKABLE void initData() override { refreshSearch(true, QString()); }
    Q_INVOKABLE void refreshSearch(bool init, const QString& keyword);
    Q_INVOKABLE void loadMoreSearch(const QString& keyword);
    void dispose() override;
};

template <typename T>
class BaseRefreshListSearchModel : public BaseRefreshListSearchModelBase {
public:
    using BaseRefreshListSearchModelBase::BaseRefreshListSearchModelBase;
    T itemAt(int row) const { return list()->items().value(row).template value<T>(); }

protected:
    virtual Future<QList<T>> loadData(int pageNumber, const QString& keyword) = 0;
    Future<QVariantList> loadPage(int pageNumber, const QString& keyword) final {
        return loadData(pageNumber, keyword).map(&toVariantList<T>);
    }
};
