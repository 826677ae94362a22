/*
 * Sends HTTP requests and turns each reply into either a value or an error for the caller.
 * startReply(), upload() and getBytes() start a transfer on a request from buildRequest(), which
 * the interceptors have passed over, and track() ties it to a timer and to callbacks held in a
 * shared Pending record. When the reply ends, complete() sorts out what happened and gives the
 * body to decode(), on a worker thread unless there is nothing to parse. finishWith() then reports
 * the result back on the client's own thread. track() raises m_inFlight and settle() lowers it,
 * emitting drained() at zero.
 */
#include "net/api/base_http.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QTimer>
#include <QtConcurrent>

#include "config/build_config.h"
#include "net/api/reachability.h"
#include "net/interceptor/api_interceptor.h"
#include "net/interceptor/header_interceptor.h"
#include "util/log.h"

namespace {

// OperationCanceledError is itself numbered below 100, so it has to be excluded by name:
// complete() reports it as a cancellation, not as a network failure.
bool isTransportError(QNetworkReply::NetworkError error) {
    // Errors below 100 are connection-level failures (refused, closed, host not found, ...).
    return error != QNetworkReply::NoError && error != QNetworkReply::OperationCanceledError &&
           int(error) < 100;
}

}  // namespace

// State of one transfer, shared by the timer, the reply's signal handlers and the decoding step.
// phase is read when the timer fires, to tell which of the three limits ran out.
struct BaseHttp::Pending {
    enum class Phase { connect, send, receive };
    Phase phase = Phase::connect;
    bool timedOut = false;
    bool rawBytes = false;
    int connectMs = 0, sendMs = 0, receiveMs = 0;
    QTimer* timer = nullptr;
    WorkerMap map;
    std::function<void(std::any&&)> onOk;
    std::function<void(const AppError&)> onError;
};

// What the worker hands back: the value for the caller, or the failure with the response
// the interceptors react to.
struct BaseHttp::Decoded {
    HttpResponse response;
    std::optional<AppError> error;
    bool hadResponse = false;
    std::any value;
};

// Interceptors run in the order they are added, for requests, responses and errors alike, so the
// header step comes before the API step.
BaseHttp::BaseHttp(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    addInterceptor(std::make_unique<HeaderInterceptor>());
    addInterceptor(std::make_unique<ApiInterceptor>());
}

BaseHttp::~BaseHttp() = default;

void BaseHttp::addInterceptor(std::unique_ptr<Interceptor> interceptor) {
    m_interceptors.push_back(std::move(interceptor));
}

QString BaseHttp::redactedHeaders(const QNetworkRequest& request) {
    QStringList parts;
    for (const QByteArray& name : request.rawHeaderList()) {
        // Header names are case-insensitive, so "authorization" has to be hidden as well.
        const bool secret = name.compare("Authorization", Qt::CaseInsensitive) == 0;
        parts << QString::fromLatin1(name) + QStringLiteral(": ") +
                     (secret ? QStringLiteral("<redacted>")
                             : QString::fromUtf8(request.rawHeader(name)));
    }
    return parts.join(QStringLiteral(", "));
}

