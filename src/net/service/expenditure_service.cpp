/*
 * Reads the signed-in user's withdrawal figures and the cases behind them. None of the requests
 * carries a user identifier. A caller moves from the totals to one of the two case lists, then
 * uses a case number to fetch that case's payout details.
 */
#include "net/service/expenditure_service.h"

#include "net/api/base_http.h"

ExpenditureService& ExpenditureService::instance() {
    static ExpenditureService service;
    return service;
}

ExpenditureService::ExpenditureService(BaseHttp* client) : m_client(client) {}

BaseHttp& ExpenditureService::client() const {
    return m_client ? *m_client : ApiClient::instance();
}

Future<CashStat> ExpenditureService::getCountPWithdrawalAmount() {
    return client().getAs(QStringLiteral("/order-service/expenditureBill/countPWithdrawalAmount"),
                          {}, [](Json&& data) { return CashStat::fromJson(data); });
}

// Shares the CashPending record with findPWithdrawaledPeopleLoginBill, so a change to how it is
// parsed affects both lists.
Future<QList<CashPending>> ExpenditureService::findPTOdoPeopleLoginBill() {
    return client().getAs(QStringLiteral("/order-service/expenditureBill/findPTOdoPeopleLoginBill"),
                          {}, [](Json&& data) { return CashPending::listFromJson(data); });
}

Future<QList<CashPending>> ExpenditureService::findPWithdrawaledPeopleLoginBill() {
    return client().getAs(
        QStringLiteral("/order-service/expenditureBill/findPWithdrawaledPeopleLoginBill"), {},
        [](Json&& data) { return CashPending::listFromJson(data); });
}

Future<QList<CashLogDetail>> ExpenditureService::findPWithdrawaledDetailByCaseNo(
    const QString& caseNo) {
    return client().getAs(
        ApiPath(QStringLiteral("/order-service/expenditureBill/findPWithdrawaledDetailByCaseNo/%1"),
                {caseNo}),
        {}, [](Json&& data) { return CashLogDetail::listFromJson(data); });
}
