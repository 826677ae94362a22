/*
 * Searches organisations by keyword before sign-in, sharing its request body with AddressService,
 * so a change to searchBody changes this search too.
 */
#include "net/service/open_service.h"

#include "net/api/base_http.h"
#include "net/service/address_service.h"

OpenService& OpenService::instance() {
    static OpenService service;
    return service;
}

OpenService::OpenService(BaseHttp* client) : m_client(client) {}

// The shared client is looked up at each call, not stored by the constructor.
BaseHttp& OpenService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Future<QList<OrganizationItem>> OpenService::getOrganizationDataWithOutLogin(const QString& keyword,
                                                                             int pageNum) {
    return client().postAs(
        QStringLiteral("/open-api/companyInfo/searchInfoPageByConditionWithOutLogin"),
        AddressService::searchBody(keyword, pageNum),
        [](Json&& data) { return OrganizationItem::listFromPage(data); });
}
