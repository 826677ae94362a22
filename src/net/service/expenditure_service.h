#pragma once

#include "model/entity/earnings_records.h"
#include "net/api/async.h"

class BaseHttp;

// The signed-in user's earnings: figures and the bills they come from.
class ExpenditureService {
public:
    static ExpenditureService& instance();
    explicit ExpenditureService(BaseHttp* client = nullptr);

    Future<CashStat> getCountPWithdrawalAmount();

private:
    BaseHttp& client() const;
    BaseHttp* m_client;
};
