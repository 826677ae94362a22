#pragma once

#include <QByteArray>
#include <QUrlQuery>
#include <optional>

#include "net/api/json.h"

// What the response interceptors see and may rewrite.
struct HttpResponse {
    int statusCode = 0;
    QByteArray body;
    // The body decoded as JSON, when it is JSON.
    std::optional<Json> json;
    // What the caller receives; interceptors replace it (the envelope's "data").
    Json data;
};

// Per-call settings that differ from the client's.
struct CallOptions {
    int sendTimeoutMs = -1;     // -1: the client's own
    int receiveTimeoutMs = -1;  // -1: the client's own
};
