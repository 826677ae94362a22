/*
 * Handles withdrawals: ticking cases with pending bills, choosing a card, sending the application,
 * and listing or cancelling applications. In CashOutModel a tick is held twice, as the row's
 * checked flag and as a case number in m_checked; every method that changes ticks must update both
 * and finish with recount(). CashOutCardModel picks a default card and sends its own bill ids with
 * it. A changed amount is announced on the event bus, so pages elsewhere can follow.
 */
#include "ui/pages/earnings/cash_models.h"

#include "manager/session.h"
#include "ui/dialog/dialogs.h"
#include "util/event_bus.h"
#include "util/money.h"
#include "util/my_toast.h"

CashOutModel::CashOutModel(ExpenditureService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
    // Every list that arrives (or goes) starts with nothing ticked.
    connect(rows(), &QAbstractItemModel::modelReset, this, &CashOutModel::reset);
    connect(rows(), &QAbstractItemModel::rowsRemoved, this, &CashOutModel::reset);
}

QString CashOutModel::totalText() const {
    return Money::format(m_total);
}

// Counts the cases that can be ticked, not those that are: a case without bills is refused by both
// ticking methods.
int CashOutModel::caseCount() const {
    int n = 0;
    for (const auto& c : rows()->rows())
        if (c.hasBills()) ++n;
    return n;
}

// The ids follow the order of ticking, not of the rows: ticking a case with bill 3, then one with
// bills 1 and 2, gives 3, 1, 2. A number whose row is gone adds nothing.
QStringList CashOutModel::billIds() const {
    QStringList out;
    for (const QString& caseNo : m_checked)
        for (const auto& c : rows()->rows())
            if (c.caseNo == caseNo) {
                out += c.billIds;
                // One row per case number, so a number found on two rows does not add the bills of
                // both.
                break;
            }
    return out;
}

void CashOutModel::billCheckedChanged(int row, bool checked) {
    if (row < 0 || row >= rows()->rowCount()) return;
    // This is a copy; the change reaches the list only through updateAt.
    CashPending c = rows()->at(row);
    // Returning on an unchanged state also keeps a case number from entering m_checked twice.
    if (!c.hasBills() || c.checked == checked) return;
    c.checked = checked;
    rows()->updateAt(row, c);
    if (checked)
        m_checked.append(c.caseNo);
    else
        m_checked.removeAll(c.caseNo);
    recount();
}

void CashOutModel::toggle(int row) {
    // Needed here although billCheckedChanged checks again, because the row is read before that
    // call.
    if (row < 0 || row >= rows()->rowCount()) return;
    billCheckedChanged(row, !rows()->at(row).checked);
}

void CashOutModel::changedBillAllCheck(bool value) {
    // Rebuilt from nothing in row order, so earlier ticks neither linger nor double.
    m_checked.clear();
    for (int row = 0; row < rows()->rowCount(); ++row) {
        CashPending c = rows()->at(row);
        const bool checked = value && c.hasBills();
        // Comes before the skip below: a row that was already ticked needs no update but must
        // still be put back into the cleared list.
        if (checked) m_checked.append(c.caseNo);
        if (c.checked == checked) continue;
        c.checked = checked;
        rows()->updateAt(row, c);
    }
    recount();
}

void CashOutModel::applied() {
    refresh();
    service<EventBus>().commit(EventBus::kAmountChanged);
}

void CashOutModel::reset() {
    m_checked.clear();
    // The rows that came are unticked as read; a removal leaves others as they were.
    for (int row = 0; row < rows()->rowCount(); ++row)
        if (rows()->at(row).checked) {
            CashPending c = rows()->at(row);
            c.checked = false;
            rows()->updateAt(row, c);
        }
    recount();
}

// Summed afresh from the rows rather than adjusted per tick, so the total cannot drift. Ticked
// rows of 500 and 300 give 800; unticking the second gives 500. The signal goes out even when the
// sum is the same, since the ticked cases may differ.
void CashOutModel::recount() {
    qint64 total = 0;
    for (const auto& c : rows()->rows())
        if (c.checked) total += c.canWithdrawal;
    m_total = total;
    emit selectionChanged();
}

