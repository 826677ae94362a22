#pragma once

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrlQuery>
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

    // GET with the value appended to the path ("/x/" + value) is just get(path + value).
    Future<Json> get(const QString& path, const QUrlQuery& query = {}, CallOptions call = {});
    Future<Json> post(const QString& path, const Json& body, CallOptions call = {});
    Future<Json> postQuery(const QString& path, const QUrlQuery& query, CallOptions call = {});
    Future<Json> put(const QString& path, CallOptions call = {});
    // Multipart upload; progress goes to Future::onProgress as (bytes sent, total).
    Future<Json> upload(const QString& path, const QString& filePath,
                        const QList<QPair<QString, QString>>& fields = {});
    // The body as bytes; a JSON envelope answering instead is unwrapped (a refusal fails).
    Future<QByteArray> getBytes(const QString& path);

    // Debug text of a request's headers with the token hidden.
    static QString redactedHeaders(const QNetworkRequest& request);

protected:
    void addInterceptor(std::unique_ptr<Interceptor> interceptor);

private:
    struct Pending;
    QNetworkRequest buildRequest(const QString& path, const QUrlQuery& query);
    void track(QNetworkReply* reply, const CallOptions& call, bool rawBytes,
               std::function<void(const HttpResponse&)> onOk,
               std::function<void(const AppError&)> onError,
               std::function<void(qint64, qint64)> onUpload = {});
    void complete(QNetworkReply* reply, std::shared_ptr<Pending> pending);
    void finishWith(std::shared_ptr<Pending> pending, HttpResponse response,
                    std::optional<AppError> error, bool hadResponse);

    Options m_options;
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
