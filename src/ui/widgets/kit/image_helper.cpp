/*
 * Sorts a picture's path into a kind and turns that kind into a URL that an Image can load.
 * sourceFor() switches on kindOf(), and both pass local paths through localPathOf(), so the file
 * that was checked is the file that is shown. Nothing is kept between calls.
 */
#include "image_helper.h"

#include <QFileInfo>
#include <QQmlEngine>

#include "config/build_config.h"
#include "net/api/http_types.h"

ImageHelper* ImageHelper::create(QQmlEngine*, QJSEngine*) {
    return new ImageHelper;
}

namespace {
// Pickers hand over file: URLs; everything else is a plain path.
QString localPathOf(const QString& path) {
    if (path.startsWith(QLatin1String("file:"))) return QUrl(path).toLocalFile();
    return path;
}
}  // namespace

ImageHelper::Kind ImageHelper::kindOf(const QString& path) {
    if (path.isEmpty()) return DefaultAvatar;
    if (path.startsWith(QLatin1String("assets"))) return Asset;
    // A name without a slash, such as "a1b2", is taken for a file identifier even if a local file
    // has that name; "pics/a.png" goes on to the disk check.
    if (!path.contains(QLatin1Char('/')) || path.startsWith(QLatin1String("http"))) return Network;
    const QFileInfo info(localPathOf(path));
    return info.exists() && info.isFile() ? LocalFile : Missing;
}

QUrl ImageHelper::sourceFor(const QString& path) {
    switch (kindOf(path)) {
        case DefaultAvatar:
            return defaultAvatar();
        case Asset:
            return QUrl(QStringLiteral("qrc:/") + path);
        case Network:
            return netImageUrl(path);
        case LocalFile:
            return QUrl::fromLocalFile(QFileInfo(localPathOf(path)).absoluteFilePath());
        case Missing:
            break;
    }
    return {};
}

QUrl ImageHelper::netImageUrl(const QString& address) {
    if (address.isEmpty()) return {};
    if (address.startsWith(QLatin1String("http"))) return QUrl(address);
    return QUrl(BuildConfig::instance().baseUrl() +
                ApiPath(QStringLiteral("/file-service/file/preview/%1"), {address}).encoded());
}
