#include "view_model/user_model.h"

#include <QQmlEngine>

#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/service/user_service.h"
#include "util/log.h"
#include "util/platform_utils.h"

UserModel::UserModel(UserService* service, QObject* parent)
    : BaseModel(parent), m_user(SpHelper::getUserInfo()), m_service(service) {}

UserModel& UserModel::instance() {
    static UserModel* model = new UserModel(nullptr);
    return *model;
}

UserModel* UserModel::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

UserService& UserModel::service() const { return m_service ? *m_service : UserService::instance(); }

void UserModel::saveUser(const UserInfo& info) {
    m_user = info;
    if (!StorageManager::putObject(SpHelper::kUser, info.toJson()))
        qCDebug(lcStorage) << "saving the user failed";
    if (!SpHelper::setNewsStatus(info.pushFlag)) qCDebug(lcStorage) << "saving the news flag failed";
    notifyListeners();
}

void UserModel::clearUser() {
    m_user.reset();
    if (!StorageManager::remove(SpHelper::kUser)) qCDebug(lcStorage) << "removing the user failed";
    notifyListeners();
}

Future<bool> UserModel::autoLogin() {
    if (!m_user) return Future<bool>::ready(false);
    Promise<bool> promise;
    const QString mobile = m_user->mobile.value_or(QString());
    service().autoLogin(PlatformUtils::getDeviceId(), mobile).then(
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
    if (!m_user) return Future<bool>::ready(false);
    Promise<bool> promise;
    auto fail = [promise](const AppError& error) {
        qCDebug(lcModel).noquote() << "refreshing the user failed:" << error.toString();
        promise.resolve(false);
    };
    service().getCertification().then(
        this,
        [this, promise, fail](const Json& certification) {
            std::optional<QString> status;
            try {
                status = JsonText::optString(certification.is_object() ? certification : Json::object(),
                                             "status");
            } catch (const JsonReadError& e) {
                fail(AppError::notHttp(QString::fromUtf8(e.what())));
                return;
            }
            service().getUserInfo().then(
                this,
                [this, promise, status](const UserInfo& fetched) {
                    if (!m_user) {
                        promise.resolve(false);
                        return;
                    }
                    UserInfo u = *m_user;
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
                fail);
        },
        fail);
    return promise.future();
}
