#include "net/service/address_service.h"

#include "net/api/base_http.h"

AddressService& AddressService::instance() {
    static AddressService service;
    return service;
}

AddressService::AddressService(BaseHttp* client) : m_client(client) {}

BaseHttp& AddressService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Future<QList<Company>> AddressService::getMyCompanyData() {
    return client().getAs(QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg"),
                          {}, [](Json&& data) { return Company::listFromJson(data); });
}
