#pragma once

#include <QString>

// A refused envelope: the server answered, but not with code 200.
struct NotSuccessException {
    QString message;  // the envelope's "msg"; null when the server sent none
    QString toString() const {
        return QStringLiteral("NotExpectedException{respData: %1}").arg(message);
    }
};

// Every failure a service can report. Transport failures carry the client's kind; errors
// raised outside the HTTP client (a record that does not read, say) are `notHttp`.
struct AppError {
    enum class Kind {
        connectTimeout,
        sendTimeout,
        receiveTimeout,
        cancelled,
        badResponse,
        other,
        notHttp
    };
    // unreadable: a 2xx reply that is no envelope, or data that does not read as the records
    // asked for; the user is told so in Chinese and the reason goes to the debug log.
    enum class Inner { none, notSuccess, socket, generic, unreadable };

    Kind kind = Kind::notHttp;
    Inner inner = Inner::none;
    // badResponse, cancelled: the client's own text; other: the inner error's message;
    // notHttp: the error's text form.
    QString message;
    // The client's own English wording, for the debug log only (never shown).
    QString detail;
    int statusCode = 0;

    static AppError timeout(Kind kind);
    static AppError cancelled();
    static AppError badResponse(int status);
    static AppError notSuccess(const QString& message);
    // What a refusal without a message says to the user.
    static inline const QString kSilentRefusalText = QStringLiteral("请求失败，请稍后重试");
    static AppError socket(const QString& message);
    static AppError otherInner(const QString& message);
    static AppError unreadable(const QString& userText, const QString& detail);
    // What a reply that does not read as the records asked for says to the user.
    static inline const QString kUnreadableText = QStringLiteral("数据格式错误");
    static AppError notHttp(const QString& text);

    bool isTimeout() const;
    QString toString() const;
};
