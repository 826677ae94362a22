#pragma once

#include <optional>

#include "net/interceptor/interceptor.h"

// Unwraps the {"code", "msg", "data"} envelope and turns a refusal into a failure, and a 2xx
// body that is no envelope too, unless the call asked for raw bytes; an HTTP 401 signs the
// user out through the "Logout" event.
class ApiInterceptor : public Interceptor {
public:
    struct Envelope {
        qint64 code = 0;
        std::optional<QString> message;
        Json data;
    };
    // nullopt with `reason` set when the body is not an envelope.
    static std::optional<Envelope> readEnvelope(const std::optional<Json>& json, QString* reason);

    std::optional<AppError> onResponse(HttpResponse& response) override;
    void onError(const AppError& error, const HttpResponse* response) override;
};
