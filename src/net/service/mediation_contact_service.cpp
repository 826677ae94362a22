#include "net/service/mediation_contact_service.h"

#include <QUrl>

#include "net/api/base_http.h"

MediationContactService& MediationContactService::instance() {
    static MediationContactService service;
    return service;
}

MediationContactService::MediationContactService(BaseHttp* client) : m_client(client) {}

BaseHttp& MediationContactService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Future<QList<MediationContactInfo>> MediationContactService::contactList(
    const QString& relatedIdCard) {
    const QString key = QString::fromLatin1(QUrl::toPercentEncoding(relatedIdCard));
    return client().getAs(
        QStringLiteral("/case-service/emergencyContact/findAllInfoByRelatedIdCard/") + key, {},
        [](Json&& data) { return MediationContactInfo::listFromJson(data); });
}
