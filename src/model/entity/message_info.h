#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/json.h"

// The kinds of message the notice service sends. QML reads the booleans and names of
// MessageInfo instead of these keys.
namespace MessageCommandNs {
Q_NAMESPACE
enum class MessageCommand {
    sysMsg,
    userMsg,
    userJoinApply,
    userJoinReviewed,
    userJoined,
    userExitCompany,
    agencyReviewed,
    caseMsg,
    caseReviewed,
    caseUpdate,
    compromise,
    mediated,
    repayment,
    prepayment,
    cash,
    transfer,
    repaymentReview,
    courtPayment,
    trialSessions,
    judgmentEffective,
    debtorRepayment,
    timeoutUnhandled,
    newMsg,
};
Q_ENUM_NS(MessageCommand)
}  // namespace MessageCommandNs

using MessageCommand = MessageCommandNs::MessageCommand;

// An unknown or absent code is newMsg.
MessageCommand messageCommandFromCode(const std::optional<QString>& code);
QString messageCommandLabel(std::optional<MessageCommand> command);
// "MessageCommand." followed by the value name.
QString messageCommandText(MessageCommand command);
// The fixed title of the reminder commands; nothing for the others.
std::optional<QString> messageCommandFixedTitle(MessageCommand command);

// One message of the notice list.
class MessageInfo {
    Q_GADGET
    QML_VALUE_TYPE(messageInfo)
    Q_PROPERTY(QString title READ shownTitle CONSTANT)
    Q_PROPERTY(QString contentText READ contentText CONSTANT)
    Q_PROPERTY(QString commandLabel READ commandLabel CONSTANT)
    Q_PROPERTY(bool isUserJoinApply READ isUserJoinApply CONSTANT)
    Q_PROPERTY(bool hasCreateTime READ hasCreateTime CONSTANT)
    Q_PROPERTY(QString timeText READ timeText CONSTANT)
    Q_PROPERTY(QString dateText READ dateText CONSTANT)
    // The organisation of a join request: undefined in QML when the extras name none.
    Q_PROPERTY(QVariant companyId READ companyId CONSTANT)

public:
    QString title;
    // The details, without "extras"; always an object.
    Json content = Json::object();
    // Data for actions; always an object.
    Json extras = Json::object();
    MessageCommand command = MessageCommand::newMsg;
    std::optional<QString> createTime;

    // Throws JsonReadError when a text field holds another JSON type. A "content" that is
    // neither an object nor the text of one reads as empty.
    static MessageInfo fromJson(const Json& json);

    QString shownTitle() const;
    // Every entry as key + "：" + value + six spaces, in the server's order.
    QString contentText() const;
    QString commandLabel() const { return messageCommandLabel(command); }
    bool isUserJoinApply() const { return command == MessageCommand::userJoinApply; }
    bool hasCreateTime() const { return createTime.has_value(); }
    QString timeText() const;
    QString dateText() const;
    QVariant companyId() const;

    bool operator==(const MessageInfo&) const = default;
};
