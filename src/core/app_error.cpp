#include "core/app_error.h"

AppError AppError::timeout(Kind kind) {
    AppError e;
    e.kind = kind;
    switch (kind) {
        case Kind::connectTimeout:
            e.message = QStringLiteral("Connecting timed out");
            break;
        case Kind::sendTimeout:
            e.message = QStringLiteral("Sending timed out");
            break;
        default:
            e.message = QStringLiteral("Receiving data timed out");
            break;
    }
    return e;
}

AppError AppError::cancelled() {
    AppError e;
    e.kind = Kind::cancelled;
    e.message = QStringLiteral("Request cancelled");
    return e;
}

AppError AppError::badResponse(int status) {
    AppError e;
    e.kind = Kind::badResponse;
    e.statusCode = status;
    e.message = QStringLiteral("Http status error [%1]").arg(status);
    return e;
}

AppError AppError::notSuccess(const QString& message) {
    AppError e;
    e.kind = Kind::other;
    e.inner = Inner::notSuccess;
    e.message = message;
    return e;
}

AppError AppError::socket(const QString& message) {
    AppError e;
    e.kind = Kind::other;
    e.inner = Inner::socket;
    e.message = message;
    return e;
}

AppError AppError::otherInner(const QString& message) {
    AppError e;
    e.kind = Kind::other;
    e.inner = Inner::generic;
    e.message = message;
    return e;
}

AppError AppError::notHttp(const QString& text) {
    AppError e;
    e.kind = Kind::notHttp;
    e.message = text;
    return e;
}

bool AppError::isTimeout() const {
    return kind == Kind::connectTimeout || kind == Kind::sendTimeout ||
           kind == Kind::receiveTimeout;
}

QString AppError::toString() const {
    switch (kind) {
        case Kind::notHttp:
            return message;
        case Kind::other:
            if (inner == Inner::notSuccess)
                return QStringLiteral("HttpError [other]: ") +
                       NotSuccessException{message}.toString();
            return QStringLiteral("HttpError [other]: ") + message;
        case Kind::connectTimeout:
            return QStringLiteral("HttpError [connectTimeout]: ") + message;
        case Kind::sendTimeout:
            return QStringLiteral("HttpError [sendTimeout]: ") + message;
        case Kind::receiveTimeout:
            return QStringLiteral("HttpError [receiveTimeout]: ") + message;
        case Kind::cancelled:
            return QStringLiteral("HttpError [cancelled]: ") + message;
        case Kind::badResponse:
            return QStringLiteral("HttpError [badResponse]: ") + message;
    }
    return message;
}
