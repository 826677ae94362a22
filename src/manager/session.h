#pragma once

#include <QObject>
#include <optional>

#include "model/entity/company.h"
#include "model/entity/user_info.h"

// The one in-memory owner of the session: the signed-in user (with its token) and the
// selected organisation. Everything that needs them asks here; the preference store only
// persists the user, and is read once, at the first use.
class Session : public QObject {
    Q_OBJECT
public:
    static Session& instance();

    const std::optional<UserInfo>& user() const { return m_user; }
    bool isLogin() const { return m_user.has_value(); }
    // "" when nobody is signed in.
    QString token() const;
    // Stores the user (memory and preference store).
    bool setUser(const UserInfo& user);
    bool clearUser();

    const std::optional<Company>& selectedCompany() const { return m_company; }
    void setSelectedCompany(const std::optional<Company>& company);

    // Reads the stored user again; for a process whose store was written by someone else
    // (tests that prepare a stored session).
    void reload();

signals:
    void userChanged();
    void selectedCompanyChanged();

private:
    Session();
    std::optional<UserInfo> m_user;
    std::optional<Company> m_company;
};
