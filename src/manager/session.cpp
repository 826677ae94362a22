#include "manager/session.h"

#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "util/log.h"

Session::Session() : m_user(SpHelper::getUserInfo()) {}

Session& Session::instance() {
    static Session* session = new Session;
    return *session;
}

QString Session::token() const {
    return m_user ? m_user->accessToken.value_or(QString()) : QString();
}

bool Session::setUser(const UserInfo& user) {
    m_user = user;
    const bool stored = StorageManager::putObject(SpHelper::kUser, user.toJson());
    if (!stored) qCDebug(lcStorage) << "saving the user failed";
    emit userChanged();
    return stored;
}

bool Session::clearUser() {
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
    m_user = SpHelper::getUserInfo();
    emit userChanged();
}
