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
// callbacks together with a context object (normally the page model itself).
//  - A callback whose context has been destroyed is never called, so a late reply cannot
//    touch a page model that is gone.
//  - When every context that waited for a future is gone, the work behind it is cancelled
//    (an HTTP transfer is aborted), so a closed page stops its transfers.
//  - map and andThen chain steps flat; cancelling the end of a chain cancels the step
//    that is running.
// Everything runs on the interface thread.
template <typename T>
class Future;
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
        QMetaObject::Connection watch;  // the context's destroyed signal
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
    // Stops the work behind the future; run once, when the last interested party leaves.
    std::function<void()> canceller;
    int interest = 0;

    bool finished() const { return value.has_value() || error.has_value(); }

    void deliver(const Waiter& w) const {
        if (w.bound && !w.context) return;
        if (value) {
            if (w.onValue) w.onValue(*value);
        } else if (w.onError) {
            w.onError(*error);
        }
    }

    void retain() { ++interest; }
    void release() {
        if (interest <= 0 || --interest > 0 || finished()) return;
        cancelNow();
    }
    void cancelNow() {
        if (finished() || !canceller) return;
        auto stop = std::move(canceller);
        canceller = nullptr;
        stop();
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
    // already there, the call is queued rather than made inside then(). While the future
    // runs, context counts as one party interested in its result.
    void then(QObject* context, std::function<void(const T&)> onValue,
              std::function<void(const AppError&)> onError = {}) const {
        typename detail::FutureState<T>::Waiter w{
            true, context, std::move(onValue), std::move(onError), {}};
        if (!m_state->finished()) {
            m_state->retain();
            std::weak_ptr<detail::FutureState<T>> weak = m_state;
            w.watch = QObject::connect(context, &QObject::destroyed, [weak] {
                if (auto state = weak.lock()) state->release();
            });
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

    // Stops the work now, whoever else waits: waiters hear a cancelled failure.
    void cancel() const {
        m_state->cancelNow();
        finish(m_state, std::nullopt, AppError::cancelled());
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
        chain(outState, [outState, fn = std::move(fn)](const T& value) {
            try {
                Future<U>::finish(outState, fn(value), std::nullopt);
            } catch (const std::exception& e) {
                Future<U>::finish(outState, std::nullopt,
                                  AppError::notHttp(QString::fromUtf8(e.what())));
            }
        });
        return out;
    }

    // The next step of a sequence: fn(value) returns the future of the step after.
    template <typename F>
    auto andThen(F fn) const -> Future<typename std::invoke_result_t<F, const T&>::ValueType> {
        using Next = std::invoke_result_t<F, const T&>;
        using U = typename Next::ValueType;
        Future<U> out;
        auto outState = out.m_state;
        chain(outState, [outState, fn = std::move(fn)](const T& value) {
            Next next;
            try {
                next = fn(value);
            } catch (const std::exception& e) {
                Future<U>::finish(outState, std::nullopt,
                                  AppError::notHttp(QString::fromUtf8(e.what())));
                return;
            }
            auto nextState = next.m_state;
            if (!nextState->finished()) {
                nextState->retain();
                outState->canceller = [weak = std::weak_ptr(nextState)] {
                    if (auto s = weak.lock()) s->release();
                };
            }
            typename detail::FutureState<U>::Waiter w;
            w.onValue = [outState](const U& v) { Future<U>::finish(outState, v, std::nullopt); };
            w.onError = [outState](const AppError& e) {
                Future<U>::finish(outState, std::nullopt, e);
            };
            if (nextState->finished())
                nextState->deliver(w);
            else
                nextState->waiters.push_back(std::move(w));
        });
        return out;
    }

private:
    template <typename>
    friend class Future;
    friend class Promise<T>;

    // Forwards failures to out and values to onValue; out's cancellation releases this one.
    template <typename U>
    void chain(const std::shared_ptr<detail::FutureState<U>>& outState,
               std::function<void(const T&)> onValue) const {
        typename detail::FutureState<T>::Waiter w;
        w.onValue = std::move(onValue);
        w.onError = [outState](const AppError& e) { Future<U>::finish(outState, std::nullopt, e); };
        if (m_state->finished()) {
            m_state->deliver(w);
            return;
        }
        m_state->retain();
        outState->canceller = [weak = std::weak_ptr(m_state)] {
            if (auto s = weak.lock()) s->release();
        };
        m_state->waiters.push_back(std::move(w));
    }

    static void finish(const std::shared_ptr<detail::FutureState<T>>& state, std::optional<T> value,
                       std::optional<AppError> error) {
        if (state->finished()) return;
        if (value)
            state->value = std::move(value);
        else
            state->error = std::move(error);
        state->canceller = nullptr;
        auto waiters = std::move(state->waiters);
        state->waiters.clear();
        state->progressWaiters.clear();
        state->progressForwarders.clear();
        for (const auto& w : waiters) {
            if (w.watch) QObject::disconnect(w.watch);
            state->deliver(w);
        }
    }

    static void emitProgress(const std::shared_ptr<detail::FutureState<T>>& state, qint64 done,
                             qint64 total) {
        const auto waiters = state->progressWaiters;
        for (const auto& p : waiters)
            if (p.context) p.onProgress(done, total);
        const auto forwarders = state->progressForwarders;
        for (const auto& f : forwarders) f(done, total);
    }

    std::shared_ptr<detail::FutureState<T>> m_state;
};

template <typename T>
class Promise {
public:
    Future<T> future() const { return m_future; }
    void resolve(T value) const {
        Future<T>::finish(m_future.m_state, std::move(value), std::nullopt);
    }
    void reject(AppError error) const {
        Future<T>::finish(m_future.m_state, std::nullopt, std::move(error));
    }
    void progress(qint64 done, qint64 total) const {
        Future<T>::emitProgress(m_future.m_state, done, total);
    }
    // What stops the work when nobody waits for it any more.
    void onCancel(std::function<void()> canceller) const {
        m_future.m_state->canceller = std::move(canceller);
    }
    bool isFinished() const { return m_future.isFinished(); }

private:
    Future<T> m_future;
};

// An operation whose result carries nothing the caller reads.
struct Done {};

// One request at a time for one purpose of a model ("the page being loaded", "the unread
// count"). Starting a request drops the one before it: its callbacks are never called and
// its transfer is cancelled unless someone else still waits for it. This replaces counting
// attempts by hand.
class RequestSlot {
public:
    explicit RequestSlot(QObject* owner) : m_owner(owner) {}
    ~RequestSlot() { clear(); }
    RequestSlot(const RequestSlot&) = delete;
    RequestSlot& operator=(const RequestSlot&) = delete;

    template <typename T>
    void start(const Future<T>& future, std::function<void(const T&)> onValue,
               std::function<void(const AppError&)> onError = {}) {
        clear();
        auto* ticket = new QObject(m_owner);
        m_ticket = ticket;
        future.then(
            ticket,
            [this, ticket, onValue = std::move(onValue)](const T& value) {
                settle(ticket);
                if (onValue) onValue(value);
            },
            [this, ticket, onError = std::move(onError)](const AppError& error) {
                settle(ticket);
                if (onError) onError(error);
            });
    }
    // Drops the running request, if any.
    void clear() {
        if (QObject* ticket = m_ticket.data()) {
            m_ticket = nullptr;
            delete ticket;
        }
    }
    bool running() const { return !m_ticket.isNull(); }

private:
    void settle(QObject* ticket) {
        if (m_ticket == ticket) m_ticket = nullptr;
        ticket->deleteLater();
    }
    QObject* m_owner;
    QPointer<QObject> m_ticket;
};
