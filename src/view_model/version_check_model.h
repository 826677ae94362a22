#pragma once

#include <optional>

#include "model/entity/app_remote_version_info.h"
#include "view_model/base/base_model.h"

class AppVersionService;

// Asks the version service for a newer build. Failures only reach the debug log and keep the
// previous answer, so an unreachable server shows nothing.
class VersionCheckModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isHaveNewVersion READ isHaveNewVersion NOTIFY changed)
    Q_PROPERTY(AppRemoteVersionInfo info READ infoOrEmpty NOTIFY changed)
public:
    explicit VersionCheckModel(QObject* parent = nullptr) : VersionCheckModel(nullptr, parent) {}
    explicit VersionCheckModel(AppVersionService* service, QObject* parent = nullptr);

    const std::optional<AppRemoteVersionInfo>& info() const { return m_info; }
    bool isHaveNewVersion() const { return m_info && m_info->offersUpdate(); }

    Q_INVOKABLE void checkUpdate();

signals:
    // After every check; ok is false when it failed and the previous answer stayed.
    void checkFinished(bool ok);

private:
    AppRemoteVersionInfo infoOrEmpty() const { return m_info.value_or(AppRemoteVersionInfo()); }
    AppVersionService& service() const;

    AppVersionService* m_service;
    std::optional<AppRemoteVersionInfo> m_info;
};
