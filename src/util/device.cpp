/*
 * Names the operating system from the compile-time platform checks and asks Qt for the kernel type
 * only when none matches.
 */
#include "util/device.h"

#include <QSysInfo>

namespace Device {

QString operatingSystem() {
    if (isWindows()) return QStringLiteral("windows");
    if (isAndroid()) return QStringLiteral("android");
    if (isIOS()) return QStringLiteral("ios");
    if (isMacOS()) return QStringLiteral("macos");
    if (isLinux()) return QStringLiteral("linux");
    return QSysInfo::kernelType();
}

}  // namespace Device
