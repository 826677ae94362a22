/*
 * Supplies network managers that decide per request, by comparing its address with the configured
 * base address, how it is treated. A request to the platform gets the session's token and bypasses
 * the disk cache; one to another address passes through unchanged and may use the cache. The
 * factory builds a manager and its cache together, after deleting the legacy cache directory.
 */
#include "net/api/platform_network_factory.h"

#include <QDir>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

#include "config/build_config.h"
#include "manager/session.h"

namespace {
// -1 is also what QUrl::port returns for an unset port, so with other schemes two addresses
// without a port still compare equal.
int defaultPort(const QString& scheme) {
    if (scheme == QLatin1String("https")) return 443;
    if (scheme == QLatin1String("http")) return 80;
    return -1;
}
}  // namespace

PlatformNetworkAccessManager::PlatformNetworkAccessManager(QObject* parent)
    : QNetworkAccessManager(parent) {}

bool PlatformNetworkAccessManager::isPlatformUrl(const QUrl& url, const QUrl& base) {
    // An address without a host, such as a local file's, is refused before the comparison, so two
    // empty hosts can never count as a match.
    if (!url.isValid() || !base.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == base.scheme().toLower() &&
           url.host().compare(base.host(), Qt::CaseInsensitive) == 0 &&
           url.port(defaultPort(scheme)) == base.port(defaultPort(scheme));
}

QNetworkReply* PlatformNetworkAccessManager::createRequest(Operation op,
                                                           const QNetworkRequest& request,
                                                           QIODevice* outgoingData) {
    // The caller's request is const, so the header and attributes are set on a copy, and that copy
    // is what must be passed on below.
    QNetworkRequest out(request);
    // The base address and the token are read anew for each request, so a long-lived manager
    // follows a sign-in or sign-out without being rebuilt.
    const bool own = isPlatformUrl(request.url(), QUrl(BuildConfig::instance().baseUrl()));
    if (own) {
        const QString token = Session::instance().token();
        if (!token.isEmpty()) out.setRawHeader("Authorization", token.toUtf8());
        // A redirect copies every header of the request: keep the token from following
        // one to another host.
        out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
        // The platform's files are private (identity cards, licences) and the cache is keyed
        // by address only and outlives the session: they never touch the disk.
        out.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        // Turning saving off does not stop reading: without this an entry already in the cache
        // could still answer.
        out.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    }
    return QNetworkAccessManager::createRequest(op, out, outgoingData);
}

QString PlatformNetworkAccessManagerFactory::cacheDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/public-images");
}

QString PlatformNetworkAccessManagerFactory::legacyCacheDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/images");
}

QNetworkAccessManager* PlatformNetworkAccessManagerFactory::create(QObject* parent) {
    // Earlier versions cached the platform's private pictures there too.
    QDir(legacyCacheDirectory()).removeRecursively();
    auto* manager = new PlatformNetworkAccessManager(parent);
    // The manager is the cache's parent, so the two are destroyed together and the caller has one
    // object to look after.
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(cacheDirectory());
    manager->setCache(cache);
    return manager;
}
