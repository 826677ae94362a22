#include "net/interceptor/api_interceptor.h"

#include "util/event_bus.h"
#include "util/log.h"

std::optional<ApiInterceptor::Envelope> ApiInterceptor::readEnvelope(const std::optional<Json>& json,
                                                                     QString* reason) {
    if (!json) {
        *reason = QStringLiteral("body is not JSON");
        return std::nullopt;
    }
    if (!json->is_object()) {
        *reason = QStringLiteral("body is not an object");
        return std::nullopt;
    }
    const auto code = json->find("code");
    if (code == json->end() || !code->is_number_integer()) {
        *reason = QStringLiteral("\"code\" is missing or not an integer");
        return std::nullopt;
    }
    Envelope envelope;
    envelope.code = code->get<qint64>();
    const auto msg = json->find("msg");
    if (msg != json->end() && !msg->is_null()) {
        if (!msg->is_string()) {
            *reason = QStringLiteral("\"msg\" is neither text nor null");
            return std::nullopt;
        }
        envelope.message = QString::fromStdString(msg->get<std::string>());
    }
    const auto data = json->find("data");
    envelope.data = data == json->end() ? Json() : *data;
    return envelope;
}

std::optional<AppError> ApiInterceptor::onResponse(HttpResponse& response) {
    QString reason;
    auto envelope = readEnvelope(response.json, &reason);
    if (!envelope) {
        qCDebug(lcNet).noquote() << "---------ApiInterceptor: " + reason;
        return std::nullopt;
    }
    if (envelope->code != 200)
        return AppError::notSuccess(envelope->message.value_or(QString()));
    response.data = std::move(envelope->data);
    return std::nullopt;
}

void ApiInterceptor::onError(const AppError& error, const HttpResponse* response) {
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
