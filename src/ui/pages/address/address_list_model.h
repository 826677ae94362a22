#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "model/entity/address_info.h"
#include "view_model/base/base_model.h"

class AddressService;

// Feeds the wheel picker: the full area tree, offered from the sub-areas of its first area.
class AddressListModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList addressList READ addressListVariant NOTIFY addressListChanged)

public:
    explicit AddressListModel(QObject* parent = nullptr);
    explicit AddressListModel(AddressService* service, QObject* parent = nullptr);

    const QList<AddressInfo>& addressList() const { return m_list; }
    QVariantList addressListVariant() const { return AddressInfo::toVariantList(m_list); }

    // Busy; then empty for an empty tree, else idle with the top list; error on failure.
    Q_INVOKABLE void getAddressInfo();

signals:
    void addressListChanged();

private:
    RequestSlot m_load{this};
    QList<AddressInfo> m_list;
};
