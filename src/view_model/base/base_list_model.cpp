/*
 * Drives the page state of a list loaded in one request: busy on a first load, then empty, idle or
 * error according to what the row source reports back.
 */
#include "view_model/base/base_list_model.h"

BaseListModelBase::BaseListModelBase(QObject* parent) : BaseModel(parent) {}

void BaseListModelBase::initData() {
    setBusy();
    refresh(true);
}

void BaseListModelBase::refresh(bool init) {
    if (m_source) m_source->load(init);
}

void BaseListModelBase::loaded(qsizetype count) {
    emit loadingChanged();
    if (count == 0)
        setEmpty();
    else
        setIdle();
}

void BaseListModelBase::loadFailed(bool, const AppError& error) {
    emit loadingChanged();
    setError(error);
}
