#pragma once

#include "net/api/async.h"
#include "view_model/base/base_model.h"
#include "view_model/base/item_list_model.h"

// A list loaded at once. A new load supersedes one still running.
class BaseListModelBase : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base class")
    Q_PROPERTY(ItemListModel* list READ list CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit BaseListModelBase(QObject* parent = nullptr);

    virtual ItemListModel* list() const = 0;
    bool loading() const { return m_load.running(); }

    Q_INVOKABLE void initData();
    Q_INVOKABLE void refresh(bool init = false);

signals:
    void loadingChanged();

protected:
    // The typed layer loads and puts the rows in, then reports the count.
    virtual void load(bool init) = 0;
    void loaded(qsizetype count);
    void loadFailed(bool init, const AppError& error);
    RequestSlot& slot() { return m_load; }

private:
    RequestSlot m_load{this};
};

template <typename T>
class BaseListModel : public BaseListModelBase {
public:
    explicit BaseListModel(QObject* parent = nullptr)
        : BaseListModelBase(parent), m_rows(new RecordListModel<T>(this)) {}

    ItemListModel* list() const override { return m_rows; }
    RecordListModel<T>* rows() const { return m_rows; }
    T itemAt(int row) const { return m_rows->at(row); }

protected:
    virtual Future<QList<T>> loadData() = 0;
    void load(bool init) final {
        slot().start<QList<T>>(
            loadData(),
            [this](const QList<T>& items) {
                m_rows->replaceAll(items);
                loaded(items.size());
            },
            [this, init](const AppError& error) {
                if (init) m_rows->clear();
                loadFailed(init, error);
            });
        emit loadingChanged();
    }

private:
    RecordListModel<T>* m_rows;
};
