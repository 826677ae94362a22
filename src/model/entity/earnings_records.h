#pragma once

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
