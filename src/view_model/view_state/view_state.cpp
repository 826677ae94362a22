/*
 * Turns an AppError into the record a page shows, and that record into toast, title and log text.
 * fromError sets the error type and wording once; toastText and title then choose by type, so a
 * new type needs a look at both. The page text goes in message, while errorMessage keeps the full
 * error text.
 */
#include "view_model/view_state/view_state.h"

#include <QMetaEnum>

namespace {
template <typename E>
QString lowerKey(E value) {
    // valueToKey gives null for a value outside the enum, which leaves the key empty, hence the
    // check before key[0]. NetworkTimeOutError becomes "networkTimeOutError".
    QString key = QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
    if (!key.isEmpty()) key[0] = key[0].toLower();
    return key;
}
}  // namespace

QString viewStateText(ViewState state) {
    return QStringLiteral("ViewState.") + lowerKey(state);
}

QString viewStateErrorTypeText(ViewStateErrorType type) {
    return QStringLiteral("ViewStateErrorType.") + lowerKey(type);
}

ViewStateError ViewStateError::fromError(const AppError& error) {
    ViewStateError out;
    out.errorMessage = error.toString();
    using K = AppError::Kind;
    switch (error.kind) {
        case K::connectTimeout:
        case K::sendTimeout:
        case K::receiveTimeout:
            out.errorType = ViewStateErrorType::NetworkTimeOutError;
            out.message = QStringLiteral("连接超时");
            break;
        // errorType stays DefaultError here, so toastText shows this message as it is.
        case K::badResponse:
        case K::cancelled:
            out.message = error.message;
            break;
        case K::other:
            // A socket failure shares the timeout type, and so its toast and title, but keeps its
            // own message.
            if (error.inner == AppError::Inner::socket) {
                out.errorType = ViewStateErrorType::NetworkTimeOutError;
                out.message = QStringLiteral("网络错误");
            } else if (error.inner == AppError::Inner::notSuccess && error.message.isEmpty()) {
                out.message = AppError::kSilentRefusalText;
            } else {
                out.message = error.message;
            }
            break;
        case K::notHttp:
            out.message = error.toString();
            break;
    }
    // Only a null message is replaced; one that is empty but not null stays empty.
    if (out.message.isNull()) out.message = out.errorMessage;
    return out;
}

QString ViewStateError::toastText() const {
    if (errorType == ViewStateErrorType::NetworkTimeOutError)
        return QStringLiteral("网络连接异常,请检查网络或稍后重试");
    return message;
}

QString ViewStateError::title() const {
    switch (errorType) {
        case ViewStateErrorType::NetworkTimeOutError:
            return QStringLiteral("网络异常");
        case ViewStateErrorType::EmptyError:
            return QStringLiteral("暂无数据");
        case ViewStateErrorType::UnauthorizedError:
            return QStringLiteral("未登录");
        case ViewStateErrorType::DefaultError:
            break;
    }
    return QStringLiteral("加载失败");
}

QString ViewStateError::toString() const {
    return QStringLiteral("ViewStateError{errorType: %1, message: %2, errorMessage: %3}")
        .arg(viewStateErrorTypeText(errorType), message, errorMessage);
}
