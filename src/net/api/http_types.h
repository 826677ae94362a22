#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <optional>

#include "core/json.h"

// A request path. Values (ids from the server or the user) are never pasted into the text by a
// service: the pattern names them as %1..%9 and the request builder puts each in as one
// percent-encoded segment, so a value cannot add segments, a query or a fragment.
class ApiPath {
public:
    // A fixed path, taken as it is.
    ApiPath(QString fixed) : m_pattern(std::move(fixed)) {}  // NOLINT(google-explicit-constructor)
    ApiPath(QString pattern, QStringList values)
        : m_pattern(std::move(pattern)), m_values(std::move(values)) {}

    // The path to send: the pattern with each %n replaced by the n-th value, encoded.
    QString encoded() const;

private:
    QString m_pattern;
    QStringList m_values;
};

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
