#pragma once

#include <QList>

#include "model/entity/address_info.h"
#include "model/entity/company.h"
#include "model/entity/user_info.h"
#include "net/api/async.h"

class BaseHttp;

// Organisations, their members and the tree of administrative areas.
class AddressService {
public:
    static AddressService& instance();
    explicit AddressService(BaseHttp* client = nullptr);

    // The signed-in user's organisations, in the server's order.
    Future<QList<Company>> getMyCompanyData();
    // The members of an organisation, in the server's order.
    Future<QList<UserInfo>> getAllPersonByCompanyId(const QString& companyId);
    // The full area tree: one root area whose sub-areas are the provinces.
    Future<QList<AddressInfo>> getAddressData();
    // The smaller tree (provinces and cities).
    Future<QList<AddressInfo>> getSimpleAddressData();

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
