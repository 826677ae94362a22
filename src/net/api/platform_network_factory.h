#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>

// The network access of every QML engine: the stored token on requests to the platform's
// own host only, so an address from the server that points elsewhere never receives it, and
// a disk cache for pictures from anywhere else (the platform's own files stay off the disk).
class PlatformNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit PlatformNetworkAccessManager(QObject* parent = nullptr);

    // Same scheme, host and port (default ports filled in) as the platform's base address.
    static bool isPlatformUrl(const QUrl& url, const QUrl& base);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;
};

class PlatformNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    // Called on whichever thread loads (the picture loader has its own).
    QNetworkAccessManager* create(QObject* parent) override;
    static QString cacheDirectory();
    // The cache of earlier versions, which held private pictures; each create() removes it.
    static QString legacyCacheDirectory();
};
