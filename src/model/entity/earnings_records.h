#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

#include "core/json.h"

// The earnings figures of the signed-in user, in cents. Each value comes as a number or as
// numeric text; missing or unreadable counts as 0.
struct CashStat {
    qint64 canWithdrawal = 0;
    qint64 inReviewWithdrawal = 0;
    qint64 totalWithdrawal = 0;

    static CashStat fromJson(const Json& json);
    bool operator==(const CashStat&) const = default;
};

namespace EarningsJson {
// An amount sent as a number or as numeric text, in cents; 0 when missing or unreadable.
qint64 cents(const Json& object, const char* key);
}  // namespace EarningsJson

// One case with withdrawable (or, in the paid-out record, withdrawn) bills. Amounts in cents.
class CashPending {
    Q_GADGET
    QML_VALUE_TYPE(cashPending)
    Q_PROPERTY(QString caseNo MEMBER caseNo CONSTANT)
    Q_PROPERTY(QString debtorName MEMBER debtorName CONSTANT)
    Q_PROPERTY(QString canWithdrawalText READ canWithdrawalText CONSTANT)
    Q_PROPERTY(QString totalWithdrawalText READ totalWithdrawalText CONSTANT)
    Q_PROPERTY(QString totalWithdrawalPlain READ totalWithdrawalPlain CONSTANT)
    Q_PROPERTY(bool checked MEMBER checked CONSTANT)
    Q_PROPERTY(bool hasBills READ hasBills CONSTANT)
public:
    qint64 canWithdrawal = 0;
    QString caseNo;
    QString debtorName;
    QStringList billIds;
    qint64 totalWithdrawal = 0;
    // Local: ticked in the application list.
    bool checked = false;

    static CashPending fromJson(const Json& json);
    static QList<CashPending> listFromJson(const Json& json);

    bool hasBills() const { return !billIds.isEmpty(); }
    QString canWithdrawalText() const;
    QString totalWithdrawalText() const;
    QString totalWithdrawalPlain() const;
    bool operator==(const CashPending&) const = default;
};

// One payout of a case.
class CashLogDetail {
    Q_GADGET
    QML_VALUE_TYPE(cashLogDetail)
    Q_PROPERTY(QString applyTime MEMBER applyTime CONSTANT)
    Q_PROPERTY(QString amountText READ amountText CONSTANT)
public:
    QString applyTime;
    QString debtorName;
    qint64 withdrawalAmount = 0;

    static CashLogDetail fromJson(const Json& json);
    static QList<CashLogDetail> listFromJson(const Json& json);
    QString amountText() const;
    bool operator==(const CashLogDetail&) const = default;
};

// An attachment of a bill.
struct BillAnnexInfo {
    QString id, billId, fileId, fileName, fileSuffix, fileUrl, fileSize;
    static BillAnnexInfo fromJson(const Json& json);
    bool operator==(const BillAnnexInfo&) const = default;
};

// One bill inside an application (read, not shown).
struct ExpenditureBill {
    QString id = QStringLiteral("1");
    QString ruleId, caseId, caseNo, projectName, batchNo, debtorName, debtorIdCard, lawyerName,
        caseStatus, billType, subBillType, costCode, costName, costNote, status, payerCoId,
        payerCoName, payer, paymentTime, receiveBankCardNo, receiveBankName, payeeCoId, payeeCoName,
        payeeId, payee, createUserId, createUserName, createTime;
    qint64 payableAmount = 0;
    QList<BillAnnexInfo> areaIdAndName;

    static ExpenditureBill fromJson(const Json& json);
    bool operator==(const ExpenditureBill&) const = default;
};

// One withdrawal application.
class WithdrawalBillInfo {
    Q_GADGET
    QML_VALUE_TYPE(withdrawalBillInfo)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString applyTime MEMBER applyTime CONSTANT)
    Q_PROPERTY(QString applyAmountText READ applyAmountText CONSTANT)
public:
    QString id, applyNo, applierCoId, applierCoName, applierId, applierName, bankCardId, bankCardNo,
        bankName;
    qint64 applyAmount = 0;
    QString applyTime, cancelTime, applyExplain, payerCoId, payerCoName, projectId, projectName,
        status, reviewerId, reviewerName, reviewTime, reviewExplain, repaymentTime,
        cancelRepaymentReason, invoiceStatus, feeParty, billType;
    QList<ExpenditureBill> billList;

    static WithdrawalBillInfo fromJson(const Json& json);
    // The "content" of a paged answer.
    static QList<WithdrawalBillInfo> listFromPage(const Json& data);
    // Its plain decimal form, as 200.0 or 450.5.
    QString applyAmountText() const;
    bool operator==(const WithdrawalBillInfo&) const = default;
};

// One member in an organisation's earnings ranking.
class OrganBillRankItem {
    Q_GADGET
    QML_VALUE_TYPE(organBillRankItem)
    Q_PROPERTY(QString employeeName MEMBER employeeName CONSTANT)
    Q_PROPERTY(QString headImgUrl MEMBER headImgUrl CONSTANT)
    Q_PROPERTY(QString amountText READ amountText CONSTANT)
    Q_PROPERTY(int rank MEMBER rank CONSTANT)
    Q_PROPERTY(QString rankText READ rankText CONSTANT)
    Q_PROPERTY(QString rankIcon READ rankIcon CONSTANT)
public:
    QString id = QStringLiteral("0");
    QString employeeName;
    QString headImgUrl;
    qint64 totalAmount = 0;
    // Local: the position in the ranking, from 1.
    int rank = 0;

    // Ranks 1 to 3 show a picture, the others their number as text.
    QString rankText() const;
    QString rankIcon() const;

    static OrganBillRankItem fromJson(const Json& json);
    QString amountText() const;
    bool operator==(const OrganBillRankItem&) const = default;
};

// One organisation's ranking, members in the server's order.
class OrganBillRankInfo {
    Q_GADGET
    QML_VALUE_TYPE(organBillRankInfo)
    Q_PROPERTY(QString companyName MEMBER companyName CONSTANT)
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)
    Q_PROPERTY(QVariantList members READ members CONSTANT)
public:
    QString companyId = QStringLiteral("0");
    QString companyName;
    QList<OrganBillRankItem> list;
    // Local: the group is open.
    bool expanded = false;

    static OrganBillRankInfo fromJson(const Json& json);
    static QList<OrganBillRankInfo> listFromJson(const Json& json);
    QVariantList members() const;
    bool operator==(const OrganBillRankInfo&) const = default;
};

namespace EarningsTexts {
// The rank as the ranking shows it from 4 on: two digits at least (04, 10, 11).
QString rankText(int rank);
// Columns of the ranking grid: the width over 340, at least one.
int rankColumns(double width);
}  // namespace EarningsTexts
