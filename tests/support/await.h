#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QSignalSpy>
#include <QTimer>
#include <optional>

#include "net/api/async.h"
#include "net/api/base_http.h"
#include "test_timing.h"

// Waits (spinning the event loop) for a future; tests then assert on value or error.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::optional<AppError> error;
    bool finished() const { return value || error; }
};

template <typename T>
Outcome<T> await(const Future<T>& future, int timeoutMs = scaledMs(15000)) {
    Outcome<T> out;
    QObject context;
    QEventLoop loop;
    future.then(
        &context,
        [&](const T& v) {
            out.value = v;
            loop.quit();
        },
        [&](const AppError& e) {
            out.error = e;
            loop.quit();
        });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!out.finished()) loop.exec();
    return out;
}

// Waits until every request started on http is over for its caller: the barrier for "a
// reply that must be dropped had its chance", whatever order the replies come back in.
inline bool drain(BaseHttp& http, int timeoutMs = scaledMs(15000)) {
    if (http.requestsInFlight() == 0) return true;
    QSignalSpy drained(&http, &BaseHttp::drained);
    return drained.wait(timeoutMs);
}
