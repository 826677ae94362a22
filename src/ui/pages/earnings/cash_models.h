#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <optional>

#include "model/entity/bank_card_info.h"
#include "model/entity/earnings_records.h"
#include "net/service/bank_card_service.h"
#include "net/service/expenditure_service.h"
#include "net/service/withdrawal_apply_service.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/base_refresh_list_model.h"

// The cases with withdrawable bills and the user's choice among them. The list comes whole.
// The choice is kept by case number, in the order the cases were ticked; a case without
// bills cannot be ticked, and the total adds the ticked cases' amounts in cents.
class CashOutModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString totalText READ totalText NOTIFY selectionChanged)
    Q_PROPERTY(bool allChecked READ allChecked NOTIFY selectionChanged)
    Q_PROPERTY(int caseCount READ caseCount NOTIFY selectionChanged)
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY selectionChanged)
public:
    explicit CashOutModel(QObject* parent = nullptr) : CashOutModel(nullptr, parent) {}
    CashOutModel(ExpenditureService* service, QObject* parent);

    RecordListModel<CashPending>* rows() const { return m_rows.rows(); }
    qint64 total() const { return m_total; }
    QString totalText() const;
    bool allChecked() const { return caseCount() > 0 && checkedCount() == caseCount(); }
    // The cases that can be ticked (those with bills).
    int caseCount() const;
    int checkedCount() const { return int(m_checked.size()); }
    // Every bill of every ticked case, cases in the order they were ticked.
    Q_INVOKABLE QStringList billIds() const;

    Q_INVOKABLE void billCheckedChanged(int row, bool checked);
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void changedBillAllCheck(bool value);
    // An application was made: the list again, and the figures wherever they are shown.
    Q_INVOKABLE void applied();

signals:
    void selectionChanged();

private:
    void reset();
    void recount();

    ListRows<CashPending> m_rows{
        this, [this] { return service<ExpenditureService>().findPTOdoPeopleLoginBill(); }};
    QStringList m_checked;  // case numbers
    qint64 m_total = 0;
};

// The card choice and the submission of one application.
class CashOutCardModel : public BaseModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    Q_PROPERTY(BankCardInfo currentCard READ currentCard NOTIFY changed)
    Q_PROPERTY(QStringList billIds MEMBER m_billIds NOTIFY orderChanged)
    Q_PROPERTY(QString totalText MEMBER m_totalText NOTIFY orderChanged)
public:
    explicit CashOutCardModel(QObject* parent = nullptr)
        : CashOutCardModel(nullptr, nullptr, parent) {}
    CashOutCardModel(BankCardService* cards, WithdrawalApplyService* applications, QObject* parent);

    bool hasCard() const { return m_card.has_value(); }
    BankCardInfo currentCard() const { return m_card.value_or(BankCardInfo()); }

    // The cards again, with the busy page or (after a card was added) under the overlay.
    Q_INVOKABLE void initData(bool overlay = false);
    Q_INVOKABLE void setCurrBankCard(const BankCardInfo& card);
    // One application for the bills; "提现申请成功" and applied() on success.
    Q_INVOKABLE bool applyCash();

signals:
    void orderChanged();
    void applied();

private:
    std::optional<BankCardInfo> m_card;
    QStringList m_billIds;
    QString m_totalText;
    RequestSlot m_load{this};
};

// The user's applications under review, 20 to a page.
class CashReviewModel : public BaseRefreshListModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CashReviewModel(QObject* parent = nullptr) : CashReviewModel(nullptr, parent) {}
    CashReviewModel(WithdrawalApplyService* service, QObject* parent);

    RecordListModel<WithdrawalBillInfo>* rows() const { return m_rows.rows(); }
    // Withdraws the application: it leaves the list in place and the figures reload.
    Q_INVOKABLE bool cancel(const QString& id);

private:
    Future<Page<WithdrawalBillInfo>> loadData(int page);
    PagedRows<WithdrawalBillInfo> m_rows{this, [this](int page) { return loadData(page); }};
};

// The cases with money paid out, whole.
class CashOutLogModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CashOutLogModel(QObject* parent = nullptr) : CashOutLogModel(nullptr, parent) {}
    CashOutLogModel(ExpenditureService* service, QObject* parent);
    RecordListModel<CashPending>* rows() const { return m_rows.rows(); }

private:
    ListRows<CashPending> m_rows{
        this, [this] { return service<ExpenditureService>().findPWithdrawaledPeopleLoginBill(); }};
};

// The payouts of one case, whole.
class CashOutLogDetailModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString caseNo MEMBER m_caseNo NOTIFY caseNoChanged)
public:
    explicit CashOutLogDetailModel(QObject* parent = nullptr)
        : CashOutLogDetailModel(nullptr, parent) {}
    CashOutLogDetailModel(ExpenditureService* service, QObject* parent);
    RecordListModel<CashLogDetail>* rows() const { return m_rows.rows(); }
    void setCaseNo(const QString& caseNo) { m_caseNo = caseNo; }

signals:
    void caseNoChanged();

private:
    QString m_caseNo;
    ListRows<CashLogDetail> m_rows{
        this,
        [this] { return service<ExpenditureService>().findPWithdrawaledDetailByCaseNo(m_caseNo); }};
};

// The earnings ranking of each of the user's organisations; every load opens the first
// organisation only.
class OrganBillModel : public BaseListModelBase {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit OrganBillModel(QObject* parent = nullptr) : OrganBillModel(nullptr, parent) {}
    OrganBillModel(WithdrawalApplyService* service, QObject* parent);
    RecordListModel<OrganBillRankInfo>* rows() const { return m_rows.rows(); }
    Q_INVOKABLE void setExpanded(int row, bool expanded);
    // Columns of a group's grid at that width: one per 340, at least one.
    Q_INVOKABLE static int columns(double width) { return EarningsTexts::rankColumns(width); }

private:
    ListRows<OrganBillRankInfo> m_rows{
        this, [this] {
            return service<WithdrawalApplyService>().getOrganBillRank().map(
                [](QList<OrganBillRankInfo> list) {
                    if (!list.isEmpty()) list.first().expanded = true;
                    return list;
                });
        }};
};
