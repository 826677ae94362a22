#include "view_model/view_state/view_state.h"

#include <QMetaEnum>

QString viewStateText(ViewState state) {
    return QStringLiteral("ViewState.") +
           QString::fromLatin1(QMetaEnum::fromType<ViewState>().valueToKey(int(state)));
}

QString viewStateErrorTypeText(ViewStateErrorType type) {
    return QStringLiteral("ViewStateErrorType.") +
           QString::fromLatin1(QMetaEnum::fromType<ViewStateErrorType>().valueToKey(int(type)));
}

ViewStateError ViewStateError::fromError(const AppError& error) {
    ViewStateError out;
    out.errorMessage = error.toString();
    using K = AppError::Kind;
    switch (error.kind) {
        case K::connectTimeout:
        case K::sendTimeout:
        case K::receiveTimeout:
            out.errorType = ViewStateErrorType::networkTimeOutError;
            out.message = QStringLiteral("连接超时");
            break;
        case K::badResponse:
        case K::cancelled:
            out.message = error.message;
            break;
        case K::other:
            if (error.inner == AppError::Inner::socket) {
                out.errorType = ViewStateErrorType::networkTimeOutError;
                out.message = QStringLiteral("网络错误");
            } else {
                out.message = error.message;
            }
            break;
        case K::notHttp:
            out.message = error.toString();
            break;
    }
    if (out.message.isNull()) out.message = out.errorMessage;
    return out;
}

QString ViewStateError::toastText() const {
    if (errorType == ViewStateErrorType::networkTimeOutError)
        return QStringLiteral("网络连接异常,请检查网络或稍后重试");
    return message;
}

QString ViewStateError::toString() const {
    return QStringLiteral("ViewStateError{errorType: %1, message: %2, errorMessage: %3}")
        .arg(viewStateErrorTypeText(errorType), message, errorMessage);
}
