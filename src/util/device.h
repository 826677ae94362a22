#pragma once

#include <QString>

// Which operating system this build runs on.
namespace Device {
constexpr bool isAndroid() {
#ifdef Q_OS_ANDROID
    return true;
#else
    return false;
#endif
}
constexpr bool isIOS() {
#ifdef Q_OS_IOS
    return true;
#else
    return false;
#endif
}
constexpr bool isWindows() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}
constexpr bool isMacOS() {
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}
constexpr bool isLinux() {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    return true;
#else
    return false;
#endif
}
constexpr bool isMobile() {
    return isAndroid() || isIOS();
}
constexpr bool isDesktop() {
    return isWindows() || isLinux() || isMacOS();
}

// The operating-system name as the platform reports it: "windows", "linux", ...
QString operatingSystem();
}  // namespace Device
