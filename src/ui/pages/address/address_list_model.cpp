/*
 * Loads the area tree through the address service and keeps the sub-areas of its first area for
 * the picker.
 */
#include "address_list_model.h"

#include "net/service/address_service.h"
#include "util/log.h"

AddressListModel::AddressListModel(QObject* parent) : AddressListModel(nullptr, parent) {}

AddressListModel::AddressListModel(AddressService* service, QObject* parent) : BaseModel(parent) {
    provide(service);
}

void AddressListModel::getAddressInfo() {
    setBusy();
    m_load.start<QList<AddressInfo>>(
        service<AddressService>().getAddressData(),
        [this](const QList<AddressInfo>& list) {
            // Leaves m_list as it was, so an earlier list survives an empty answer, as it does an
            // error.
            if (list.isEmpty()) return setEmpty();
            m_list = list.first().nodes;
            emit addressListChanged();
            setIdle();
        },
        [this](const AppError& error) {
            qCDebug(lcModel).noquote() << "地址信息请求错误";
            setError(error);
        });
}
