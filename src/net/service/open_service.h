#pragma once

#include <QList>

#include "model/entity/organization_records.h"
#include "net/api/async.h"

class BaseHttp;

// Calls that need no signed-in user; they still go through the common client.
class OpenService {
public:
    static OpenService& instance();
    explicit OpenService(BaseHttp* client = nullptr);

    // The organisation search before sign-in: id, name and kind of each hit.
    Future<QList<OrganizationItem>> getOrganizationDataWithOutLogin(const QString& keyword,
                                                                    int pageNum);

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
