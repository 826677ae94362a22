#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>

// The network access of every QML engine: a disk cache for pictures, and the stored token
// on requests to the platform's own host only, so an address from the server that points
// elsewhere never receives it.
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
};
