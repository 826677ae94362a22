#pragma once

#include <QByteArray>
#include <QUrlQuery>
#include <optional>

#include "core/json.h"

// What the response interceptors see and may rewrite. onResponse runs on the worker thread
// that decoded the body.
struct HttpResponse {
    int statusCode = 0;
    QByteArray body;
    // The body decoded as JSON, when it is JSON. The envelope step moves its parts out.
    std::optional<Json> json;
    // What the caller receives: the envelope's "data", the whole JSON body when it is no
    // envelope, or the text of a body that is not JSON.
    Json data;
    bool enveloped = false;
    // The caller asked for the body itself (a file's bytes): a body that is no envelope goes
    // to it as it is. Every other call fails on such a body.
    bool rawBody = false;
};

// Per-call settings that differ from the client's.
struct CallOptions {
    int sendTimeoutMs = -1;     // -1: the client's own
    int receiveTimeoutMs = -1;  // -1: the client's own
};
