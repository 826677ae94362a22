/*
 * Carries out the account pages' requests and turns the replies into held values, signals and
 * toasts. Changes the user asks for go through runAction behind a progress dialog and are refused
 * with false while another action runs. Background reads go through a RequestSlot, and their
 * replies are announced with notifyListeners(). The models register the services they are given
 * with provide() in the constructor and fetch them with service() when a request is made. A
 * changed phone number and a cancelled account both end by committing kLogout on the event bus.
 */
#include "ui/pages/mine/account_models.h"

#include "manager/platform_utils.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "net/service/app_version_service.h"
#include "net/service/user_service.h"
#include "ui/dialog/dialogs.h"
#include "util/event_bus.h"
#include "util/file_util.h"
#include "util/log.h"
#include "util/my_toast.h"
#include "util/regex_util.h"
#include "view_model/user_model.h"

SystemSettingsModel::SystemSettingsModel(UserService* users, AppVersionService* versions,
                                         QObject* parent)
    : BaseModel(parent), m_cacheDir(FileUtil::appTempDir()) {
    provide(users);
    provide(versions);
}

// The local values are announced before the version check starts, so the page can show them
// without waiting for the network.
void SystemSettingsModel::initData() {
    m_newsNotify = SpHelper::getNewsStatus();
    const QString version = PlatformUtils::getAppVersion();
    // An empty answer from the platform keeps the default version text.
    if (!version.isEmpty()) m_version = version;
    loadCacheSize();
    notifyListeners();
    checkUpdate();
}

void SystemSettingsModel::loadCacheSize() {
    const QString size = FileUtil::loadCacheFormatSize(m_cacheDir);
    // An empty size leaves the previous text standing; clearCacheFile() relies on this.
    if (!size.isEmpty()) m_cacheSize = size;
}

void SystemSettingsModel::checkUpdate() {
    m_check.start<AppRemoteVersionInfo>(
        service<AppVersionService>().checkAppVersion(AppVersionService::currentOptSystem(),
                                                     PlatformUtils::getAppBundleId(),
                                                     PlatformUtils::getAppBuildVersion()),
        [this](const AppRemoteVersionInfo& info) {
            m_info = info;
            notifyListeners();
        },
        [](const AppError& error) {
            // A failed check leaves m_info as it was, so hasNewVersion() does not change.
            qCDebug(lcModel) << "version check failed, kind" << int(error.kind);
        });
}

bool SystemSettingsModel::setNewsNotify(bool on) {
    if (actionRunning()) return false;
    return runAction<Done>(
        showProgressDialog(
            service<UserService>().pushFlag(on ? QStringLiteral("0") : QStringLiteral("1"))),
        [this, on](const Done&) {
            // The flag is held and stored only once the server has accepted it, so a failure has
            // nothing to undo.
            m_newsNotify = on;
            SpHelper::setNewsStatus(on);
            notifyListeners();
            if (session().isLogin()) service<UserModel>().refreshUser();
            emit newsNotifyChanged(true);
        },
        [this](const AppError& error) {
            showErrorToast(&error);
            // The switch moved under the finger: it goes back to what is held.
            notifyListeners();
            emit newsNotifyChanged(false);
        });
}

void SystemSettingsModel::clearCacheFile() {
    if (!FileUtil::clearCache(m_cacheDir)) qCDebug(lcModel) << "clearing the cache failed";
    // Reset before measuring, because loadCacheSize() keeps the old text when it gets an empty
    // size. If files are left after a failed clearing, the new measurement replaces "0K".
    m_cacheSize = QStringLiteral("0K");
    loadCacheSize();
    notifyListeners();
    emit cacheCleared();
}

// ---------------------------------------------------------------------------------------------

LoginDeviceModel::LoginDeviceModel(UserService* users, QObject* parent)
    : BaseModel(parent), m_thisDevice(PlatformUtils::getDeviceId()) {
    provide(users);
}

// Works on its own copy of the list and marks the first match only. The match is swapped, not
// shifted: [A, B, C] with C as this device becomes [C, B, A]. With an empty id or no match, the
// order stays and nothing is marked here.
QList<RecentLoginDevice> LoginDeviceModel::ordered(QList<RecentLoginDevice> list,
                                                   const QString& thisDevice) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (thisDevice.isEmpty() || list.at(i).deviceId != thisDevice) continue;
        list[i].isThisDevice = true;
        if (i > 0) list.swapItemsAt(0, i);
        break;
    }
    return list;
}

// Builds the rows afresh from m_devices on each read. This device shows "当前在线" where the others
// show their login time.
QVariantList LoginDeviceModel::rows() const {
    QVariantList out;
    for (const RecentLoginDevice& d : m_devices) {
        out << QVariantMap{
            {QStringLiteral("brandLine"),
             d.brand + (d.isThisDevice ? QStringLiteral(" （本机）") : QString())},
            {QStringLiteral("detailLine"),
             (d.isThisDevice ? QStringLiteral("当前在线") : d.loginTime) + QStringLiteral(" | ") +
                 d.model},
            {QStringLiteral("deviceId"), d.deviceId},
            // Any login but this device's own can be removed, the first row too when this
            // device is not in the list.
            {QStringLiteral("removable"), !d.isThisDevice},
        };
    }
    return out;
}

