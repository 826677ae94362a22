#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "net/api/app_error.h"
#include "net/api/json.h"

// The client's one asynchronous idiom: a service returns a Future; the caller attaches
// callbacks together with a context object (normally the page model itself). A callback
// whose context has been destroyed is never called, so a late reply cannot touch a page
// model that is gone. Everything runs on the interface thread.
template <typename T>
class Promise;

namespace detail {
template <typename T>
struct FutureState {
    struct Waiter {
        bool bound = false;  // false: internal chaining, always runs
        QPointer<QObject> context;
        std::function<void(const T&)> onValue;
        std::function<void(const AppError&)> onError;
    };
    struct ProgressWaiter {
        QPointer<QObject> context;
        std::function<void(qint64, qint64)> onProgress;
    };
    std::optional<T> value;
    std::optional<AppError> error;
    std::vector<Waiter> waiters;
    std::vector<ProgressWaiter> progressWaiters;
    std::vector<std::function<void(qint64, qint64)>> progressForwarders;

    bool finished() const { return value.has_value() || error.has_value(); }

    void deliver(const Waiter& w) const {
        if (w.bound && !w.context) return;
        if (value) {
            if (w.onValue) w.onValue(*value);
        } else if (w.onError) {
            w.onError(*error);
        }
    }
};
}  // namespace detail

template <typename T>
class Future {
public:
    using ValueType = T;

    Future() : m_state(std::make_shared<detail::FutureState<T>>()) {}

    static Future ready(T value) {
        Future f;
        f.m_state->value = std::move(value);
        return f;
    }
    static Future failed(AppError error) {
        Future f;
        f.m_state->error = std::move(error);
        return f;
    }

    bool isFinished() const { return m_state->finished(); }

    // Calls onValue or onError once, only while context is alive. When the result is
    // already there, the call is queued rather than made inside then().
    void then(QObject* context, std::function<void(const T&)> onValue,
              std::function<void(const AppError&)> onError = {}) const {
        typename detail::FutureState<T>::Waiter w{true, context, std::move(onValue),
                                                  std::move(onError)};
        if (!m_state->finished()) {
            m_state->waiters.push_back(std::move(w));
            return;
        }
        auto state = m_state;
        QMetaObject::invokeMethod(
            context, [state, w = std::move(w)] { state->deliver(w); }, Qt::QueuedConnection);
    }

    void onProgress(QObject* context, std::function<void(qint64, qint64)> onProgress) const {
        m_state->progressWaiters.push_back({context, std::move(onProgress)});
    }

    // A future of fn(value); fn may throw (a record that does not read), which becomes a
    // failure of kind notHttp carrying the error's text.
    template <typename F>
    auto map(F fn) const -> Future<std::invoke_result_t<F, const T&>> {
        using U = std::invoke_result_t<F, const T&>;
        Future<U> out;
        auto outState = out.m_state;
        m_state->progressForwarders.push_back(
            [outState](qint64 a, qint64 b) { Future<U>::emitProgress(outState, a, b); });
        typename detail::FutureState<T>::Waiter w;
        w.onValue = [outState, fn = std::move(fn)](const T& value) {
            try {
                Future<U>::finish(outState, fn(value), std::nullopt);
            } catch (const std::exception& e) {
                Future<U>::finish(outState, std::nullopt,
                                  AppError::notHttp(QString::fromUtf8(e.what())));
            }
        };
        w.onError = [outState](const AppError& e) { Future<U>::finish(outState, std::nullopt, e); };
        if (m_state->finished())
            m_state->deliver(w);
        else
            m_state->waiters.push_back(std::move(w));
        return out;
    }

private:
    template <typename>
    friend class Future;
    friend class Promise<T>;

    static void finish(const std::shared_ptr<detail::FutureState<T>>& state, std::optional<T> value,
                       std::optional<AppError> error) {
        if (state->finished()) return;
        if (value)
            state->value = std::move(value);
        else
            state->error = std::move(error);
        auto waiters = std::move(state->waiters);
        state->waiters.clear();
        state->progressWaiters.clear();
        state->progressForwarders.clear();
        for (const auto& w : waiters) state->deliver(w);
    }

    static void emitProgress(const std::shared_ptr<detail::FutureState<T>>& state, qint64 done,
                             qint64 total) {
        for (const auto& p : state->progressWaiters)
            if (p.context) p.onProgress(done, total);
        for (const auto& f : state->progressForwarders) f(done, total);
    }

    std::shared_ptr<detail::FutureState<T>> m_state;
};

template <typename T>
class Promise {
public:
    Future<T> future() const { return m_future; }
    void resolve(T value) const { Future<T>::finish(m_future.m_state, std::move(value), std::nullopt); }
    void reject(AppError error) const { Future<T>::finish(m_future.m_state, std::nullopt, std::move(error)); }
    void progress(qint64 done, qint64 total) const { Future<T>::emitProgress(m_future.m_state, done, total); }

private:
    Future<T> m_future;
};

// An operation whose result carries nothing the caller reads.
struct Done {};
