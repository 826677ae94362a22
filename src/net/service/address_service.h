#pragma once

#include <QList>

#include "model/entity/company.h"
#include "model/entity/user_info.h"
#include "net/api/async.h"

class BaseHttp;

// Organisations and their members.
class AddressService {
public:
    static AddressService& instance();
    explicit AddressService(BaseHttp* client = nullptr);

    // The signed-in user's organisations, in the server's order.
    Future<QList<Company>> getMyCompanyData();
    // The members of an organisation, in the server's order.
    Future<QList<UserInfo>> getAllPersonByCompanyId(const QString& companyId);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
