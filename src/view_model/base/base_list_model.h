#pragma once

#include "net/api/async.h"
#include "view_model/base/base_model.h"
#include "view_model/base/item_list_model.h"

// A list loaded at once.
class BaseListModelBase : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(ItemListModel* list READ list CONSTANT)
public:
    explicit BaseListModelBase(QObject* parent = nullptr);

    ItemListModel* list() const { return m_list; }

    Q_INVOKABLE void initData();
    Q_INVOKABLE void refresh(bool init = false);

protected:
    virtual Future<QVariantList> loadItems() = 0;

private:
    ItemListModel* m_list;
};

template <typename T>
QVariantList toVariantList(const QList<T>& items) {
    QVariantList out;
    out.reserve(items.size());
    for (const T& item : items) out.append(QVariant::fromValue(item));
    return out;
}

template <typename T>
class BaseListModel : public BaseListModelBase {
public:
    using BaseListModelBase::BaseListModelBase;

    T itemAt(int row) const { return list()->items().value(row).template value<T>(); }

protected:
    virtual Future<QList<T>> loadData() = 0;
    Future<QVariantList> loadItems() final { return loadData().map(&toVariantList<T>); }
};
