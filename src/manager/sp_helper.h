#pragma once

#include <QString>
#include <optional>

#include "model/entity/user_info.h"

// Typed access to the session keys of the preference store.
namespace SpHelper {
inline const QString kUser = QStringLiteral("kUser");
inline const QString kSelectCompanyId = QStringLiteral("kSelectCompanyId");
inline const QString kCompanyList = QStringLiteral("kCompanyList");
inline const QString kUserAgree = QStringLiteral("kUserAgree");
inline const QString kNewsStatus = QStringLiteral("kNewsStatus");
inline const QString kDeviceId = QStringLiteral("kDeviceId");
inline const QString kLoginName = QStringLiteral("kLoginName");

std::optional<UserInfo> getUserInfo();
QString getUserToken();
QString getUserId();
QString getUserName();
QString getUserMobile();

// Per-user keys end in "_" + the stored user's phone number ("_" alone without a user).
QString selectCompanyKey();
QString companyListKey();
bool setSelectCompanyId(const QString& id);
QString getSelectCompanyId();
bool setCompanyList(const QList<Json>& list);
QList<Json> getCompanyList();

bool setUserAgree();
bool getUserAgree();
bool setNewsStatus(bool on);
bool getNewsStatus();
bool setLoginName(const QString& mobile);
}  // namespace SpHelper
