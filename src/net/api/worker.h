#pragma once

#include <QCoreApplication>
#include <QThreadPool>
#include <type_traits>

#include "net/api/async.h"

// fn() on the thread pool, its result delivered on the interface thread as a Future: for
// work too slow for the interface (decoding a large picture). fn must not touch objects of the
// interface thread.
template <typename F>
auto runOnWorker(F fn) -> Future<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    Promise<R> promise;
    QThreadPool::globalInstance()->start([promise, fn = std::move(fn)] {
        R result = fn();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [promise, result = std::move(result)] { promise.resolve(result); },
            Qt::QueuedConnection);
    });
    return promise.future();
}
