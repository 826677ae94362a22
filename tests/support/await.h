#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <optional>

#include "net/api/async.h"

// Waits (spinning the event loop) for a future; tests then assert on value or error.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::optional<AppError> error;
    bool finished() const { return value || error; }
};

template <typename T>
Outcome<T> await(const Future<T>& future, int timeoutMs = 15000) {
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
