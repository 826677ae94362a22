/*
 * Sends this build's system, bundle id and build number to the version service, keeps a successful
 * answer and reports the end of the check through checkFinished.
 */
#include "view_model/version_check_model.h"

#include "manager/platform_utils.h"
#include "net/service/app_version_service.h"
#include "util/log.h"

VersionCheckModel::VersionCheckModel(AppVersionService* service, QObject* parent)
    : BaseModel(parent), m_service(service) {}

AppVersionService& VersionCheckModel::service() const {
    return m_service ? *m_service : AppVersionService::instance();
}

void VersionCheckModel::checkUpdate() {
    service()
        .checkAppVersion(AppVersionService::currentOptSystem(), PlatformUtils::getAppBundleId(),
                         PlatformUtils::getAppBuildVersion())
        .then(
            this,
            [this](const AppRemoteVersionInfo& info) {
                // Stored before the signals, so a listener that reads isHaveNewVersion or info
                // already sees the new answer.
                m_info = info;
                notifyListeners();
                emit checkFinished(true);
            },
            [this](const AppError& error) {
                qCDebug(lcModel).noquote() << "version check failed:" << error.toString();
                emit checkFinished(false);
            });
}
