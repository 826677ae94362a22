/*
 * Holds the signed-in user, the selected company and the session's scope object in memory, and
 * writes the user through to the preference store. Each change of user follows one order:
 * changingTo ends the old session while m_user still holds the old user, then m_user is replaced,
 * then userChanged is emitted. A refused token is only marked here; the registered handler, or
 * clearUser when there is none, does the rest.
 */
#include "manager/session.h"

#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "util/event_bus.h"
#include "util/log.h"

// The stored user is read here, so the preference store must be open before the first call of
// instance().
Session::Session() : m_user(SpHelper::getUserInfo()) {
    if (m_user) beginScope();
    EventBus::instance().addListener(
        EventBus::kLogout, this, [this](const std::optional<QString>& text) { onRefused(text); });
}

void Session::setRefusalHandler(QObject* context, RefusalHandler handler) {
    m_refusalContext = context;
    m_refusalHandler = std::move(handler);
}

void Session::onRefused(const std::optional<QString>& text) {
    if (m_user) m_tokenRefused = true;
    // m_refusalContext is a QPointer and turns null when its object is destroyed, so a handler is
    // not called after the object it works for is gone.
    if (m_refusalContext && m_refusalHandler) {
        m_refusalHandler(text);
        return;
    }
    qCInfo(lcApp) << "the platform refused the session: signing out";
    clearUser();
}

void Session::beginScope() {
    if (!m_scope) m_scope = new QObject(this);
}

void Session::endScope() {
    if (!m_scope) return;
    emit ended();
    // Deleting the object also nulls the QPointer, which is what lets beginScope create a new one
    // for the next user.
    delete m_scope.data();
}

void Session::changingTo(const std::optional<UserInfo>& next) {
    // The comparison is by id alone: saving the same user with a new token keeps the scope and the
    // selected company.
    const bool same = m_user && next && m_user->id == next->id;
    if (same) return;
    // Another user, or none: the session ends, and its organisation with it.
    endScope();
    if (m_company) setSelectedCompany(std::nullopt);
}

Session& Session::instance() {
    // SpHelper::getUserInfo runs during this initialisation and must not call instance() itself,
    // as re-entering the initialisation of a static is undefined.
    static Session* session = new Session;
    return *session;
}

QString Session::token() const {
    if (!m_user || m_tokenRefused) return QString();
    return m_user->accessToken.value_or(QString());
}

bool Session::setUser(const UserInfo& user) {
    // A record saved again with the refused token (a late reply) does not make it good.
    if (!m_user || m_user->accessToken != user.accessToken) m_tokenRefused = false;
    changingTo(user);
    m_user = user;
    beginScope();
    // The result only reports the store: when writing fails, the user is signed in for this run
    // all the same.
    const bool stored = StorageManager::putObject(SpHelper::kUser, user.toJson());
    if (!stored) qCDebug(lcStorage) << "saving the user failed";
    emit userChanged();
    return stored;
}

bool Session::clearUser() {
    m_tokenRefused = false;
    changingTo(std::nullopt);
    m_user.reset();
    const bool removed = StorageManager::remove(SpHelper::kUser);
    if (!removed) qCDebug(lcStorage) << "removing the user failed";
    emit userChanged();
    return removed;
}

void Session::setSelectedCompany(const std::optional<Company>& company) {
    m_company = company;
    emit selectedCompanyChanged();
}

void Session::reload() {
    const auto stored = SpHelper::getUserInfo();
    m_tokenRefused = false;
    changingTo(stored);
    m_user = stored;
    if (m_user) beginScope();
    emit userChanged();
}
