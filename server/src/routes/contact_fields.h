#pragma once

#include "http/call.h"

// The fields of a contact as the contact form sends them, read with the form's own limits and
// refused in its words.
namespace contactFields {
inline const QString kNotYours = QStringLiteral("无权操作该债务人的联系人");

QString name(const Json& body);          // 1–10 characters
QString phone(const Json& body);         // 1–11 digits
QString relationship(const Json& body);  // 1–5 characters, not "本人"
QString sex(const Json& body);           // "男" or "女"
QString isConnect(const Json& body);     // "0", "1" or "2"; "0" when absent
}  // namespace contactFields
