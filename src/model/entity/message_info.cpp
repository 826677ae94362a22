/*
 * Turns a notice record into a MessageInfo and words it for the list. The record's code is looked
 * up in a table to give a MessageCommand, which then picks the label and, for the reminders, a
 * fixed title. fromJson splits the payload in two: what the list shows stays in content, while the
 * data for actions moves to extras, where companyId looks. The text methods work from these stored
 * parts and change nothing.
 */
#include "model/entity/message_info.h"

#include <QMetaEnum>
#include <array>
#include <utility>

#include "net/api/json_transform_util.h"
#include "util/date_util.h"

namespace {
using C = MessageCommand;

// The size is written out and must match the rows: too many do not compile, while too few would
// leave entries with a null code that map to sysMsg. Codes 1020305 and 1020306 both give cash, so
// a command cannot be turned back into its code.
constexpr std::array<std::pair<const char*, C>, 23> kCodes{{
    {"101", C::sysMsg},
    {"102", C::userMsg},
    {"1020101", C::userJoinApply},
    {"1020202", C::userJoinReviewed},
    {"1020302", C::userJoined},
    {"1020303", C::userExitCompany},
    {"1020304", C::agencyReviewed},
    {"103", C::caseMsg},
    {"1030101", C::caseReviewed},
    {"1030202", C::caseUpdate},
    {"1030203", C::compromise},
    {"1030204", C::mediated},
    {"1030301", C::repayment},
    {"1030302", C::prepayment},
    {"1020305", C::cash},
    {"1020306", C::cash},
    {"1020307", C::transfer},
    {"1030401", C::repaymentReview},
    {"CL0101", C::courtPayment},
    {"CL0201", C::trialSessions},
    {"CL0301", C::judgmentEffective},
    {"CL0401", C::debtorRepayment},
    {"CL0501", C::timeoutUnhandled},
}};

// Keys the record does not keep but whose type it still checks.
constexpr std::array kUnkeptTextKeys{"id",       "businessRecordId", "type",       "sendType",
                                     "senderId", "senderName",       "receiverId", "receiverName",
                                     "readFlag", "handleFlag",       "modifyTime"};

// Strings come without quotes, a list or object as its JSON text. contentText uses this for each
// value, companyId for strings and numbers.
QString valueText(const Json& value) {
    if (value.is_string()) return JsonText::fromStd(value.get<std::string>());
    if (value.is_number()) return JsonTransformUtil::numberText(value);
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_null()) return QStringLiteral("null");
    return JsonText::dumpText(value);
}
}  // namespace

MessageCommand messageCommandFromCode(const std::optional<QString>& code) {
    if (!code) return C::newMsg;
    // The whole code must match, not a prefix: "1030101" is caseReviewed and not caseMsg, while
    // "1039999" becomes newMsg.
    for (const auto& [wire, command] : kCodes)
        if (*code == QLatin1String(wire)) return command;
    return C::newMsg;
}

QString messageCommandLabel(std::optional<MessageCommand> command) {
    if (!command) return QStringLiteral("新通知");
    // There is no default, so a compiler with switch warnings can point at a value that has no
    // label yet. The return below the switch serves numbers outside the enum.
    switch (*command) {
        case C::sysMsg:
            return QStringLiteral("系统通知");
        case C::userMsg:
            return QStringLiteral("用户消息");
        case C::userJoinApply:
            return QStringLiteral("申请加入机构通知");
        case C::userJoinReviewed:
            return QStringLiteral("加入机构通知");
        case C::userJoined:
            return QStringLiteral("加入机构通知");
        case C::userExitCompany:
            return QStringLiteral("退出机构通知");
        case C::agencyReviewed:
            return QStringLiteral("机构审核通知");
        case C::caseMsg:
            return QStringLiteral("案件通知");
        case C::caseReviewed:
            return QStringLiteral("案件审核通知");
        case C::caseUpdate:
            return QStringLiteral("案件处置通知");
        case C::compromise:
            return QStringLiteral("达成和解通知");
        case C::mediated:
            return QStringLiteral("达成调解解通知");
        case C::repayment:
            return QStringLiteral("还款通知");
        case C::prepayment:
            return QStringLiteral("提前还款通知");
        case C::cash:
            return QStringLiteral("提现通知");
        case C::transfer:
            return QStringLiteral("转账通知");
        case C::repaymentReview:
            return QStringLiteral("还款审核通知");
        case C::courtPayment:
            return QStringLiteral("法院缴费");
        case C::trialSessions:
            return QStringLiteral("案件开庭");
        case C::judgmentEffective:
            return QStringLiteral("判决生效");
        case C::debtorRepayment:
            return QStringLiteral("债务方还款");
        case C::timeoutUnhandled:
            return QStringLiteral("更新超时");
        case C::newMsg:
            return QStringLiteral("新通知");
    }
    return QStringLiteral("新通知");
}

