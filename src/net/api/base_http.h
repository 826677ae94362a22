#pragma once

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrlQuery>
#include <any>
#include <memory>
#include <vector>

#include "net/api/async.h"
#include "net/api/http_types.h"
#include "net/interceptor/interceptor.h"

class QNetworkReply;

// The HTTP client: base address, time-outs and the interceptor chain. Services name only
// their path, parameters and result; everything else about a request is decided here.
class BaseHttp : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString baseUrl;
        int connectTimeoutMs = 10000;
        int receiveTimeoutMs = 10000;
        int sendTimeoutMs = 0;  // 0: no limit
    };

    explicit BaseHttp(Options options, QObject* parent = nullptr);
    ~BaseHttp() override;

    const Options& options() const { return m_options; }
    QString baseUrl() const { return m_options.baseUrl; }

    // Each call has two forms: the plain one gives the envelope's data; the "As" form reads it
    // with fn on the worker thread that decoded the body, so a page of records is built off
    // the interface thread and only moved to it. fn may throw JsonReadError (a failure).
    // Every transfer is aborted when nobody waits for its future any more.
    // A value in the path goes through ApiPath, never pasted into the text.
    Future<Json> get(const ApiPath& path, const QUrlQuery& query = {}, CallOptions call = {}) {
        return getAs(path, query, identity, call);
    }
    Future<Json> post(const ApiPath& path, Json body, CallOptions call = {}) {
        return postAs(path, std::move(body), identity, call);
    }
    Future<Json> postQuery(const ApiPath& path, const QUrlQuery& query, CallOptions call = {}) {
        return postQueryAs(path, query, identity, call);
    }
    Future<Json> put(const ApiPath& path, CallOptions call = {}) {
        return send<Json>(Verb::put, path, {}, {}, call, identity);
    }
    Future<Json> put(const ApiPath& path, Json body, CallOptions call = {}) {
        return send<Json>(Verb::put, path, {}, std::move(body), call, identity);
    }
    template <typename F>
    auto getAs(const ApiPath& path, const QUrlQuery& query, F fn, CallOptions call = {})
        -> Future<std::invoke_result_t<F, Json&&>> {
        return send<std::invoke_result_t<F, Json&&>>(Verb::get, path, query, {}, call,
                                                     std::move(fn));
    }
    template <typename F>
    auto postAs(const ApiPath& path, Json body, F fn, CallOptions call = {})
        -> Future<std::invoke_result_t<F, Json&&>> {
        return send<std::invoke_result_t<F, Json&&>>(Verb::post, path, {}, std::move(body), call,
                                                     std::move(fn));
    }
    template <typename F>
    auto postQueryAs(const ApiPath& path, const QUrlQuery& query, F fn, CallOptions call = {})
        -> Future<std::invoke_result_t<F, Json&&>> {
        return send<std::invoke_result_t<F, Json&&>>(Verb::postQuery, path, query, {}, call,
                                                     std::move(fn));
    }
    // Multipart upload; progress goes to Future::onProgress as (bytes sent, total).
    Future<Json> upload(const ApiPath& path, const QString& filePath,
                        const QList<QPair<QString, QString>>& fields = {});
    // The body as bytes; a JSON envelope answering instead is unwrapped (a refusal fails).
    Future<QByteArray> getBytes(const ApiPath& path);

    // Debug text of a request's headers with the token hidden.
    static QString redactedHeaders(const QNetworkRequest& request);

    // Requests whose callers have not yet heard the end (value, failure or cancellation).
    // Replies need not come back in the order sent, so "every earlier reply was handled" is
    // known only from here: drained() follows the last one.
    int requestsInFlight() const { return m_inFlight; }

signals:
    void drained();

protected:
    void addInterceptor(std::unique_ptr<Interceptor> interceptor);

private:
    enum class Verb { get, post, postQuery, put };
    // Runs on the worker thread: reads the envelope's data into the caller's type.
    using WorkerMap = std::function<std::any(Json&&)>;
    struct Pending;
    struct Decoded;

    static Json identity(Json&& data) { return std::move(data); }

    template <typename R, typename F>
    Future<R> send(Verb verb, const ApiPath& path, const QUrlQuery& query, Json body,
                   CallOptions call, F fn) {
        Promise<R> promise;
        QNetworkReply* reply = startReply(verb, path, query, body);
        promise.onCancel(aborter(reply));
        track(
            reply, call, false,
            [fn = std::move(fn)](Json&& data) { return std::any(fn(std::move(data))); },
            [promise](std::any&& value) { promise.resolve(std::any_cast<R>(std::move(value))); },
            [promise](const AppError& e) { promise.reject(e); });
        return promise.future();
    }

    QNetworkRequest buildRequest(const ApiPath& path, const QUrlQuery& query);
    QNetworkReply* startReply(Verb verb, const ApiPath& path, const QUrlQuery& query,
                              const Json& body);
    static std::function<void()> aborter(QNetworkReply* reply);
    void track(QNetworkReply* reply, const CallOptions& call, bool rawBytes, WorkerMap map,
               std::function<void(std::any&&)> onOk, std::function<void(const AppError&)> onError,
               std::function<void(qint64, qint64)> onUpload = {});
    void complete(QNetworkReply* reply, std::shared_ptr<Pending> pending);
    Decoded decode(HttpResponse response, std::optional<AppError> error, bool rawBytes,
                   bool bodyIsJson, const WorkerMap& map) const;
    void finishWith(const std::shared_ptr<Pending>& pending, Decoded decoded);

    void settle();

    Options m_options;
    int m_inFlight = 0;
    QNetworkAccessManager m_manager;
    std::vector<std::unique_ptr<Interceptor>> m_interceptors;
};

// For every API call.
class ApiClient : public BaseHttp {
    Q_OBJECT
public:
    explicit ApiClient(const QString& baseUrl, QObject* parent = nullptr);
    static ApiClient& instance();
};

// For file transfer: longer time-outs in both directions.
class FileClient : public BaseHttp {
    Q_OBJECT
public:
    explicit FileClient(const QString& baseUrl, QObject* parent = nullptr);
    static FileClient& instance();
};
