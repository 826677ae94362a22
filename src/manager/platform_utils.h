#pragma once

#include <QString>
#include <optional>

// Application and device facts sent in headers, login calls and the socket identity.
// The platform answers synchronously on desktop, so these are plain calls.
namespace PlatformUtils {
QString getAppVersion();
QString getAppBuildVersion();
QString getAppBundleId();
QString getDeviceId();
std::optional<QString> getUniqueId();
QString getDeviceName();
QString getDeviceMode();

// Exposed for tests: the identifier rule applied to a given platform value.
QString deviceIdFrom(const std::optional<QString>& uniqueId);
// Reads a key of an os-release file ("PRETTY_NAME", "NAME").
QString osReleaseValue(const QString& key, const QString& path = QStringLiteral("/etc/os-release"));
}  // namespace PlatformUtils
