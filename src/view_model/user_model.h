#pragma once

#include <optional>

#include "model/entity/user_info.h"
#include "net/api/async.h"
#include "view_model/base/base_model.h"

class QQmlEngine;
class QJSEngine;
class UserService;

// The signed-in user as pages see it; the session (Session) owns it.
class UserModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLogin READ isLogin NOTIFY changed)
    Q_PROPERTY(UserInfo user READ userOrEmpty NOTIFY changed)
public:
    // No default constructor on purpose: QML 6.4 would build a second instance with it
    // instead of calling create().
    explicit UserModel(UserService* service, QObject* parent = nullptr);
    static UserModel& instance();
    static UserModel* create(QQmlEngine*, QJSEngine*);

    const std::optional<UserInfo>& user() const;
    bool isLogin() const { return user().has_value(); }

    void saveUser(const UserInfo& info);
    Q_INVOKABLE void clearUser();
    // Both report only success or failure; a failure leaves the stored user as it was.
    Future<bool> autoLogin();
    Future<bool> refreshUser();

signals:
    // Signing out: every panel and dialog closes, reporting nothing to the page below it.
    void sessionEnded();

private:
    UserInfo userOrEmpty() const { return user().value_or(UserInfo()); }
    UserService& service() const;

    UserService* m_service;
};
