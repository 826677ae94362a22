#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/app_error.h"
#include "core/json.h"

// The client's one asynchronous idiom: a service returns a Future; the caller attaches
// callbacks together with a context object (normally the page model itself).
//  - A callback whose context has been destroyed is never called, so a late reply cannot
//    touch a page model that is gone.
//  - When every context that waited for a future is gone, the work behind it is cancelled
//    (an HTTP transfer is aborted), so a closed page stops its transfers. A cancelled future
//    then fails with AppError::cancelled(), on a later turn of the event loop, for those who
//    only watch it (observe).
//  - map and andThen chain steps flat; cancelling the end of a chain cancels the step that is
//    running, and a step that finishes after its chain was cancelled starts nothing more.
//  - whenAll joins parallel steps: cancelling the whole cancels every part; a failed part
//    fails the whole at once and the other parts are cancelled.
// Everything runs on the interface thread. Nothing here calls back synchronously from a
// cancellation: a cancellation runs only the work's own canceller.
template <typename T>
class Future;
template <typename T>
class Promise;

namespace detail {

// A record that does not read is the reply's fault, worded for the user; anything else thrown
// by a step keeps its own text.
inline AppError thrownError(const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    if (dynamic_cast<const JsonReadError*>(&e) || dynamic_cast<const Json::exception*>(&e))
        return AppError::unreadable(AppError::kUnreadableText, text);
    return AppError::notHttp(text);
}

struct FutureAccess;

template <typename T>
struct FutureState : std::enable_shared_from_this<FutureState<T>> {
    enum class WaiterKind {
        chained,  // a later step of a chain: always runs, holds an interest through its own
        bound,    // then(): runs while its context lives, which holds an interest
        observer  // observe(): runs while its context lives, holds no interest
    };
    struct Waiter {
        WaiterKind kind = WaiterKind::chained;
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
    bool cancelled = false;

    bool finished() const { return value.has_value() || error.has_value(); }

    void deliver(const Waiter& w) const {
        if (w.kind != WaiterKind::chained && !w.context) return;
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
    // Stops the work and, on the next turn of the event loop, fails the future as cancelled
    // (unless the work finished it first), so that observers and later steps hear of it.
    void cancelNow() {
        if (finished() || cancelled) return;
        cancelled = true;
        auto stop = std::move(canceller);
        canceller = nullptr;
        if (stop) stop();
        auto self = this->shared_from_this();
        auto fail = [self] { self->complete(std::nullopt, AppError::cancelled()); };
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, fail, Qt::QueuedConnection);
        else
            fail();
    }

    void complete(std::optional<T> v, std::optional<AppError> e) {
        if (finished()) return;
        if (v)
            value = std::move(v);
        else
            error = std::move(e);
        canceller = nullptr;
        auto pending = std::move(waiters);
        waiters.clear();
        progressWaiters.clear();
        progressForwarders.clear();
        for (const auto& w : pending) {
            if (w.watch) QObject::disconnect(w.watch);
            deliver(w);
        }
    }

    void progress(qint64 done, qint64 total) {
        const auto receivers = progressWaiters;
        for (const auto& p : receivers)
            if (p.context) p.onProgress(done, total);
        const auto forwarders = progressForwarders;
        for (const auto& f : forwarders) f(done, total);
    }

    // Waits inside a chain: the waiting step keeps this one alive until it is cancelled.
    void addChained(std::function<void(const T&)> onValue,
                    std::function<void(const AppError&)> onError) {
        Waiter w{WaiterKind::chained, nullptr, std::move(onValue), std::move(onError), {}};
        if (finished())
            deliver(w);
        else
            waiters.push_back(std::move(w));
    }
    // What a waiting step runs when it is cancelled: this one loses an interest.
    std::function<void()> releaser() {
        retain();
        return [weak = std::weak_ptr<FutureState>(this->shared_from_this())] {
            if (auto s = weak.lock()) s->release();
        };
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
    // Every party that waited has gone and the work was told to stop.
    bool isCancelled() const { return m_state->cancelled; }

    // Calls onValue or onError once, only while context is alive. When the result is
    // already there, the call is queued rather than made inside then(). While the future
    // runs, context counts as one party interested in its result.
    void then(QObject* context, std::function<void(const T&)> onValue,
              std::function<void(const AppError&)> onError = {}) const {
        wait(detail::FutureState<T>::WaiterKind::bound, context, std::move(onValue),
             std::move(onError));
    }

    // As then(), but context does not keep the work alive: when every party of then() has
    // gone, the work stops and the observer hears AppError::cancelled(). For what shows a
    // future without owning it (the progress overlay, a count shown elsewhere).
    void observe(QObject* context, std::function<void(const T&)> onValue,
                 std::function<void(const AppError&)> onError = {}) const {
        wait(detail::FutureState<T>::WaiterKind::observer, context, std::move(onValue),
             std::move(onError));
    }

    void onProgress(QObject* context, std::function<void(qint64, qint64)> onProgress) const {
        m_state->progressWaiters.push_back({context, std::move(onProgress)});
    }

    // A future of fn(value); fn may throw: a record that does not read becomes an unreadable
    // reply, anything else a failure of kind notHttp carrying the error's text.
    template <typename F>
    auto map(F fn) const -> Future<std::invoke_result_t<F, const T&>> {
        using U = std::invoke_result_t<F, const T&>;
        Future<U> out;
        auto outState = out.m_state;
        m_state->progressForwarders.push_back(
            [outState](qint64 a, qint64 b) { outState->progress(a, b); });
        chain(outState, [outState, fn = std::move(fn)](const T& value) {
            try {
                outState->complete(fn(value), std::nullopt);
            } catch (const std::exception& e) {
                outState->complete(std::nullopt, detail::thrownError(e));
            }
        });
        return out;
    }

    // A failure turned into a value: fn(error) gives what the future holds instead. For an
    // answer that is "no" rather than an error (automatic login refused).
    template <typename F>
    Future<T> recover(F fn) const {
        Future<T> out;
        auto outState = out.m_state;
        if (!m_state->finished()) outState->canceller = m_state->releaser();
        m_state->addChained([outState](const T& value) { outState->complete(value, std::nullopt); },
                            [outState, fn = std::move(fn)](const AppError& error) {
                                if (outState->cancelled)
                                    return outState->complete(std::nullopt, error);
                                outState->complete(fn(error), std::nullopt);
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
                outState->complete(std::nullopt, detail::thrownError(e));
                return;
            }
            auto nextState = next.m_state;
            if (!nextState->finished()) {
                auto stop = nextState->releaser();
                // fn itself may have ended the chain's last party.
                if (outState->cancelled) return stop();
                outState->canceller = std::move(stop);
            }
            nextState->addChained(
                [outState](const U& v) { outState->complete(v, std::nullopt); },
                [outState](const AppError& e) { outState->complete(std::nullopt, e); });
        });
        return out;
    }

private:
    template <typename>
    friend class Future;
    friend class Promise<T>;
    friend struct detail::FutureAccess;

