#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace Utils {
// Opens a web address in the system browser. Only well-formed http and https addresses
// are handed to the platform (a "file:" or "javascript:" link from the server must never
// reach it); anything else, or a refusal by the platform, shows "打开链接失败！".
bool launchWebURL(const QString& address);

// The platform call; tests replace it so no browser starts. An empty function restores it.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);
}  // namespace Utils
