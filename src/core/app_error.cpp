/*
 * Builds error values for the different failures and renders them as text. Each factory starts
 * from a default AppError and sets just the fields its failure needs, so statusCode stays 0 except
 * for a bad response, and inner stays none outside Kind::other. toString prefers detail to
 * message, which keeps the user's text and the log wording apart where both are set.
 */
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
        // Takes in receiveTimeout and also a kind that is no timeout. The kind is kept as passed,
        // so isTimeout stays false for the latter.
        default:
            e.message = QStringLiteral("Receiving data timed out");
            break;
    }
    return e;
}

AppError AppError::cancelled() {
    AppError e;
    e.kind = Kind::cancelled;
    e.message = QStringLiteral("请求已取消");
    e.detail = QStringLiteral("Request cancelled");
    return e;
}

AppError AppError::badResponse(int status) {
    AppError e;
    e.kind = Kind::badResponse;
    e.statusCode = status;
    e.message = QStringLiteral("服务器错误（%1）").arg(status);
    e.detail = QStringLiteral("Http status error [%1]").arg(status);
    return e;
}

// A null message is stored as it is; kSilentRefusalText is not filled in here.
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

AppError AppError::unreadable(const QString& userText, const QString& detail) {
    AppError e;
    e.kind = Kind::other;
    e.inner = Inner::unreadable;
    e.message = userText;
    e.detail = detail;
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
    // Both operands are members, so the reference binds without a copy. Status 404 has a detail
    // and gives "HttpError [badResponse]: Http status error [404]".
    const QString& text = detail.isEmpty() ? message : detail;
    switch (kind) {
        case Kind::notHttp:
            return text;
        case Kind::other:
            // A refusal is wrapped twice: text "x" becomes "HttpError [other]:
            // NotExpectedException{respData: x}".
            if (inner == Inner::notSuccess)
                return QStringLiteral("HttpError [other]: ") + NotSuccessException{text}.toString();
            return QStringLiteral("HttpError [other]: ") + text;
        case Kind::connectTimeout:
            return QStringLiteral("HttpError [connectTimeout]: ") + text;
        case Kind::sendTimeout:
            return QStringLiteral("HttpError [sendTimeout]: ") + text;
        case Kind::receiveTimeout:
            return QStringLiteral("HttpError [receiveTimeout]: ") + text;
        case Kind::cancelled:
            return QStringLiteral("HttpError [cancelled]: ") + text;
        case Kind::badResponse:
            return QStringLiteral("HttpError [badResponse]: ") + text;
    }
    // Reached only when kind holds a value outside the enumeration.
    return text;
}
