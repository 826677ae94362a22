/*
 * Splits a list model in two, because a QObject class with Q_OBJECT cannot be a template: a plain
 * base seen by QML, and a typed member holding the rows. refresh goes from the base through
 * ListSource to ListRows::load, which starts the request in the base's slot. The reply updates the
 * rows first and then the base's page state.
 */
#pragma once

#include <functional>

#include "net/api/async.h"
#include "view_model/base/base_model.h"
#include "view_model/base/item_list_model.h"

namespace detail {
// The typed rows of a whole list, seen from its QObject base.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual ItemListModel* list() const = 0;
    virtual void load(bool init) = 0;
};
}  // namespace detail

// A list loaded at once. A new load supersedes one still running. A list model derives from
// this QObject class and holds its rows as a ListRows<T> member built with its loader.
class BaseListModelBase : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(ItemListModel* list READ list CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit BaseListModelBase(QObject* parent = nullptr);

    ItemListModel* list() const { return m_source ? m_source->list() : nullptr; }
    bool loading() const { return m_load.running(); }

    Q_INVOKABLE void initData();
    Q_INVOKABLE void refresh(bool init = false);

signals:
    void loadingChanged();

private:
    template <typename>
    friend class ListRows;

    void setSource(detail::ListSource* source) { m_source = source; }
    void loaded(qsizetype count);
    void loadFailed(bool init, const AppError& error);

    // Not owned: it points at the ListRows member of the derived model, and is null before that
    // member is built and after it is destroyed.
    detail::ListSource* m_source = nullptr;
    RequestSlot m_load{this};
};

// Holds the typed rows and the loader, and registers itself with its owner for its own lifetime.
// Copying is deleted because the owner and the reply handlers keep its address.
template <typename T>
class ListRows final : public detail::ListSource {
public:
    using Loader = std::function<Future<QList<T>>()>;

    ListRows(BaseListModelBase* owner, Loader load)
        : m_owner(owner), m_rows(new RecordListModel<T>(owner)), m_load(std::move(load)) {
        owner->setSource(this);
    }
    // As a member of the derived model this runs before the owner's base part is destroyed, so
    // m_owner is still usable.
    ~ListRows() override { m_owner->setSource(nullptr); }
    ListRows(const ListRows&) = delete;
    ListRows& operator=(const ListRows&) = delete;

    ItemListModel* list() const override { return m_rows; }
    RecordListModel<T>* rows() const { return m_rows; }
    T at(int row) const { return m_rows->at(row); }

    void load(bool init) override {
        m_owner->m_load.template start<QList<T>>(
            m_load(),
            [this](const QList<T>& items) {
                // Rows go in before loaded() changes the page state, so a view turning idle
                // already finds them.
                m_rows->replaceAll(items);
                m_owner->loaded(items.size());
            },
            [this, init](const AppError& error) {
                // A failed first load leaves no rows; a failed refresh keeps the earlier ones in
                // the model.
                if (init) m_rows->clear();
                m_owner->loadFailed(init, error);
            });
        emit m_owner->loadingChanged();
    }

private:
    BaseListModelBase* m_owner;
    RecordListModel<T>* m_rows;
    Loader m_load;
};
