/*
 * Hands web addresses to a replaceable opener held in one function-local static, or to the desktop
 * when that is empty. A rejected address and a failed opening end alike, in a toast and false.
 */
#include "util/utils.h"

#include <QDesktopServices>

#include "util/my_toast.h"

namespace Utils {

namespace {
UrlOpener& opener() {
    static UrlOpener current;
    return current;
}

bool isWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}
}  // namespace

void setUrlOpener(UrlOpener fn) {
    opener() = std::move(fn);
}

bool launchWebURL(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    bool opened = false;
    if (isWebAddress(url)) opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!opened) MyToast::instance().show(QStringLiteral("打开链接失败！"));
    return opened;
}

}  // namespace Utils
