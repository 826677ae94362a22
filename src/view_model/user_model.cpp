/*
 * Gives pages access to the session's user and runs the two requests that renew it. Reads go
 * straight to Session and writes go through saveUser, so no copy is kept here that could differ
 * from the session's. Listeners are told through Session::userChanged, not by saveUser itself.
 * Both requests need a signed-in user, store a record only after a good reply and turn an AppError
 * into false.
 */
#include "view_model/user_model.h"

#include <QQmlEngine>

#include "manager/platform_utils.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/service/user_service.h"
#include "util/log.h"

UserModel::UserModel(UserService* service, QObject* parent)
    : BaseModel(parent), m_service(service) {
    connect(&Session::instance(), &Session::userChanged, this, &BaseModel::notifyListeners);
    connect(&Session::instance(), &Session::ended, this, &UserModel::sessionEnded);
}

const std::optional<UserInfo>& UserModel::user() const {
    return Session::instance().user();
}

UserModel& UserModel::instance() {
    // Built on first use and held by a pointer that is not deleted, so no destructor runs at
    // program exit. The null service makes service() fall back to the shared UserService.
    static UserModel* model = new UserModel(nullptr);
    return *model;
}

UserModel* UserModel::create(QQmlEngine*, QJSEngine*) {
    // A QML engine takes ownership of a singleton it gets from create() unless told otherwise, and
    // would delete the instance that C++ callers still use.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

UserService& UserModel::service() const {
    return m_service ? *m_service : UserService::instance();
}

void UserModel::saveUser(const UserInfo& info) {
    // A flag that cannot be stored is only logged; the session still gets the new user.
    if (!SpHelper::setNewsStatus(info.pushFlag))
        qCDebug(lcStorage) << "saving the news flag failed";
    Session::instance().setUser(info);
}

void UserModel::clearUser() {
    Session::instance().clearUser();
}

Future<bool> UserModel::autoLogin() {
    if (!isLogin()) return Future<bool>::ready(false);
    // The isLogin() check above makes user() safe to dereference; a user without a mobile sends a
    // null string.
    const QString mobile = user()->mobile.value_or(QString());
    // Whoever waits owns the request: a caller that goes cancels it (no singleton keeps it).
    return service()
        .autoLogin(PlatformUtils::getDeviceId(), mobile)
        .map([this](const UserInfo& info) {
            saveUser(info);
            return true;
        })
        .recover([](const AppError& error) {
            qCDebug(lcModel).noquote() << "automatic login failed:" << error.toString();
            return false;
        });
}

Future<bool> UserModel::refreshUser() {
    if (!isLogin()) return Future<bool>::ready(false);
    // The certification status first, then the user record it is merged into.
    auto sequence =
        service().getCertification().andThen([this](const CertificationInfo& certification) {
            const std::optional<QString> status = certification.status;
            return service().getUserInfo().map(
                [status](const UserInfo& fetched) { return std::make_pair(status, fetched); });
        });
    // The reply belongs to the session that asked: after a sign-out, or another account's
    // sign-in, it is dropped rather than merged into whoever is signed in by then.
    const QString askedFor = Session::instance().token();
    return sequence
        .map([this, askedFor](const std::pair<std::optional<QString>, UserInfo>& result) {
            if (!isLogin() || Session::instance().token() != askedFor) return false;
            const auto& [status, fetched] = result;
            // Starts from the stored record, so fields not assigned below keep their values. A
            // missing certification status becomes "0".
            UserInfo u = *user();
            u.certificationStatus = status.value_or(QStringLiteral("0"));
            u.employeeName = fetched.employeeName;
            u.mobile = fetched.mobile;
            u.headImgUrl = fetched.headImgUrl;
            u.description = fetched.description;
            u.orderReceivingStatus = fetched.orderReceivingStatus;
            u.id = fetched.id;
            u.isRealNameAuthentication = fetched.isRealNameAuthentication;
            u.pushFlag = fetched.pushFlag;
            u.practiceYear = fetched.practiceYear;
            u.serviceAreasName = fetched.serviceAreasName;
            u.serviceAreas = fetched.serviceAreas;
            u.certStatus = fetched.certStatus;
            saveUser(u);
            return true;
        })
        .recover([](const AppError& error) {
            qCDebug(lcModel).noquote() << "refreshing the user failed:" << error.toString();
            return false;
        });
}
