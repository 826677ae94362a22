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
}

const std::optional<UserInfo>& UserModel::user() const {
    return Session::instance().user();
}

UserModel& UserModel::instance() {
    static UserModel* model = new UserModel(nullptr);
    return *model;
}

UserModel* UserModel::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

UserService& UserModel::service() const {
    return m_service ? *m_service : UserService::instance();
}

void UserModel::saveUser(const UserInfo& info) {
    if (!SpHelper::setNewsStatus(info.pushFlag))
        qCDebug(lcStorage) << "saving the news flag failed";
    Session::instance().setUser(info);
}

void UserModel::clearUser() {
    Session::instance().clearUser();
}

Future<bool> UserModel::autoLogin() {
    if (!isLogin()) return Future<bool>::ready(false);
    Promise<bool> promise;
    const QString mobile = user()->mobile.value_or(QString());
    service()
        .autoLogin(PlatformUtils::getDeviceId(), mobile)
        .then(
            this,
            [this, promise](const UserInfo& info) {
                saveUser(info);
                promise.resolve(true);
            },
            [promise](const AppError& error) {
                qCDebug(lcModel).noquote() << "automatic login failed:" << error.toString();
                promise.resolve(false);
            });
    return promise.future();
}

Future<bool> UserModel::refreshUser() {
    if (!isLogin()) return Future<bool>::ready(false);
    // The certification status first, then the user record it is merged into.
    auto sequence = service().getCertification().andThen([this](const Json& certification) {
        const std::optional<QString> status = JsonText::optString(
            certification.is_object() ? certification : Json::object(), "status");
        return service().getUserInfo().map(
            [status](const UserInfo& fetched) { return std::make_pair(status, fetched); });
    });
    Promise<bool> promise;
    sequence.then(
        this,
        [this, promise](const std::pair<std::optional<QString>, UserInfo>& result) {
            if (!isLogin()) {
                promise.resolve(false);
                return;
            }
            const auto& [status, fetched] = result;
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
            promise.resolve(true);
        },
        [promise](const AppError& error) {
            qCDebug(lcModel).noquote() << "refreshing the user failed:" << error.toString();
            promise.resolve(false);
        });
    return promise.future();
}
