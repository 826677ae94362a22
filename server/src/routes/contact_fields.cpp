/*
 * Turns the raw JSON of a contact into checked strings, one field per function, for the handlers
 * that store debtors and their contacts. A function either returns a value fit to store or throws
 * at the first failed check. Callers that read the whole form before their first write therefore
 * store nothing from a bad one.
 */
#include "routes/contact_fields.h"

#include <QRegularExpression>

namespace contactFields {

QString name(const Json& b) {
    const QString v = body::optText(b, "name").trimmed();
    if (v.isEmpty()) throw Refusal{QStringLiteral("请输入联系人姓名")};
    if (charCount(v) > 10) throw Refusal{QStringLiteral("联系人姓名不能超过10个字符")};
    if (hasHiddenCharacters(v)) throw Refusal{QStringLiteral("联系人姓名包含不允许的字符")};
    return v;
}

QString phone(const Json& b) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,11}$"));
    const QString v = body::optText(b, "phone").trimmed();
    if (v.isEmpty()) throw Refusal{QStringLiteral("请输入联系人电话")};
    // In this pattern $ also matches before a final newline, so the trim above has to come first.
    if (!digits.match(v).hasMatch())
        throw Refusal{QStringLiteral("联系人电话只能为数字，且不超过11位")};
    return v;
}

QString relationship(const Json& b) {
    const QString v = body::optText(b, "relationship").trimmed();
    if (v.isEmpty()) throw Refusal{QStringLiteral("请选择与债务人关系")};
    if (charCount(v) > 5) throw Refusal{QStringLiteral("与债务人关系不能超过5个字符")};
    if (hasHiddenCharacters(v)) throw Refusal{QStringLiteral("与债务人关系包含不允许的字符")};
    // The debtor's own entry is not a contact, however its characters are written.
    if (v.normalized(QString::NormalizationForm_KC) == QStringLiteral("本人"))
        throw Refusal{QStringLiteral("自定义关系不能为本人")};
    return v;
}

QString sex(const Json& b) {
    // Not trimmed, unlike the text fields: a value with a space around it is refused.
    const QString v = body::optText(b, "sex");
    if (v.isEmpty()) throw Refusal{QStringLiteral("请选择性别")};
    if (v != QStringLiteral("男") && v != QStringLiteral("女"))
        throw Refusal{QStringLiteral("性别只能为男或女")};
    return v;
}

QString isConnect(const Json& b) {
    const QString v = body::optText(b, "isConnect");
    // An update that leaves the field out therefore resets a stored "1" or "2" to "0".
    if (v.isEmpty()) return QStringLiteral("0");
    if (v != QLatin1String("0") && v != QLatin1String("1") && v != QLatin1String("2"))
        refuseParam(QStringLiteral("isConnect取值无效"));
    return v;
}

}  // namespace contactFields