void LoginDeviceModel::initData() {
    load(true);
}

// With busy set, the page shows the loading state and, on failure, the error. The reload after a
// removal passes false, so a failure there leaves the old list on screen.
void LoginDeviceModel::load(bool busy) {
    if (busy) setBusy();
    m_load.start<QList<RecentLoginDevice>>(
        service<UserService>().loginDeviceList(),
        [this](const QList<RecentLoginDevice>& list) {
            m_devices = ordered(list, m_thisDevice);
            notifyListeners();
            setIdle();
        },
        [this, busy](const AppError& error) {
            if (busy) setError(error);
        });
}

bool LoginDeviceModel::removeDevice(const QString& deviceId) {
    // The page can call this with any id, so this device's own login is refused here too and not
    // only through the removable flag.
    if (actionRunning() || deviceId.isEmpty() || deviceId == m_thisDevice) return false;
    // The list is asked for again instead of dropping the row locally, so it shows what the server
    // now holds.
    return runAction<Done>(showProgressDialog(service<UserService>().removeLoginDevice(deviceId)),
                           [this](const Done&) { load(false); });
}

// ---------------------------------------------------------------------------------------------

UpdatePhoneModel::UpdatePhoneModel(UserService* users, QObject* parent) : BaseModel(parent) {
    provide(users);
}

// The empty check comes first, so a blank field is never reported as a mismatch. With own number
// 123, the entry 124 gives the mismatch message when mustBeOwn is true and no problem when it is
// false.
std::optional<QString> UpdatePhoneModel::numberProblem(const QString& phone,
                                                       const QString& ownMobile, bool mustBeOwn) {
    if (phone.isEmpty()) return QStringLiteral("请输入手机号");
    if (mustBeOwn && phone != ownMobile) return QStringLiteral("手机号与原手机号不一致");
    return std::nullopt;
}

bool UpdatePhoneModel::sendSmsCode(const QString& phone) {
    if (actionRunning()) return false;
    // A new code replaces the old one, even when it cannot be sent.
    m_msgId.reset();
    // Announced before the request goes out, so hasCode() already reads false while the new code
    // is on its way.
    notifyListeners();
    return runAction<QString>(
        showProgressDialog(service<UserService>().sendVerificationCode(phone)),
        [this](const QString& id) {
            m_msgId = id;
            notifyListeners();
            emit codeSent();
        });
}

// A false result means the check was refused, not that the code is wrong; a code that passes is
// reported by codeChecked().
bool UpdatePhoneModel::invalidSmsCode(const QString& code) {
    if (actionRunning()) return false;
    // The server checks a code together with the identifier from sendSmsCode(). Without this test
    // the dereference below would read an empty optional.
    if (!m_msgId) {
        toast().showError(QStringLiteral("验证码错误"));
        return false;
    }
    return runAction<Done>(showProgressDialog(service<UserService>().checkSmsCode(code, *m_msgId)),
                           [this](const Done&) { emit codeChecked(); });
}

bool UpdatePhoneModel::updatePhone(const QString& phone, const QString& code) {
    if (actionRunning()) return false;
    if (!m_msgId) {
        toast().showError(QStringLiteral("验证码错误"));
        return false;
    }
    return runAction<Done>(
        showProgressDialog(service<UserService>().updatePhoneCode(phone, code, *m_msgId)),
        [this](const Done&) {
            toast().showSuccess(QStringLiteral("修改成功，请重新登录"));
            // Emitted before the logout is committed, so directly connected listeners run before
            // the session is told to end.
            emit phoneUpdated();
            service<EventBus>().commit(EventBus::kLogout);
        });
}

// ---------------------------------------------------------------------------------------------

AccountCancellationModel::AccountCancellationModel(UserService* users, QObject* parent)
    : BaseModel(parent) {
    provide(users);
}

bool AccountCancellationModel::cancelAccount() {
    if (actionRunning()) return false;
    return runAction<Done>(showProgressDialog(service<UserService>().cancelAccount()),
                           [this](const Done&) {
                               // Same order as in updatePhone(): the page's own signal first, then
                               // the logout.
                               emit cancelled();
                               service<EventBus>().commit(EventBus::kLogout);
                           });
}

// ---------------------------------------------------------------------------------------------

CertificationPromptModel::CertificationPromptModel(UserService* users, QObject* parent)
    : BaseModel(parent) {
    provide(users);
}

bool CertificationPromptModel::shows() const {
    return session().selectedCompany().has_value() && !m_succeeded;
}

void CertificationPromptModel::load() {
    // Without a selected organisation shows() is false whatever the answer would be, so no request
    // is made.
    if (!session().selectedCompany()) return;
    m_load.start<CertificationInfo>(
        service<UserService>().getCertification(),
        [this](const CertificationInfo& record) {
            // Any status other than succeed, a pending one included, makes shows() true while an
            // organisation is selected.
            m_succeeded = record.statusValue() == CertificationStatus::succeed;
            notifyListeners();
        },
        [](const AppError& error) {
            qCDebug(lcModel) << "certification question failed, kind" << int(error.kind);
        });
}
