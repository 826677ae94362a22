#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "model/entity/company.h"
#include "model/entity/user_info.h"

// The one in-memory owner of the session: the signed-in user (with its token) and the
// selected organisation. Everything that needs them asks here; the preference store only
// persists the user, and is read once, at the first use.
//
// A session begins when a user is stored and ends when it is cleared. Its scope is an object
// that lives exactly that long: what is done for the session waits with it as its context,
// so signing out stops it, and ended() closes every panel and dialog before the user goes.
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

    // Null when nobody is signed in; a new object for each session.
    QObject* scope() const { return m_scope; }

    // The platform refused the token (the "Logout" event, whenever it comes). From then on no
    // request carries it. Whoever shows the session (the root frame) registers here to tell
    // the user and sign out; with nobody registered, or once it is gone, the session ends at
    // once, so a refused token never outlives an automatic login in the preference file.
    using RefusalHandler = std::function<void(const std::optional<QString>& text)>;
    void setRefusalHandler(QObject* context, RefusalHandler handler);
    bool tokenRefused() const { return m_tokenRefused; }

signals:
    void userChanged();
    void selectedCompanyChanged();
    // The session is ending: its user is still there, its scope about to go.
    void ended();

private:
    Session();
    void beginScope();
    void endScope();
    // Before the user changes: a different user (or none) ends the session.
    void changingTo(const std::optional<UserInfo>& next);
    void onRefused(const std::optional<QString>& text);
    std::optional<UserInfo> m_user;
    bool m_tokenRefused = false;
    QPointer<QObject> m_refusalContext;
    RefusalHandler m_refusalHandler;
    std::optional<Company> m_company;
    QPointer<QObject> m_scope;
};
