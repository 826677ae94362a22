#include "net/service/address_service.h"

#include <QUrl>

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

Future<QList<UserInfo>> AddressService::getAllPersonByCompanyId(const QString& companyId) {
    // The id becomes one path segment, whatever it holds.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(companyId));
    return client().getAs(QStringLiteral("/user-service/employeeI/findByCompanyId/") + id, {},
                          [](Json&& data) {
                              QList<UserInfo> out;
                              if (!data.is_array()) return out;
                              out.reserve(qsizetype(data.size()));
                              for (const Json& item : data) out.append(UserInfo::fromJson(item));
                              return out;
                          });
}

Future<QList<AddressInfo>> AddressService::getAddressData() {
    return client().getAs(QStringLiteral("/user-service/area/getAreaTree"), {},
                          [](Json&& data) { return AddressInfo::listFromJson(data); });
}

Future<QList<AddressInfo>> AddressService::getSimpleAddressData() {
    return client().getAs(QStringLiteral("/user-service/area/getSimpleAreaTree"), {},
                          [](Json&& data) { return AddressInfo::listFromJson(data); });
}
