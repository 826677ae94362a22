#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include "core/json.h"

enum class BankCardType { person, company };

// "1" is a personal account; any other code an organisation's.
BankCardType convertBankCardType(const QString& code);
QString convertBankCardTypeLabel(BankCardType type);
QString convertBankCardTypeIcon(BankCardType type);

// How a card number is shown. Only the detail screen and the form show it whole.
namespace CardNumber {
// "**** **** **** " and the last four.
QString masked(const QString& number);
// Bank name + "（" + last four + "）".
QString itemTitle(const QString& bankName, const QString& number);
}  // namespace CardNumber

// One bound card.
class BankCardInfo {
    Q_GADGET
    QML_VALUE_TYPE(bankCardInfo)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString bankName MEMBER bankName CONSTANT)
    Q_PROPERTY(QString bankAccountName MEMBER bankAccountName CONSTANT)
    Q_PROPERTY(bool isPerson READ isPerson CONSTANT)
    Q_PROPERTY(QString typeLabel READ typeLabel CONSTANT)
    Q_PROPERTY(QString typeIcon READ typeIcon CONSTANT)
    Q_PROPERTY(QString typeLine READ typeLine CONSTANT)
    Q_PROPERTY(QString maskedNo READ maskedNo CONSTANT)
    Q_PROPERTY(QString itemTitle READ itemTitle CONSTANT)
    Q_PROPERTY(QString groupedNo READ groupedNo CONSTANT)
public:
    QString id = QStringLiteral("0");
    QString type = QStringLiteral("1");
    QString employeeId;
    QString bankAccountName;
    QString bankName;
    QString bankCardNo;
    std::optional<QString> mobile;
    std::optional<QString> companyId;
    std::optional<QString> companyName;
    bool isDefault = false;

    static BankCardInfo fromJson(const Json& json);
    static QList<BankCardInfo> listFromJson(const Json& json);
    // The ten keys in the order they are read.
    Json toJson() const;

    BankCardType cardType() const { return convertBankCardType(type); }
    bool isPerson() const { return cardType() == BankCardType::person; }
    QString typeLabel() const { return convertBankCardTypeLabel(cardType()); }
    QString typeIcon() const { return convertBankCardTypeIcon(cardType()); }
    // Type label + " ｜ " + account holder.
    QString typeLine() const;
    QString maskedNo() const { return CardNumber::masked(bankCardNo); }
    QString itemTitle() const { return CardNumber::itemTitle(bankName, bankCardNo); }
    // Every complete group of four followed by a space.
    QString groupedNo() const;
    bool operator==(const BankCardInfo&) const = default;

    // The personal cards of a list, in order.
    static QList<BankCardInfo> personalOnly(const QList<BankCardInfo>& cards);
};

// One bank of the bank directory.
class BankOrgan {
    Q_GADGET
    QML_VALUE_TYPE(bankOrgan)
    Q_PROPERTY(QString bankCodeId MEMBER bankCodeId CONSTANT)
    Q_PROPERTY(QString bankName MEMBER bankName CONSTANT)
public:
    QString bankCodeId;
    QString bankName;

    static BankOrgan fromJson(const Json& json);
    static QList<BankOrgan> listFromJson(const Json& json);
    bool operator==(const BankOrgan&) const = default;

    // Plain, case-sensitive containment either way; an empty keyword keeps every bank.
    static QList<BankOrgan> filter(const QList<BankOrgan>& banks, const QString& keyword);
};
