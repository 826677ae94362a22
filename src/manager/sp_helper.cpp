/*
 * Gives typed reads and writes of single preference keys on top of StorageManager. The getUser
 * functions parse the stored record again at each call, while the company functions build their
 * key from the phone number Session holds at that moment. A company choice therefore follows the
 * signed-in user, and must be read or written while that user is still set.
 */
#include "manager/sp_helper.h"

#include "manager/session.h"
#include "manager/storage_manager.h"
#include "util/log.h"

namespace SpHelper {

std::optional<UserInfo> getUserInfo() {
    const auto object = StorageManager::getObject(kUser);
    if (!object) return std::nullopt;
    // A record that cannot be read counts as no user, so startup continues signed out instead of
    // failing. The stored text is left in place.
    try {
        return UserInfo::fromJson(*object);
    } catch (const JsonReadError& e) {
        qCWarning(lcStorage) << "stored user unreadable:" << e.what();
        return std::nullopt;
    }
}

// Reads of the stored user; the running client asks Session instead.
QString getUserToken() {
    const auto user = getUserInfo();
    return user ? user->accessToken.value_or(QString()) : QString();
}

QString getUserId() {
    const auto user = getUserInfo();
    return user ? user->id : QString();
}

QString getUserName() {
    const auto user = getUserInfo();
    return user ? user->employeeName.value_or(QString()) : QString();
}

QString getUserMobile() {
    const auto user = getUserInfo();
    return user ? user->mobile.value_or(QString()) : QString();
}

QString sessionMobile() {
    const auto& user = Session::instance().user();
    return user ? user->mobile.value_or(QString()) : QString();
}

QString selectCompanyKey() {
    // With the number 555 the key is "kSelectCompanyId_555"; after signing out it is
    // "kSelectCompanyId_", a different entry.
    return kSelectCompanyId + QLatin1Char('_') + sessionMobile();
}
QString companyListKey() {
    return kCompanyList + QLatin1Char('_') + sessionMobile();
}

bool setSelectCompanyId(const QString& id) {
    return StorageManager::putString(selectCompanyKey(), id);
}

QString getSelectCompanyId() {
    return StorageManager::getString(selectCompanyKey());
}

bool setCompanyList(const QList<Json>& list) {
    return StorageManager::putObjectList(companyListKey(), list);
}

QList<Json> getCompanyList() {
    // A list that was never stored and an empty one look the same to the caller.
    return StorageManager::getObjectList(companyListKey()).value_or(QList<Json>());
}

bool setUserAgree() {
    return StorageManager::putBool(kUserAgree, true);
}
bool getUserAgree() {
    return StorageManager::getBool(kUserAgree, false);
}
bool setNewsStatus(bool on) {
    return StorageManager::putBool(kNewsStatus, on);
}
bool getNewsStatus() {
    // News counts as on until the user turns it off, whereas getUserAgree treats a missing answer
    // as no.
    return StorageManager::getBool(kNewsStatus, true);
}
bool setLoginName(const QString& mobile) {
    return StorageManager::putString(kLoginName, mobile);
}

}  // namespace SpHelper