    void wait(typename detail::FutureState<T>::WaiterKind kind, QObject* context,
              std::function<void(const T&)> onValue,
              std::function<void(const AppError&)> onError) const {
        typename detail::FutureState<T>::Waiter w{
            kind, context, std::move(onValue), std::move(onError), {}};
        if (!m_state->finished()) {
            if (kind == detail::FutureState<T>::WaiterKind::bound) {
                m_state->retain();
                std::weak_ptr<detail::FutureState<T>> weak = m_state;
                w.watch = QObject::connect(context, &QObject::destroyed, [weak] {
                    if (auto state = weak.lock()) state->release();
                });
            }
            m_state->waiters.push_back(std::move(w));
            return;
        }
        auto state = m_state;
        QMetaObject::invokeMethod(
            context, [state, w = std::move(w)] { state->deliver(w); }, Qt::QueuedConnection);
    }

    // Forwards failures to out and values to onValue, unless out was cancelled meanwhile;
    // out's cancellation releases this one.
    template <typename U>
    void chain(const std::shared_ptr<detail::FutureState<U>>& outState,
               std::function<void(const T&)> onValue) const {
        if (!m_state->finished()) outState->canceller = m_state->releaser();
        m_state->addChained(
            [outState, onValue = std::move(onValue)](const T& value) {
                if (!outState->cancelled) onValue(value);
            },
            [outState](const AppError& e) { outState->complete(std::nullopt, e); });
    }

    std::shared_ptr<detail::FutureState<T>> m_state;
};

namespace detail {
struct FutureAccess {
    template <typename T>
    static const std::shared_ptr<FutureState<T>>& state(const Future<T>& f) {
        return f.m_state;
    }
};

template <typename... Ts, std::size_t... I>
Future<std::tuple<Ts...>> whenAllOf(std::index_sequence<I...>, const Future<Ts>&... parts) {
    using Out = std::tuple<Ts...>;
    struct Gather {
        std::tuple<std::optional<Ts>...> values;
        std::size_t left = sizeof...(Ts);
        std::vector<std::function<void()>> releasers;
        void releaseAll() {
            auto pending = std::move(releasers);
            releasers.clear();
            for (auto& r : pending) r();
        }
    };
    Future<Out> out;
    auto outState = FutureAccess::state(out);
    auto gather = std::make_shared<Gather>();
    (
        [&] {
            auto& part = FutureAccess::state(parts);
            if (!part->finished()) gather->releasers.push_back(part->releaser());
        }(),
        ...);
    outState->canceller = [gather] { gather->releaseAll(); };
    (FutureAccess::state(parts)->addChained(
         [outState, gather](const Ts& v) {
             if (outState->finished() || outState->cancelled) return;
             std::get<I>(gather->values) = v;
             if (--gather->left > 0) return;
             outState->complete(
                 std::apply([](auto&... o) { return Out{std::move(*o)...}; }, gather->values),
                 std::nullopt);
         },
         [outState, gather](const AppError& e) {
             if (outState->finished()) return;
             gather->releaseAll();
             outState->complete(std::nullopt, e);
         }),
     ...);
    return out;
}
}  // namespace detail

// Parallel steps as one: the values of all, in order, once every part has its value. A part
// that fails fails the whole at once, and the other parts are cancelled (unless someone else
// still waits for them); cancelling the whole cancels every part.
template <typename... Ts>
Future<std::tuple<Ts...>> whenAll(const Future<Ts>&... parts) {
    return detail::whenAllOf(std::index_sequence_for<Ts...>{}, parts...);
}

template <typename T>
class Promise {
public:
    Future<T> future() const { return m_future; }
    void resolve(T value) const { m_future.m_state->complete(std::move(value), std::nullopt); }
    void reject(AppError error) const {
        m_future.m_state->complete(std::nullopt, std::move(error));
    }
    void progress(qint64 done, qint64 total) const { m_future.m_state->progress(done, total); }
    // What stops the work when nobody waits for it any more.
    void onCancel(std::function<void()> canceller) const {
        m_future.m_state->canceller = std::move(canceller);
    }
    bool isFinished() const { return m_future.isFinished(); }
    bool isCancelled() const { return m_future.isCancelled(); }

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
