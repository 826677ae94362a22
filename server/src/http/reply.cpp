/*
 * Builds answers: envelope serialises code, msg and data in that order, ok and refuse go through
 * it, and bytes skips it for raw content.
 */
#include "http/reply.h"

Reply Reply::envelope(int code, const QString& msg, const Json& data, int httpStatus) {
    Json env;
    env["code"] = code;
    env["msg"] = utf8(msg);
    env["data"] = data;
    Reply r;
    r.httpStatus = httpStatus;
    r.contentType = "application/json;charset=UTF-8";
    r.body = QByteArray::fromStdString(env.dump());
    return r;
}

Reply Reply::ok(const Json& data) {
    return envelope(200, QStringLiteral("操作成功"), data);
}

Reply Reply::refuse(const QString& msg, int code, int httpStatus) {
    // The two numbers are independent: by default a refusal carries code 500 inside an HTTP 200
    // answer.
    return envelope(code, msg, nullptr, httpStatus);
}

Reply Reply::bytes(const QByteArray& data, const QByteArray& contentType) {
    Reply r;
    r.contentType = contentType;
    r.body = data;
    return r;
}
