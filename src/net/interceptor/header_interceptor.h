#pragma once

#include "net/interceptor/interceptor.h"

// Adds "Authorization", "version" and "platform" to every request.
class HeaderInterceptor : public Interceptor {
public:
    void onRequest(QNetworkRequest& request) override;
    static QByteArray versionHeader(const QString& version);
};
