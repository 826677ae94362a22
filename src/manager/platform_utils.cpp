/*
 * Answers questions about the application and the machine: version strings, display names, and a
 * device identifier meant to stay the same between runs. getDeviceId ties the parts together: it
 * prefers the stored value, and otherwise takes getUniqueId's answer through deviceIdFrom and
 * stores the result. StorageManager must be open before that call; without a store nothing is
 * kept, and the next call derives the identifier afresh.
 */
#include "manager/platform_utils.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostInfo>
#include <QSysInfo>

#include "config/build_config.h"
#include "config/build_settings.h"
#include "manager/storage_manager.h"
#include "util/device.h"
#include "util/random_util.h"

namespace PlatformUtils {

namespace {
const QString kDeviceId = QStringLiteral("kDeviceId");

// Earlier versions made the Linux identifier from the machine ID; such a stored value is
// replaced once, which costs that device one SMS sign-in.
bool isMachineDerived(const QString& stored) {
    if (!Device::isLinux()) return false;
    const QByteArray machine = QSysInfo::machineUniqueId();
    // deviceIdFrom puts the platform name in front, so only the end of the stored text can match.
    // The empty check matters because endsWith("") is true for any text, which would replace the
    // identifier on every call.
    return !machine.isEmpty() && stored.endsWith(QString::fromLatin1(machine));
}
}  // namespace

QString getAppVersion() {
    return QStringLiteral(KESTRELMED_VERSION);
}

QString getAppBuildVersion() {
    if (Device::isWindows()) return BuildConfig::instance().versionCode();
    return QStringLiteral(KESTRELMED_BUILD_NUMBER);
}

QString getAppBundleId() {
    return QStringLiteral("cn.kestrelmed.desktop");
}

QString osReleaseValue(const QString& key, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    // The '=' belongs to the prefix so that a longer key does not match: "VERSION" must not pick
    // up a line such as VERSION_ID="12".
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.startsWith(prefix)) continue;
        QString value = line.mid(prefix.size());
        // Strips one matching pair of quotes: "Debian" in double or single quotes gives Debian.
        // The size check keeps a lone quote from serving as both opening and closing mark; escapes
        // inside the value stay as written.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

std::optional<QString> getUniqueId() {
    // Every local user can read the machine ID, and automatic login trusts the device
    // identifier: on Linux the identifier is random and only the owner-only store keeps it.
    if (Device::isLinux()) return std::nullopt;
    if (Device::isWindows()) return QHostInfo::localHostName();
    if (Device::isMacOS()) return QSysInfo::currentCpuArchitecture();
    const QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty()) return std::nullopt;
    return QString::fromLatin1(id);
}

QString deviceIdFrom(const std::optional<QString>& uniqueId) {
    QString value = uniqueId.value_or(QString());
    // A missing value arrives here as empty text and is replaced like any other short one. For
    // example "arm64" has 5 characters, under the 16 required, so a Mac of that architecture gets
    // the random value instead.
    if (value.size() < 16) value = RandomUtil::randomBit();
    return Device::operatingSystem() + QLatin1Char('-') + value;
}

QString getDeviceId() {
    const QString stored = StorageManager::getString(kDeviceId);
    if (!stored.isEmpty() && !isMachineDerived(stored)) return stored;
    const QString id = deviceIdFrom(getUniqueId());
    StorageManager::putString(kDeviceId, id);
    return id;
}

QString getDeviceName() {
    if (Device::isLinux()) {
        const QString pretty = osReleaseValue(QStringLiteral("PRETTY_NAME"));
        return pretty.isEmpty() ? QSysInfo::prettyProductName() : pretty;
    }
    if (Device::isWindows() || Device::isMacOS()) return QHostInfo::localHostName();
    // Reached only when the system is none of the three tested above, so getDeviceMode answers
    // with productType().
    return getDeviceMode();
}

QString getDeviceMode() {
    if (Device::isLinux()) {
        const QString name = osReleaseValue(QStringLiteral("NAME"));
        return name.isEmpty() ? QSysInfo::productType() : name;
    }
    if (Device::isWindows()) return QHostInfo::localHostName();
    return QSysInfo::productType();
}

}  // namespace PlatformUtils
