#include "view_model/base/base_list_model.h"

BaseListModelBase::BaseListModelBase(QObject* parent)
    : BaseModel(parent), m_list(new ItemListModel(this)) {}

void BaseListModelBase::initData() {
    setBusy();
    refresh(true);
}

void BaseListModelBase::refresh(bool init) {
    loadItems().then(
        this,
        [this](const QVariantList& items) {
            if (items.isEmpty()) {
                m_list->clear();
                setEmpty();
            } else {
                m_list->replace(items);
                setIdle();
            }
        },
        [this, init](const AppError& error) {
            if (init) m_list->clear();
            setError(error);
        });
}
