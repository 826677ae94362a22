#pragma once

#include <QNetworkRequest>
#include <optional>

#include "core/app_error.h"
#include "net/api/http_types.h"

// A step every request and its outcome pass through, in the client's order.
class Interceptor {
public:
    virtual ~Interceptor() = default;
    virtual void onRequest(QNetworkRequest& request) { Q_UNUSED(request); }
    // Returning an error fails the call instead of passing the response on.
    virtual std::optional<AppError> onResponse(HttpResponse& response) {
        Q_UNUSED(response);
        return std::nullopt;
    }
    // `response` is null when no response arrived.
    virtual void onError(const AppError& error, const HttpResponse* response) {
        Q_UNUSED(error);
        Q_UNUSED(response);
    }
};
