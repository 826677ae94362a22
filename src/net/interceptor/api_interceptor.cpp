/*
 * Decides whether a decoded answer is a success and hands its data on. onResponse reads the
 * envelope, moves "data" into the response and fails the call when the code is not 200; a body
 * that is no envelope fails too unless raw bytes were asked for. onError reuses the same envelope
 * reader to pick the message that goes with a sign-out on status 401.
 */
#include "net/interceptor/api_interceptor.h"

#include "util/event_bus.h"
#include "util/log.h"

std::optional<ApiInterceptor::Envelope> ApiInterceptor::readEnvelope(
    const std::optional<Json>& json, QString* reason) {
    if (!json) {
        *reason = QStringLiteral("body is not JSON");
        return std::nullopt;
    }
    if (!json->is_object()) {
        *reason = QStringLiteral("body is not an object");
        return std::nullopt;
    }
    const auto code = json->find("code");
    // A code sent as text ("200") or as a fraction (200.0) is not accepted, so such a body is no
    // envelope.
    if (code == json->end() || !code->is_number_integer()) {
        *reason = QStringLiteral("\"code\" is missing or not an integer");
        return std::nullopt;
    }
    Envelope envelope;
    envelope.code = code->get<qint64>();
    const auto msg = json->find("msg");
    // A missing or null "msg" leaves the message unset, which stays distinct from an empty text.
    if (msg != json->end() && !msg->is_null()) {
        if (!msg->is_string()) {
            *reason = QStringLiteral("\"msg\" is neither text nor null");
            return std::nullopt;
        }
        envelope.message = QString::fromStdString(msg->get<std::string>());
    }
    const auto data = json->find("data");
    // A missing "data" becomes JSON null, so both look alike to the caller.
    envelope.data = data == json->end() ? Json() : *data;
    return envelope;
}

std::optional<AppError> ApiInterceptor::onResponse(HttpResponse& response) {
    QString reason;
    if (!response.json) {
        // The body stays in response.body for the caller, and response.data is left as it was.
        if (response.rawBody) return std::nullopt;
        // A captive portal's page or a cut-off refusal: never a success the caller can miss.
        reason = response.body.isEmpty() ? QStringLiteral("body is empty")
                                         : QStringLiteral("body is not JSON");
        qCDebug(lcNet).noquote() << "---------ApiInterceptor: " + reason;
        return AppError::unreadable(AppError::kSilentRefusalText, reason);
    }
    Json& json = *response.json;
    // Checked without its data, which is then moved rather than copied.
    const auto data = json.is_object() ? json.find("data") : json.end();
    Json held;
    // Moving leaves a null under the "data" key without removing it, so the iterator stays valid
    // and readEnvelope copies a null in place of a possibly large tree.
    if (data != json.end()) held = std::move(*data);
    auto envelope = readEnvelope(response.json, &reason);
    if (!envelope) {
        // The value goes back before the whole JSON is handed on, or a raw caller would receive a
        // null under its "data" key.
        if (data != json.end()) *data = std::move(held);
        qCDebug(lcNet).noquote() << "---------ApiInterceptor: " + reason;
        if (!response.rawBody) return AppError::unreadable(AppError::kSilentRefusalText, reason);
        response.data = std::move(json);
        return std::nullopt;
    }
    // This applies to raw calls too: {"code":500,"msg":"x"} fails with "x" even when a file's
    // bytes were asked for.
    if (envelope->code != 200) return AppError::notSuccess(envelope->message.value_or(QString()));
    response.data = std::move(held);
    response.enveloped = true;
    return std::nullopt;
}

void ApiInterceptor::onError(const AppError& error, const HttpResponse* response) {
    // No response counts as 500, so a lost connection never signs the user out, and past the next
    // check the pointer is known to be set.
    const int status = response ? response->statusCode : 500;
    if (status != 401) return;
    Q_UNUSED(error);
    QString reason;
    const auto envelope = readEnvelope(response->json, &reason);
    if (envelope)
        EventBus::instance().commit(EventBus::kLogout, envelope->message);
    else
        EventBus::instance().commit(EventBus::kLogout, std::nullopt);
}
