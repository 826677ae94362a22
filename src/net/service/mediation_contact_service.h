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

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
