#pragma once

#include <QList>

#include "model/entity/mediation_contact_info.h"
#include "net/api/async.h"

class BaseHttp;

// The contacts of debtors, kept by the case service per identity card number.
class MediationContactService {
public:
    static MediationContactService& instance();
    explicit MediationContactService(BaseHttp* client = nullptr);

    Future<QList<MediationContactInfo>> contactList(const QString& relatedIdCard);
    // Adds (no id) or saves a contact; connect is the reachability code.
    Future<Done> modify(const MediationContactInfo& contact, const QString& connect);
    // The debtor's own entry: only the phone and the reachability change.
    Future<Done> modifySelf(const QString& idCard, const QString& connect, const QString& phone);
    Future<Done> remove(const QString& id);

    static Json modifyBody(const MediationContactInfo& contact, const QString& connect);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