// The name comes from the metadata of Q_ENUM_NS, so renaming a value changes this text; cash gives
// "MessageCommand.cash".
QString messageCommandText(MessageCommand command) {
    const QMetaEnum e = QMetaEnum::fromType<MessageCommand>();
    return QStringLiteral("MessageCommand.") + QLatin1String(e.valueToKey(int(command)));
}

std::optional<QString> messageCommandFixedTitle(MessageCommand command) {
    switch (command) {
        case C::courtPayment:
            return QStringLiteral("您有需确认缴纳立案费或公告费的案件，请及时确认");
        case C::trialSessions:
            return QStringLiteral("您有需要开庭的案件，请合理安排时间");
        case C::judgmentEffective:
            return QStringLiteral("您有已判决且已到生效时间的案件，请及时确认");
        case C::debtorRepayment:
            return QStringLiteral("您有已到债务方约定还款日的案件，请及时确认");
        case C::timeoutUnhandled:
            return QStringLiteral("您有超过约定更新时间的案件，请及时更新");
        // Commands without a fixed text land here, and shownTitle then falls back to the title the
        // server sent.
        default:
            return std::nullopt;
    }
}

MessageInfo MessageInfo::fromJson(const Json& json) {
    using JsonText::optString;
    MessageInfo m;
    m.title = optString(json, "title").value_or(QString());
    m.command = messageCommandFromCode(optString(json, "command"));
    m.createTime = optString(json, "createTime");
    // Called for the check alone: the results are dropped, but a value of the wrong type still
    // throws.
    for (const char* key : kUnkeptTextKeys) optString(json, key);

    const auto content = json.find("content");
    if (content != json.end()) m.content = JsonTransformUtil::transformMap(*content);
    const auto extras = m.content.find("extras");
    if (extras != m.content.end()) {
        // The copy has to come before the erase, which destroys the value. Extras that are not an
        // object are dropped, so the member remains an object that companyId can search.
        if (extras->is_object()) m.extras = *extras;
        // Removed in either case, so that contentText does not list the action data as a detail.
        m.content.erase(extras);
    }
    return m;
}

QString MessageInfo::shownTitle() const {
    return messageCommandFixedTitle(command).value_or(title);
}

QString MessageInfo::contentText() const {
    QString out;
    // The spaces follow the last entry too: {"a": "x", "b": null} becomes "a：x      b：null      ".
    for (const auto& [key, value] : content.items())
        out += JsonText::fromStd(key) + QStringLiteral("：") + valueText(value) +
               QStringLiteral("      ");
    return out;
}

QString MessageInfo::timeText() const {
    return createTime ? DateUtil::formatDateStr(*createTime, QStringLiteral("HH:mm:ss"))
                      : QString();
}

QString MessageInfo::dateText() const {
    return createTime ? DateUtil::formatDateStr(*createTime, QStringLiteral("yyyy-MM-dd"))
                      : QString();
}

// An id sent as a number is returned as text, so QML gets one type for both forms. A missing id,
// or one of another type, gives an invalid QVariant.
QVariant MessageInfo::companyId() const {
    const auto it = extras.find("companyId");
    if (it == extras.end() || !(it->is_string() || it->is_number())) return {};
    return valueText(*it);
}
