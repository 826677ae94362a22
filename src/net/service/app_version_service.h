#pragma once

#include "model/entity/app_remote_version_info.h"
#include "net/api/async.h"

class BaseHttp;

// The version service: is there a newer build for this platform?
class AppVersionService {
public:
    static AppVersionService& instance();
    explicit AppVersionService(BaseHttp* client = nullptr);

    Future<AppRemoteVersionInfo> checkAppVersion(const QString& optSystem,
                                                 const QString& projectCode,
                                                 const QString& versionCode);

    // The platform code the service knows: macOS "4", iOS "2", Android "1", any other "3",
    // tested in that order.
    static QString optSystemFor(bool macOS, bool iOS, bool android);
    static QString currentOptSystem();

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