CashOutCardModel::CashOutCardModel(BankCardService* cards, WithdrawalApplyService* applications,
                                   QObject* parent)
    : BaseModel(parent) {
    provide(cards);
    provide(applications);
}

// The overlay variant leaves the page as it is and reports a failure as a toast; the other one
// uses the busy and error states of the page itself.
void CashOutCardModel::initData(bool overlay) {
    auto cards = service<BankCardService>().bankCardList();
    if (overlay)
        showProgressDialog(cards);
    else
        setBusy();
    m_load.start<QList<BankCardInfo>>(
        cards,
        [this](const QList<BankCardInfo>& all) {
            const auto personal = BankCardInfo::personalOnly(all);
            // The first personal card becomes the choice, replacing one made earlier. With none in
            // the answer m_card is untouched, and if it was never set applyCash stops at its first
            // check.
            if (!personal.isEmpty()) m_card = personal.first();
            setIdle();
            emit changed();
        },
        [this, overlay](const AppError& error) {
            if (overlay)
                showErrorToast(&error);
            else
                setError(error);
        });
}

void CashOutCardModel::setCurrBankCard(const BankCardInfo& card) {
    m_card = card;
    emit changed();
}

bool CashOutCardModel::applyCash() {
    if (!m_card) {
        toast().showInfo(QStringLiteral("请选择银行卡"));
        return false;
    }
    // Refused before the request exists: one made and then dropped may already have gone out.
    if (m_billIds.isEmpty() || actionRunning()) return false;
    return runAction<Done>(
        showProgressDialog(service<WithdrawalApplyService>().peopleMediateApply(
            m_card->id, m_billIds, session().selectedCompany())),
        [this](const Done&) {
            toast().showSuccess(QStringLiteral("提现申请成功"));
            emit applied();
        },
        [this](const AppError&) { toast().showError(QStringLiteral("提现失败")); });
}

CashReviewModel::CashReviewModel(WithdrawalApplyService* service, QObject* parent)
    : BaseRefreshListModelBase(parent) {
    provide(service);
}

Future<Page<WithdrawalBillInfo>> CashReviewModel::loadData(int page) {
    // The user is read again for each page requested; with no user in the session an empty id is
    // passed.
    const auto& user = session().user();
    return PagedRows<WithdrawalBillInfo>::rowsOnly(
        service<WithdrawalApplyService>().getLawyerFindPage(user ? user->id : QString(), page));
}

bool CashReviewModel::cancel(const QString& id) {
    if (actionRunning()) return false;
    return runAction<Done>(showProgressDialog(service<WithdrawalApplyService>().cancelCashOut(id)),
                           [this, id](const Done&) {
                               auto* list = rows();
                               // Backwards, so removals do not shift rows still to be compared.
                               for (int row = int(list->rows().size()) - 1; row >= 0; --row)
                                   if (list->at(row).id == id) list->removeAt(row);
                               // The list is edited in place without a reload, so emptiness has to
                               // be noticed here.
                               if (list->rowCount() == 0) setEmpty();
                               toast().showSuccess(QStringLiteral("取消成功"));
                               // The cancelled amount is withdrawable again: the personal centre
                               // shows it.
                               service<EventBus>().commit(EventBus::kAmountChanged);
                           });
}

CashOutLogModel::CashOutLogModel(ExpenditureService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
}

CashOutLogDetailModel::CashOutLogDetailModel(ExpenditureService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
}

OrganBillModel::OrganBillModel(WithdrawalApplyService* service, QObject* parent)
    : BaseListModelBase(parent) {
    provide(service);
}

// The open state is kept in the row's record, and opening one row leaves the others as they are.
// An unchanged value returns before updateAt, so a view writing its state back triggers no further
// update.
void OrganBillModel::setExpanded(int row, bool expanded) {
    if (row < 0 || row >= rows()->rowCount()) return;
    OrganBillRankInfo info = rows()->at(row);
    if (info.expanded == expanded) return;
    info.expanded = expanded;
    rows()->updateAt(row, info);
}