// Replaces %1 to %9 with the percent-encoded values in one pass. The pattern "/a/%1/b" with the
// value "x/y" gives "/a/x%2Fy/b", so a value cannot add a path segment. Inserted text is not
// scanned again, so a "%2" inside a value is not taken for a placeholder.
QString ApiPath::encoded() const {
    QString out;
    out.reserve(m_pattern.size());
    for (qsizetype i = 0; i < m_pattern.size(); ++i) {
        const QChar c = m_pattern.at(i);
        const qsizetype n =
            (c == u'%' && i + 1 < m_pattern.size()) ? m_pattern.at(i + 1).digitValue() : -1;
        // One digit is read, so "%12" means the first value followed by "2". "%0", or a number
        // beyond the values given, stays in the path as written.
        if (n >= 1 && n <= m_values.size()) {
            out += QString::fromLatin1(QUrl::toPercentEncoding(m_values.at(n - 1)));
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QNetworkRequest BaseHttp::buildRequest(const ApiPath& path, const QUrlQuery& query) {
    QUrl url(m_options.baseUrl + path.encoded());
    if (!query.isEmpty()) {
        // Encode every value fully: QUrlQuery leaves "+" alone, which servers read as a space.
        QStringList pairs;
        // Decoding first keeps an already encoded value from being encoded twice; a value "a+b"
        // then leaves as "a%2Bb".
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
            pairs << QString::fromUtf8(QUrl::toPercentEncoding(key) + '=' +
                                       QUrl::toPercentEncoding(value));
        url.setQuery(pairs.join(u'&'), QUrl::StrictMode);
    }
    QNetworkRequest request(url);
    // Qt copies every header to the new address, the token included: a redirect elsewhere
    // would hand the session to that host and let its answer replace ours.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    // Runs once the address and redirect policy are set. The content type is added by startReply()
    // afterwards, so neither the interceptors nor the log line below see it.
    for (const auto& interceptor : m_interceptors) interceptor->onRequest(request);
    qCDebug(lcNet).noquote() << url.path() << "headers:" << redactedHeaders(request);
    return request;
}

QNetworkReply* BaseHttp::startReply(Verb verb, const ApiPath& path, const QUrlQuery& query,
                                    const Json& body) {
    switch (verb) {
        case Verb::get:
            return m_manager.get(buildRequest(path, query));
        case Verb::post: {
            QNetworkRequest request = buildRequest(path, {});
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/json"));
            return m_manager.post(request, JsonText::dump(body));
        }
        // The parameters travel in the address and the body stays empty, despite the form content
        // type.
        case Verb::postQuery: {
            QNetworkRequest request = buildRequest(path, query);
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/x-www-form-urlencoded"));
            return m_manager.post(request, QByteArray());
        }
        case Verb::put:
            break;
    }
    // A PUT carries a JSON body when it was given one.
    if (body.is_null()) return m_manager.put(buildRequest(path, {}), QByteArray());
    QNetworkRequest request = buildRequest(path, {});
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return m_manager.put(request, JsonText::dump(body));
}

std::function<void()> BaseHttp::aborter(QNetworkReply* reply) {
    // The caller may cancel long after the reply was deleted, so the pointer is guarded, and
    // checked again when the queued call runs.
    return [reply = QPointer<QNetworkReply>(reply)] {
        if (!reply) return;
        // On the next turn: the reply may have news of its own queued (a refused connection),
        // and aborting in between makes it report twice. Often called from a destructor, too.
        QMetaObject::invokeMethod(
            reply.data(),
            [reply] {
                // A reply that has finished or already carries an error reports its own end
                // through complete(), so there is nothing left to abort.
                if (!reply || !reply->isRunning() || reply->error() != QNetworkReply::NoError)
                    return;
                // An error status has arrived and its error is queued behind it: aborting now
                // makes Qt report a second error ("must only be called once"). It ends anyway.
                const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                if (status.isValid() && status.toInt() >= 400) return;
                qCDebug(lcNet).noquote() << reply->url().path() << "cancelled: nobody waits for it";
                reply->abort();
            },
            Qt::QueuedConnection);
    };
}

void BaseHttp::track(QNetworkReply* reply, const CallOptions& call, bool rawBytes, WorkerMap map,
                     std::function<void(std::any&&)> onOk,
                     std::function<void(const AppError&)> onError,
                     std::function<void(qint64, qint64)> onUpload) {
    // Must be matched by exactly one settle() on whichever path the request ends, or drained()
    // would come early or not at all.
    ++m_inFlight;
    auto pending = std::make_shared<Pending>();
    pending->rawBytes = rawBytes;
    pending->connectMs = m_options.connectTimeoutMs;
    // A negative value in the call means the client's own limit, while 0 is a real setting that
    // switches the limit off. With a client limit of 10000, -1 gives 10 s, 0 gives no limit and
    // 30000 gives 30 s.
    pending->sendMs = call.sendTimeoutMs >= 0 ? call.sendTimeoutMs : m_options.sendTimeoutMs;
    pending->receiveMs =
        call.receiveTimeoutMs >= 0 ? call.receiveTimeoutMs : m_options.receiveTimeoutMs;
    pending->map = std::move(map);
    pending->onOk = std::move(onOk);
    pending->onError = std::move(onError);

    // One timer per request, re-armed for the phase the transfer is in.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    pending->timer = timer;
    // Starting the timer again begins the full interval anew, so the limits measure silence and
    // not total time. With a receive limit of 10 s, a download of a minute passes as long as
    // progress arrives at least every 10 s.
    auto arm = [pending](Pending::Phase phase) {
        pending->phase = phase;
        const int ms = phase == Pending::Phase::connect ? pending->connectMs
                       : phase == Pending::Phase::send  ? pending->sendMs
                                                        : pending->receiveMs;
        if (ms > 0)
            pending->timer->start(ms);
        else
            pending->timer->stop();
    };
    arm(Pending::Phase::connect);
    connect(timer, &QTimer::timeout, reply, [pending, reply] {
        // Set before abort(), which ends the reply with the same error as a caller's cancellation;
        // complete() tells the two apart by this flag.
        pending->timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::uploadProgress, reply,
            [arm, onUpload = std::move(onUpload)](qint64 sent, qint64 total) {
                // Progress with nothing sent yet leaves the connect limit running.
                if (sent > 0) arm(Pending::Phase::send);
                // Qt gives -1 for an unknown total, so listeners hear of progress only when there
                // is a total to measure against.
                if (onUpload && total > 0) onUpload(sent, total);
            });
    connect(reply, &QNetworkReply::requestSent, reply, [arm] { arm(Pending::Phase::receive); });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [arm] { arm(Pending::Phase::receive); });
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [arm] { arm(Pending::Phase::receive); });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, pending] { complete(reply, pending); });
}

