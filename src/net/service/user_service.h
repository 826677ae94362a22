#pragma once

#include "model/entity/user_info.h"
#include "net/api/async.h"

class BaseHttp;

// User, session and certification calls.
class UserService {
public:
    static UserService& instance();
    explicit UserService(BaseHttp* client = nullptr);

    Future<UserInfo> autoLogin(const QString& deviceId, const QString& mobile);
    Future<UserInfo> getUserInfo();
    // The certification record; only its "status" is read by the session.
    Future<Json> getCertification();

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
