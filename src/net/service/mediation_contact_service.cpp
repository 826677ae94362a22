/*
 * Reads and changes the contacts held for an identity card number through asynchronous calls to
 * the case service. Each call gets its HTTP client from client(), builds a path or JSON body and
 * returns a Future. Reading yields a parsed list, while changes reduce the reply to Done. Nothing
 * is cached, so a caller must ask for contactList again to see the result of a change.
 */
#include "net/service/mediation_contact_service.h"

#include <QUrl>

#include "net/api/base_http.h"

MediationContactService& MediationContactService::instance() {
    static MediationContactService service;
    return service;
}

MediationContactService::MediationContactService(BaseHttp* client) : m_client(client) {}

// A client passed to the constructor is borrowed and must outlive the service; null selects the
// shared ApiClient.
BaseHttp& MediationContactService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Future<QList<MediationContactInfo>> MediationContactService::contactList(
    const QString& relatedIdCard) {
    return client().getAs(
        ApiPath(QStringLiteral("/case-service/emergencyContact/findAllInfoByRelatedIdCard/%1"),
                {relatedIdCard}),
        {}, [](Json&& data) { return MediationContactInfo::listFromJson(data); });
}

Json MediationContactService::modifyBody(const MediationContactInfo& c, const QString& connect) {
    using JsonText::orNull;
    Json body = Json::object();
    // The id key is written for a new contact too, because adding and changing share one save
    // path.
    body["id"] = orNull(c.id);
    body["name"] = orNull(c.name);
    body["phone"] = orNull(c.phone);
    body["relationship"] = orNull(c.relationship);
    body["sex"] = orNull(c.sex);
    // Reachability comes from the argument, not from the contact passed in.
    body["isConnect"] = JsonText::toStd(connect);
    body["createCoId"] = orNull(c.createCoId);
    body["createCoName"] = orNull(c.createCoName);
    body["relatedIdCard"] = orNull(c.relatedIdCard);
    body["sourceType"] = "2";
    return body;
}

Future<Done> MediationContactService::modify(const MediationContactInfo& contact,
                                             const QString& connect) {
    return client()
        .post(QStringLiteral("/case-service/emergencyContact/save"), modifyBody(contact, connect))
        .map([](const Json&) { return Done{}; });
}

// Keyed by the identity card number instead of a contact id, so this request does not use
// modifyBody.
Future<Done> MediationContactService::modifySelf(const QString& idCard, const QString& connect,
                                                 const QString& phone) {
    Json body = Json::object();
    body["phone"] = JsonText::toStd(phone);
    body["isConnect"] = JsonText::toStd(connect);
    body["idCard"] = JsonText::toStd(idCard);
    return client()
        .post(QStringLiteral("/case-service/debtor/updateSelfDebtorInfo"), std::move(body))
        .map([](const Json&) { return Done{}; });
}

Future<Done> MediationContactService::remove(const QString& id) {
    return client()
        .get(ApiPath(QStringLiteral("/case-service/emergencyContact/deleteById/%1"), {id}))
        .map([](const Json&) { return Done{}; });
}