void BaseHttp::complete(QNetworkReply* reply, std::shared_ptr<Pending> pending) {
    // The reply is still emitting its finished signal here, so deletion has to wait for the event
    // loop.
    reply->deleteLater();
    pending->timer->stop();

    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 0 stands for "no HTTP response arrived", and later steps rely on that.
    response.statusCode = status.isValid() ? status.toInt() : 0;
    // An aborted reply is already closed and can no longer be read.
    if (reply->isOpen()) response.body = reply->readAll();
    const bool hadResponse = response.statusCode != 0;
    // Any status, even a 404, counts as an answer for the reachability check below. A cancellation
    // without a status says nothing either way and is not reported.
    const QNetworkReply::NetworkError netError = reply->error();

    // Whether the platform is there at all: pages waiting on "网络异常" reload when it is back.
    if (hadResponse)
        Reachability::instance().answered();
    else if (pending->timedOut || isTransportError(netError))
        Reachability::instance().unanswered();

    std::optional<AppError> error;
    // The order of these cases matters. A timeout also leaves OperationCanceledError, so it is
    // tested first. Cancellation comes before the status check, so a transfer dropped halfway
    // through a 200 is still reported as cancelled.
    if (pending->timedOut) {
        error = AppError::timeout(
            pending->phase == Pending::Phase::connect ? AppError::Kind::connectTimeout
            : pending->phase == Pending::Phase::send  ? AppError::Kind::sendTimeout
                                                      : AppError::Kind::receiveTimeout);
    } else if (netError == QNetworkReply::OperationCanceledError) {
        // Nobody waits (or the caller gave up): no decoding, no interceptor reactions.
        pending->onError(AppError::cancelled());
        settle();
        return;
    } else if (hadResponse && (response.statusCode < 200 || response.statusCode > 299)) {
        error = AppError::badResponse(response.statusCode);
    } else if (isTransportError(netError)) {
        // A 200 whose connection breaks in mid-body ends up here: its status passes the check
        // above, but the reply carries an error.
        error = AppError::socket(reply->errorString());
    } else if (netError != QNetworkReply::NoError) {
        error = AppError::otherInner(reply->errorString());
    }

    const bool bodyIsJson =
        reply->header(QNetworkRequest::ContentTypeHeader).toByteArray().contains("json");
    // No JSON parsing is needed for an empty body or for plain bytes, so a trip to a worker would
    // gain nothing.
    if (response.body.isEmpty() || (pending->rawBytes && !bodyIsJson)) {
        finishWith(pending, decode(std::move(response), std::move(error), pending->rawBytes,
                                   bodyIsJson, pending->map));
        return;
    }
    // Large lists must not stall the interface: parse and read the records on a worker,
    // then move the result here.
    auto future = QtConcurrent::run([this, pending, response = std::move(response),
                                     error = std::move(error), bodyIsJson]() mutable {
        return decode(std::move(response), std::move(error), pending->rawBytes, bodyIsJson,
                      pending->map);
    });
    auto* watcher = new QFutureWatcher<Decoded>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, pending, hadResponse] {
        Decoded decoded = watcher->future().takeResult();
        decoded.hadResponse = hadResponse;
        watcher->deleteLater();
        finishWith(pending, std::move(decoded));
    });
    // Attached after the finished handler is connected, so that a worker that is done at once
    // cannot be missed.
    watcher->setFuture(future);
}

// Runs on a worker (or inline for an empty body): everything here is local to the call,
// and the interceptors' onResponse steps touch nothing shared.
BaseHttp::Decoded BaseHttp::decode(HttpResponse response, std::optional<AppError> error,
                                   bool rawBytes, bool bodyIsJson, const WorkerMap& map) const {
    Decoded out;
    out.hadResponse = response.statusCode != 0;
    // Failed responses are parsed too, because the interceptors are given the response in
    // finishWith().
    if (!response.body.isEmpty() && (!rawBytes || bodyIsJson))
        response.json = JsonText::parse(response.body);
    if (error) {
        out.error = std::move(error);
        out.response = std::move(response);
        return out;
    }
    // Bytes were asked for and no JSON came, so the body itself is the result and the
    // interceptors' onResponse steps are skipped.
    if (rawBytes && !response.json) {
        out.value = std::move(response.body);
        return out;
    }
    response.rawBody = rawBytes;
    for (const auto& interceptor : m_interceptors) {
        out.error = interceptor->onResponse(response);
        // The first interceptor to refuse ends the chain; the caller's map never sees the data,
        // and the response is kept for the onError steps.
        if (out.error) {
            out.response = std::move(response);
            return out;
        }
    }
    // map is the caller's code and may throw on data of the wrong shape; caught here, that becomes
    // an ordinary failure for onError.
    try {
        if (rawBytes)  // JSON where bytes were expected: the envelope's data, else the body as is
            out.value =
                response.enveloped ? JsonText::dump(response.data) : std::move(response.body);
        else
            out.value = map(std::move(response.data));
    } catch (const std::exception& e) {
        // Whatever does not read as the records asked for, from a JSON type to a missing key.
        out.error = AppError::unreadable(AppError::kUnreadableText, QString::fromUtf8(e.what()));
    }
    return out;
}

// Calls exactly one of onOk and onError, and settles last so that drained() follows the caller's
// own handling.
void BaseHttp::finishWith(const std::shared_ptr<Pending>& pending, Decoded decoded) {
    if (!decoded.error) {
        pending->onOk(std::move(decoded.value));
        settle();
        return;
    }
    // The caller hears of the failure first; the interceptors react after (401 → sign-out).
    const AppError error = *decoded.error;
    qCDebug(lcNet).noquote() << "request failed:" << error.toString();
    pending->onError(error);
    for (const auto& interceptor : m_interceptors)
        interceptor->onError(error, decoded.hadResponse ? &decoded.response : nullptr);
    settle();
}

// If a callback starts another request before it returns, the count goes from 1 to 2 and back to
// 1, and drained() waits for the new request.
void BaseHttp::settle() {
    if (--m_inFlight == 0) emit drained();
}

Future<Json> BaseHttp::upload(const ApiPath& path, const QString& filePath,
                              const QList<QPair<QString, QString>>& fields) {
    auto* file = new QFile(filePath);
    // Nothing has been sent or counted at this point, so the failure goes straight into the
    // returned future and drained() is not involved.
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return Future<Json>::failed(
            AppError::notHttp(QStringLiteral("FileSystemException: cannot open ") + filePath));
    }
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    QHttpPart filePart;
    const QString fileName = QFileInfo(filePath).fileName();
    filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                       QMimeDatabase().mimeTypeForFile(filePath).name());
    // A quote in the name would end the quoted filename early, so a"b.png is sent as a_b.png.
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"")
                           .arg(QString(fileName).replace(u'"', u'_')));
    // The part reads from the file while sending and does not take ownership, so the file has to
    // stay open until the transfer ends.
    filePart.setBodyDevice(file);
    file->setParent(multipart);
    multipart->append(filePart);

    Promise<Json> promise;
    QNetworkReply* reply = m_manager.post(buildRequest(path, {}), multipart);
    // Completes the ownership chain: the reply owns the multipart, which owns the file, and
    // deleteLater() in complete() frees all three.
    multipart->setParent(reply);
    promise.onCancel(aborter(reply));
    // The map returns a Json, which must be the exact type named in the any_cast below, as
    // std::any does not convert.
    track(
        reply, {}, false, [](Json&& data) { return std::any(std::move(data)); },
        [promise](std::any&& value) { promise.resolve(std::any_cast<Json>(std::move(value))); },
        [promise](const AppError& e) { promise.reject(e); },
        [promise](qint64 sent, qint64 total) { promise.progress(sent, total); });
    return promise.future();
}

Future<QByteArray> BaseHttp::getBytes(const ApiPath& path) {
    Promise<QByteArray> promise;
    QNetworkReply* reply = m_manager.get(buildRequest(path, {}));
    promise.onCancel(aborter(reply));
    // The map can stay empty because decode() never calls it when raw bytes are wanted.
    track(
        reply, {}, true, {},
        [promise](std::any&& value) {
            promise.resolve(std::any_cast<QByteArray>(std::move(value)));
        },
        [promise](const AppError& e) { promise.reject(e); });
    return promise.future();
}

// The numbers follow the order of Options: 10 s to connect, 10 s of silence while receiving, and
// no limit on sending.
ApiClient::ApiClient(const QString& baseUrl, QObject* parent)
    : BaseHttp({baseUrl, 10000, 10000, 0}, parent) {}

ApiClient& ApiClient::instance() {
    // Created on first use: the flavor must already be set, the address is fixed here.
    static ApiClient* client = new ApiClient(BuildConfig::instance().baseUrl());
    return *client;
}

// 60 s for each phase, sending included, so an upload that stalls is ended here, where ApiClient
// sets no such limit.
FileClient::FileClient(const QString& baseUrl, QObject* parent)
    : BaseHttp({baseUrl, 60000, 60000, 60000}, parent) {}

FileClient& FileClient::instance() {
    // Like ApiClient, created on first use with the address of that moment, and never deleted.
    static FileClient* client = new FileClient(BuildConfig::instance().baseUrl());
    return *client;
}
